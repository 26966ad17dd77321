/*
 * Serves a tree on one Redis server to callers on many threads through a single worker, which
 * alone touches the operation queue, the watches and both connections. Public calls post tasks to
 * an inbox, and an eventfd wakes the worker's poll loop to run them. Operations go out in order on
 * the command connection and stay queued until answered, so those cut off by a lost connection are
 * sent again. Listeners take another path: the subscriber connection hears that a shard changed, a
 * pull on the command connection fetches its commits, and the watches apply them and post events.
 * m_state_mutex and m_state_changed serve the threads that wait for the worker's progress.
 */
#include "platform/backend/redis/redis_client.h"

#include "platform/backend/db_rules.h"
#include "platform/backend/redis/redis_codec.h"
#include "platform/backend/redis/redis_connection.h"
#include "platform/engine/main_thread.h"

#include <hiredis/hiredis.h>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <random>

namespace vx::db::redis {
namespace {

using namespace std::chrono_literals;

// Optimistic tries of one transaction: over the network a slow client may lose many rounds in a row.
constexpr int max_transaction_tries = 100;
// Operations sent ahead of their answers; a pull waits behind at most these.
constexpr std::size_t max_in_flight = 16;
constexpr std::chrono::milliseconds max_backoff{2000};
constexpr std::chrono::milliseconds first_backoff{50};
// A shard's changes are announced on the channel "vxc:" plus its path; this pattern hears them
// all, for watches above the shard roots.
constexpr const char* all_shards_pattern = "vxc:*";

std::string make_client_id()
{
    // Sixteen random hex digits. Mutations carry this id beside their number, and together these
    // name one write however often it is sent.
    std::random_device random;
    static constexpr char hex[] = "0123456789abcdef";
    std::string id(16, '0');
    for (char& c : id)
        c = hex[random() % 16];
    return id;
}

std::string last_key(const std::string& path)
{
    // "a/b/c" gives "c"; a path without a slash, the empty one included, comes back whole.
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool reply_is(const redisReply* reply, std::string_view word)
{
    // Strings and statuses both count, but an error reply never matches, whatever its text.
    return reply != nullptr && (reply->type == REDIS_REPLY_STRING || reply->type == REDIS_REPLY_STATUS) &&
           std::string_view(reply->str, reply->len) == word;
}

bool first_is(const redisReply* reply, std::string_view word)
{
    return reply != nullptr && reply->type == REDIS_REPLY_ARRAY && reply->elements > 0 &&
           reply_is(reply->element[0], word);
}

// The shard holding `segments`, or nothing when the path lies above the shard roots.
std::optional<std::string> shard_of(const std::vector<std::string>& segments)
{
    // With a depth of 2, {a, b, c} gives "a/b" and {a} gives nothing.
    const std::size_t depth = shard_depth(segments);
    if (segments.size() < depth)
        return std::nullopt;
    return join_path(std::vector<std::string>(segments.begin(), segments.begin() + static_cast<std::ptrdiff_t>(depth)));
}

// Leaves a call of a sliced read brings (from a server without packed reads), and groups of
// leaves a call of a packed read brings: a few milliseconds of the server's time.
constexpr int read_slice_leaves = 2000;
constexpr int read_slice_groups = 1000;

} // namespace

// One call to the server and what to do with its answer. The first m_sent entries of m_queue are
// on the wire and the rest wait, so an operation's place in the queue tells whether it was sent.
// The callbacks run on the worker.
struct RedisClient::Op {
    std::vector<std::string> args;         // the call; a mutation's number is args[4]
    std::function<void()> prepare;         // fills args right before the first send
    std::function<bool()> ready;           // false holds this operation and those after it
    std::function<bool(redisReply*)> on_reply; // true when done; false sends args again
    std::function<void(Error)> fail;
    std::optional<Clock::time_point> deadline;
    // Such a call has its number, uid and token in args[4] to args[6], which send_ready fills in.
    bool mutation = false;
    bool holds_queue = false; // a transaction or a sign-in: the ones after it wait until it settles
    // Holds one count of m_pending_writes, given back when the operation is settled.
    bool counts_as_write = false;
    // The caller has been told of a timeout; if the call is on the wire, the entry stays to take
    // its reply.
    bool abandoned = false;
    // 0 until the first send, then kept over resends, which is why "dup" is an answer to expect.
    std::uint64_t number = 0;
};

// What the client knows of one watched path, shared by all the registrations on it. `tree` and
// `positions` belong together: the tree is the subtree as of those commits.
struct RedisClient::Watch {
    std::string path;
    std::vector<std::string> segments;
    std::optional<std::string> shard; // none when the path lies above the shard roots
    bool started = false;
    Value tree;
    std::map<std::string, std::int64_t> positions; // shard -> last commit applied
    std::vector<std::shared_ptr<Registration>> registrations;

    // The first letter tells a plain channel from a pattern, and the text from index 2 on is what
    // Redis is given: shard "a/b" makes "c:vxc:a/b", no shard makes "p:vxc:*".
    std::string channel_key() const { return shard ? "c:vxc:" + *shard : std::string("p:") + all_shards_pattern; }
};

RedisClient::RedisClient(ServerAddress address)
    : m_address(std::move(address)), m_client_id(make_client_id()),
      m_command(std::make_unique<AsyncConnection>()), m_subscriber(std::make_unique<AsyncConnection>())
{
    // The eventfd must exist before the thread starts, since the worker polls it in its first
    // round.
    m_wake_fd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    m_worker = std::thread([this] { run(); });
}

RedisClient::~RedisClient()
{
    // The flag is set before the empty task wakes the worker; without that wake the poll could
    // sleep on for up to a second. The descriptor is closed after the join because the worker uses
    // it until then.
    m_stopping = true;
    post([] {});
    m_worker.join();
    ::close(m_wake_fd);
}

bool RedisClient::wait_connected(std::chrono::milliseconds timeout)
{
    std::unique_lock<std::mutex> lock(m_state_mutex);
    return m_state_changed.wait_for(lock, timeout, [this] { return m_connected.load(); });
}

bool RedisClient::wait_idle(std::chrono::milliseconds timeout)
{
    std::unique_lock<std::mutex> lock(m_state_mutex);
    // The count goes up on the caller's thread in update_checked, so a write made just before this
    // call is waited for even if the worker has not seen it yet. Reads and transactions are not
    // counted.
    return m_state_changed.wait_for(lock, timeout, [this] { return m_pending_writes == 0; });
}

bool RedisClient::wait_answered(std::chrono::milliseconds timeout)
{
    // A marker at the end of the queue: operations go out and are answered in order.
    auto answered = std::make_shared<bool>(false);
    // The flag is shared, not on the stack, because the answer may come after this wait has timed
    // out and returned. The PING has no deadline, so it stays queued through an outage.
    post([this, answered] {
        auto op = std::make_shared<Op>();
        op->args = {"PING"};
        op->on_reply = [this, answered](redisReply*) {
            {
                std::lock_guard<std::mutex> lock(m_state_mutex);
                *answered = true;
            }
            m_state_changed.notify_all();
            return true;
        };
        op->fail = [](Error) {};
        enqueue(std::move(op));
    });
    std::unique_lock<std::mutex> lock(m_state_mutex);
    return m_state_changed.wait_for(lock, timeout, [&] { return *answered; });
}

bool RedisClient::wait_heard(std::chrono::milliseconds timeout)
{
    auto wanted = std::make_shared<std::optional<std::uint64_t>>();
    post([this, wanted] {
        // With 7 pulls sent, none in flight and one started watch on a shard, the first request
        // sends pull 8 and the further ones leave another requested, so the wait is for 9. With
        // pull 7 still in flight, nothing is sent yet and the wait is for 8.
        request_pull_all();
        // The pull just sent, or the next one when it has to wait for one in flight or for
        // the connection; none when no listener has started.
        const std::uint64_t number = m_pulls_sent + (m_pull_requested ? 1 : 0);
        {
            std::lock_guard<std::mutex> lock(m_state_mutex);
            *wanted = number;
        }
        m_state_changed.notify_all();
    });
    std::unique_lock<std::mutex> lock(m_state_mutex);
    // Compared with >= because a pull lost with its connection never reports; a later one with a
    // higher number ends the wait in its place.
    return m_state_changed.wait_for(lock, timeout, [&] { return *wanted && m_last_pull_applied >= **wanted; });
}

void RedisClient::post(std::function<void()> task)
{
    {
        // The task is in the inbox before the eventfd is written, so the woken worker finds it.
        // The worker may post too: its next poll then returns at once.
        std::lock_guard<std::mutex> lock(m_inbox_mutex);
        m_inbox.push_back(std::move(task));
    }
    const std::uint64_t one = 1;
    [[maybe_unused]] auto written = ::write(m_wake_fd, &one, sizeof(one));
}

// ---- the worker loop -------------------------------------------------------------------

void RedisClient::run()
{
    while (!m_stopping)
        run_once();
    // Raising the flags makes connected events that still wait for the main thread fall away when
    // their turn comes.
    for (auto& watch : m_watches)
        for (auto& registration : watch.second->registrations)
            *registration->target.removed = true;
    for (auto& registration : m_connected_listeners)
        *registration->target.removed = true;
    m_connected_listeners.clear();
    tear_down();
    // Cancelled does not mean undone: a call already sent may have taken effect at the server
    // without its answer being seen.
    for (auto& op : m_queue)
        if (!op->abandoned && op->fail)
            op->fail(Error::cancelled);
    m_queue.clear();
}

void RedisClient::run_once()
{
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard<std::mutex> lock(m_inbox_mutex);
        // Swapped out so the tasks run without the lock and may post further ones, which run in
        // the next round.
        tasks.swap(m_inbox);
    }
    for (auto& task : tasks)
        task();

    auto now = Clock::now();
    if (!m_command->is_open() && link_allowed() && now >= m_retry_at)
        connect_now();
    check_ping(now);
    // Redis publishes a message at most once, so a notification can be missed; this regular pull
    // picks up commits nobody announced.
    if (m_connected && now >= m_next_poll) {
        m_next_poll = now + poll_interval;
        if (!m_watches.empty())
            request_pull_all();
    }
    // Expiry comes before sending, so an operation past its deadline is not sent in this round.
    expire_ops(now);
    send_ready();

    // Sleep until the next timer at the latest.
    auto next = now + poll_interval;
    if (!m_command->is_open() && link_allowed())
        next = std::min(next, m_retry_at);
    if (m_authenticated)
        next = std::min(next, m_last_ping_sent + ping_interval);
    for (const auto& op : m_queue)
        if (op->deadline && !op->abandoned)
            next = std::min(next, *op->deadline);
    // While held, the subscriber is left out of the poll and its messages stay unread in the
    // socket.
    const bool subscriber_held = now < m_subscriber_held_until;
    if (subscriber_held)
        next = std::min(next, m_subscriber_held_until);
    // The cast cuts off fractions, so 2.7 ms becomes 2 and then 3 with the added one; without it
    // the poll would wake before the timer and spin. No sleep is longer than a second.
    const int timeout_ms = static_cast<int>(
        std::clamp<std::int64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(next - now).count() + 1, 0, 1000));

    // poll skips entries whose descriptor is -1, so each connection keeps its fixed slot even when
    // closed.
    pollfd fds[3] = {{m_wake_fd, POLLIN, 0}, {-1, 0, 0}, {-1, 0, 0}};
    if (m_command->is_open())
        fds[1] = {m_command->fd(), m_command->wanted_events(), 0};
    if (m_subscriber->is_open() && !subscriber_held)
        fds[2] = {m_subscriber->fd(), m_subscriber->wanted_events(), 0};
    if (::poll(fds, 3, timeout_ms) < 0)
        return;
    if (fds[0].revents != 0) {
        // One read sets the eventfd back to zero, however many posts had raised it.
        std::uint64_t count = 0;
        [[maybe_unused]] auto read = ::read(m_wake_fd, &count, sizeof(count));
    }
    if (fds[1].revents != 0)
        m_command->handle(fds[1].revents);
    if (fds[2].revents != 0)
        m_subscriber->handle(fds[2].revents);
    if (!m_after_send.empty()) {
        // What the replies called for goes out before the work they left is done.
        send_ready();
        m_command->flush();
        // This work runs before the next round handles replies, so a packed slice is in the tree
        // before the answer to the following one is looked at.
        auto work = std::move(m_after_send);
        m_after_send.clear();
        for (auto& task : work)
            task();
    }
    // Callbacks only raise the flag. The teardown waits until both handlers have returned, so a
    // connection is not closed from inside its own callback.
    if (m_lost) {
        m_lost = false;
        on_connection_lost();
    }
}

// ---- connections -----------------------------------------------------------------------

void RedisClient::connect_now()
{
    m_connect_started = Clock::now();
    auto lost = [this] { m_lost = true; };
    if (!m_command->open(m_address.host, m_address.port, lost) ||
        !m_subscriber->open(m_address.host, m_address.port, lost)) {
        on_connection_lost();
        return;
    }
    m_subscriber->set_message_handler([this](redisReply* reply) { on_message(reply); });
    // True means the server accepted. A null reply means the connection went away; an error is
    // logged the first time only and marks the link lost, so the sign-in is tried again after the
    // backoff.
    auto refused = [this](redisReply* reply) {
        if (reply == nullptr)
            return false;
        if (reply->type == REDIS_REPLY_ERROR) {
            if (m_log_level <= 1 && !m_refusal_logged)
                std::fprintf(stderr, "database: the server refused the sign-in of user \"%s\"\n", m_address.user.c_str());
            m_refusal_logged = true;
            m_lost = true;
            return false;
        }
        return true;
    };
    if (!m_address.password.empty()) {
        // Redis takes AUTH with a password alone as a sign-in of its default user. The two
        // connections authenticate separately, so both get the command.
        const std::vector<std::string> auth = m_address.user.empty()
                                                  ? std::vector<std::string>{"AUTH", m_address.password}
                                                  : std::vector<std::string>{"AUTH", m_address.user, m_address.password};
        m_command->command(auth, nullptr);
        m_subscriber->command(auth, nullptr);
    }
    // The PING after the sign-in tells whether it was accepted.
    m_command->command({"PING"}, [this, refused](redisReply* reply) {
        if (!refused(reply))
            return;
        m_authenticated = true;
        m_last_ping_sent = Clock::now();
        // The client counts as connected once both connections have answered; whichever PING comes
        // second makes the switch.
        if (m_subscriber_ready)
            set_connected(true);
    });
    m_subscriber->command({"PING"}, [this, refused](redisReply* reply) {
        if (!refused(reply))
            return;
        m_subscriber_ready = true;
        // A new connection has no subscriptions, so those of all present watches are made again.
        // This also covers watches attached while offline.
        for (const auto& [key, count] : m_channels)
            m_subscriber->subscribe_command({key[0] == 'p' ? "PSUBSCRIBE" : "SUBSCRIBE", key.substr(2)});
        if (m_authenticated)
            set_connected(true);
    });
}

void RedisClient::tear_down()
{
    m_command->close();
    m_subscriber->close();
    m_authenticated = false;
    m_subscriber_ready = false;
    // Starts of watches check this set, so after a reconnect they wait until their channel is
    // confirmed anew.
    m_confirmed.clear();
    m_ping_outstanding = false;
    m_pull_in_flight = false;
    // The queue itself is kept: with nothing counted as sent, the next connection starts again
    // from its head, and a mutation sent before goes out under its old number.
    m_sent = 0;
    set_connected(false);
}

void RedisClient::on_connection_lost()
{
    tear_down();
    m_retry_at = Clock::now() + m_backoff;
    // After a link that had worked, the waits are 50, 100, 200, 400, 800, 1600 and then 2000 ms.
    // Only a full connection resets them, so a server that accepts the link but refuses the
    // sign-in is still asked ever less often.
    m_backoff = std::min(m_backoff * 2, max_backoff);
}

void RedisClient::set_connected(bool connected)
{
    // tear_down comes here even when already offline; returning early keeps listeners from hearing
    // the same state twice.
    if (m_connected == connected)
        return;
    {
        // The flag is atomic, yet it is changed under the mutex: otherwise a waiter that has just
        // tested it but not gone to sleep would miss the notification.
        std::lock_guard<std::mutex> lock(m_state_mutex);
        m_connected = connected;
    }
    m_state_changed.notify_all();
    for (const auto& registration : m_connected_listeners)
        post_connected_event(*registration);
    if (connected) {
        // Back online: what waited goes out in order, and every listener catches up.
        m_backoff = first_backoff;
        m_next_poll = Clock::now() + poll_interval;
        request_pull_all();
        send_ready();
    }
}

void RedisClient::check_ping(Clock::time_point now)
{
    if (!m_authenticated) {
        // A server that accepts the connection but never answers the sign-in.
        if (m_command->is_open() && now - m_connect_started > ping_timeout)
            on_connection_lost();
        return;
    }
    // One PING at a time, so m_last_ping_sent serves both as the start of the interval and as the
    // send time of the PING under way. Redis answers a connection's commands in order, so a call
    // before the PING that runs longer than ping_timeout also counts as a lost link.
    if (m_ping_outstanding) {
        if (now - m_last_ping_sent > ping_timeout)
            on_connection_lost();
        return;
    }
    if (now - m_last_ping_sent < ping_interval)
        return;
    m_last_ping_sent = now;
    m_ping_outstanding = true;
    m_command->command({"PING"}, [this](redisReply* reply) {
        if (reply == nullptr)
            return;
        m_ping_outstanding = false;
    });
}

void RedisClient::post_connected_event(const Registration& registration) const
{
    // The event carries its own copies, so it does not depend on the registration still existing.
    // The state is the one at the time of posting, and the flag is tested on the main thread just
    // before the call.
    auto removed = registration.target.removed;
    auto listener = registration.target.value_listener;
    const bool now = m_connected;
    vx::post_to_main_thread([removed, listener, now] {
        if (!*removed)
            listener->OnValueChanged(DataSnapshot("connected", Value(now)));
    });
}

void RedisClient::go_online()
{
    post([this] {
        m_online = true;
        // Drops what is left of the backoff, so the next round may connect at once.
        m_retry_at = Clock::now();
    });
}

void RedisClient::go_offline()
{
    post([this] {
        m_online = false;
        // Queued operations survive going offline: they go out on the next connection, unless
        // their deadline passes first.
        tear_down();
    });
}

void RedisClient::set_link_up(bool up)
{
    post([this, up] {
        m_link_up = up;
        if (up)
            m_retry_at = Clock::now();
        else
            tear_down();
    });
}

void RedisClient::fail_next_operations(int count, Error error)
{
    // Calls use up the count on their own threads, hence a mutex apart from the worker's state.
    // Checked writes, reads and transactions each take one failure, before anything is posted.
    std::lock_guard<std::mutex> lock(m_hook_mutex);
    m_fail_count = count;
    m_fail_error = error;
}

void RedisClient::stale_next_transaction(Value stale)
{
    post([this, stale = std::move(stale)] { m_stale = stale; });
}

void RedisClient::lose_next_reply()
{
    post([this] { m_lose_next_reply = true; });
}

void RedisClient::hold_subscriber(std::chrono::milliseconds hold)
{
    // Messages are delayed, not dropped. Pulls go over the command connection, so listeners can
    // still catch up through them.
    post([this, hold] { m_subscriber_held_until = Clock::now() + hold; });
}

bool RedisClient::take_injected_failure(Error& error)
{
    std::lock_guard<std::mutex> lock(m_hook_mutex);
    if (m_fail_count <= 0)
        return false;
    --m_fail_count;
    error = m_fail_error;
    return true;
}

// ---- the operation queue -------------------------------------------------------------

void RedisClient::enqueue(std::shared_ptr<Op> op)
{
    m_queue.push_back(std::move(op));
    send_ready();
}

void RedisClient::send_ready()
{
    if (!m_connected)
        return;
    while (m_sent < m_queue.size() && m_sent < max_in_flight) {
        // While such an operation waits for its answer, nothing follows it onto the wire, so it
        // can be sent again from the head without overtaking or being overtaken.
        if (m_sent > 0 && m_queue[m_sent - 1]->holds_queue)
            return;
        auto op = m_queue[m_sent];
        // An operation that is not ready also stops those behind it, which keeps the order of the
        // queue.
        if (op->ready && !op->ready())
            return;
        if (op->prepare) {
            op->prepare();
            op->prepare = nullptr;
        }
        if (op->mutation) {
            // Numbers are given out at the first send, so they rise in sending order. A resend
            // keeps its number and can be answered "dup" when the first attempt had gone through.
            if (op->number == 0) {
                op->number = ++m_next_op_number;
                op->args[4] = std::to_string(op->number);
            }
            // Filled in at each send, not when queued, so a write that waited behind a sign-in
            // carries the user that sign-in brought.
            op->args[5] = m_uid;
            op->args[6] = m_token;
        }
        ++m_sent;
        m_command->command(op->args, [this, op](redisReply* reply) { on_op_reply(op, reply); });
    }
}

void RedisClient::on_op_reply(const std::shared_ptr<Op>& op, redisReply* reply)
{
    // No reply: the connection went away, and the operation goes out again on the next one.
    if (reply == nullptr || m_lost || m_queue.empty() || m_queue.front() != op)
        return;
    // Acts as if the connection broke after the server had answered: the operation stays at the
    // head and goes out again under the same number.
    if (m_lose_next_reply && op->mutation) {
        m_lose_next_reply = false;
        m_lost = true;
        return;
    }
    const bool done = op->abandoned || op->on_reply(reply);
    // Operations that ask for another try hold the queue, so theirs was the only call on the wire:
    // m_sent falls from 1 to 0 and the next send_ready takes the head again.
    --m_sent;
    if (!done)
        return; // a transaction's next try: sent again at once from the head
    m_queue.pop_front();
    if (op->counts_as_write) {
        {
            std::lock_guard<std::mutex> lock(m_state_mutex);
            --m_pending_writes;
        }
        m_state_changed.notify_all();
    }
}

void RedisClient::expire_ops(Clock::time_point now)
{
    for (std::size_t i = 0; i < m_queue.size();) {
        auto& op = m_queue[i];
        if (op->deadline && *op->deadline <= now && !op->abandoned) {
            op->abandoned = true;
            op->fail(Error::timeout);
        }
        // An abandoned operation that is on the wire must stay until its reply comes, since
        // replies are matched with the head of the queue; one not yet sent can go at once. After
        // an erase, `i` already points at the next entry.
        if (op->abandoned && i >= m_sent)
            m_queue.erase(m_queue.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}

std::shared_ptr<RedisClient::Op> RedisClient::write_op(std::vector<std::pair<std::string, Value>> targets,
                                                      Promise<void> done)
{
    auto op = std::make_shared<Op>();
    // After the function name and the zero key count come the client id and places for the number,
    // uid and token. Each target then adds its path, its leaf count and two strings per leaf, so
    // three leaves add "3" and six strings.
    op->args = {"FCALL", "vx_write", "0", m_client_id, "0", "", ""};
    for (const auto& [path, value] : targets) {
        std::vector<std::string> leaves;
        append_leaves(path, value, leaves);
        op->args.push_back(path);
        op->args.push_back(std::to_string(leaves.size() / 2));
        std::move(leaves.begin(), leaves.end(), std::back_inserter(op->args));
    }
    op->mutation = true;
    op->counts_as_write = true;
    // "dup" means that an earlier sending of this write took effect, so it is a success. Nothing
    // is applied to the watches here: listeners hear this client's own writes through pulls, like
    // those of others.
    op->on_reply = [this, done](redisReply* reply) {
        if (reply_is(reply, "badtoken"))
            token_refused();
        done.complete(reply_is(reply, "ok") || reply_is(reply, "dup") ? Error::none : Error::refused);
        return true;
    };
    // Writes get no deadline, so this runs when the worker ends with the write still queued.
    // on_op_reply will not see it then, so its count is given back here.
    op->fail = [this, done](Error error) {
        done.complete(error);
        {
            std::lock_guard<std::mutex> lock(m_state_mutex);
            --m_pending_writes;
        }
        m_state_changed.notify_all();
    };
    return op;
}

void RedisClient::set_checked(const std::vector<std::string>& path, Value value, Promise<void> done)
{
    update_checked({{path, std::move(value)}}, std::move(done));
}

void RedisClient::update_checked(std::vector<std::pair<std::vector<std::string>, Value>> values, Promise<void> done)
{
    Error error = Error::none;
    if (take_injected_failure(error)) {
        done.complete(error);
        return;
    }
    // All the targets go into one vx_write call, so a single answer settles the promise for the
    // whole update.
    std::vector<std::pair<std::string, Value>> targets;
    for (auto& [segments, value] : values)
        targets.emplace_back(join_path(segments), std::move(value));
    {
        std::lock_guard<std::mutex> lock(m_state_mutex);
        ++m_pending_writes;
    }
    post([this, targets = std::move(targets), done = std::move(done)]() mutable {
        enqueue(write_op(std::move(targets), std::move(done)));
    });
}

void RedisClient::get_checked(const std::vector<std::string>& path, Promise<DataSnapshot> done)
{
    Error error = Error::none;
    if (take_injected_failure(error)) {
        done.complete(error);
        return;
    }
    // Set on the caller's thread, so time spent in the inbox and waiting for a connection counts
    // against it.
    const auto deadline = Clock::now() + std::chrono::milliseconds(m_timeout_ms.load());
    post([this, base = join_path(path), shard = shard_of(path), done = std::move(done), deadline] {
        auto op = read_op(base, shard, done);
        op->deadline = deadline;
        enqueue(std::move(op));
    });
}

// A read inside one shard goes in slices, a call each, so the server serves other clients
// between them (a library of thousands of maps would hold it for a long call); the commits
// made meanwhile come from the change log, so the answer is the subtree at one commit. The
// slices come from the shard's packed index (a server without it is read by leaf slices).
// Like a transaction it holds the operations after it. A log that no longer reaches back, or a
// read above the shard roots, reads the subtree in one call.
std::shared_ptr<RedisClient::Op> RedisClient::read_op(const std::string& base, const std::optional<std::string>& shard,
                                                     Promise<DataSnapshot> done)
{
    const bool in_one_shard = shard.has_value();
    enum class Step { packed, slices, log, whole };
    // Lives as long as the reply callback and gathers the slices over several calls. A
    // first_commit of -1 means that no slice has been taken yet.
    struct State {
        Step step = Step::packed;
        Value tree;
        std::int64_t first_commit = -1;
        std::int64_t last_commit = -1;
    };
    auto state = std::make_shared<State>();
    auto op = std::make_shared<Op>();
    op->holds_queue = in_one_shard;
    const auto whole_read = std::vector<std::string>{"FCALL_RO", "vx_read", "0", base};
    auto packed_after = [base](const std::string& cursor) {
        return std::vector<std::string>{"FCALL_RO", "vx_read_packed", "0", base, cursor, std::to_string(read_slice_groups)};
    };
    auto slice_after = [base](const std::string& after) {
        return std::vector<std::string>{"FCALL_RO", "vx_read_slice", "0", base, after, std::to_string(read_slice_leaves)};
    };
    if (!in_one_shard)
        state->step = Step::whole;
    op->args = in_one_shard ? packed_after("") : whole_read;
    // Weak because the callback is stored inside the operation itself; a shared pointer would make
    // a cycle that is never freed. During a reply the caller holds the operation, so the lock
    // succeeds.
    std::weak_ptr<Op> self = op;
    op->on_reply = [this, state, done, base, shard, whole_read, packed_after, slice_after, self](redisReply* reply) {
        auto op = self.lock();
        auto read_whole = [&] {
            state->step = Step::whole;
            op->args = whole_read;
            return false;
        };
        auto answer = [&](const Value& tree) {
            done.complete(Error::none, DataSnapshot(last_key(base), tree));
            return true;
        };
        // One slice's commit; false when the shard went back to an earlier one.
        auto at_commit = [&](std::int64_t commit) {
            // Commits may only stay or rise from slice to slice. After a fall, the parts read so
            // far do not belong to one history, and the whole subtree is read instead.
            if (state->first_commit >= 0 && commit < state->last_commit)
                return false;
            if (state->first_commit < 0)
                state->first_commit = commit;
            state->last_commit = commit;
            return true;
        };
        // After the last slice: the commits made since the first one, from the change log.
        auto catch_up = [&] {
            // If all slices came at one commit, the tree is complete. With slices at 40, 40 and
            // 43, the log since 40 is replayed: the early slices lack commits 41 to 43, and for
            // the last one the replay ends at the same leaves.
            if (state->last_commit == state->first_commit)
                return answer(state->tree);
            state->step = Step::log;
            op->args = {"FCALL_RO", "vx_pull", "0", *shard, std::to_string(state->first_commit)};
            return false;
        };
        switch (state->step) {
        case Step::packed: {
            // Only an error on the very first call switches to leaf slices; once a slice has been
            // taken, the step does not change to them.
            if (reply->type == REDIS_REPLY_ERROR && state->first_commit < 0) {
                // A server without packed reads.
                state->step = Step::slices;
                op->args = slice_after("");
                return false;
            }
            PackedSlice slice;
            if (!take_packed(*reply, slice) || !at_commit(slice.commit))
                return read_whole();
            // An empty cursor marks the last slice, which is added at once because the answer or
            // the log builds on it.
            if (slice.cursor.empty()) {
                add_packed(slice, base, state->tree);
                return catch_up();
            }
            // The cursor must be read before the slice is moved into the task below.
            op->args = packed_after(slice.cursor);
            // The slice goes into the tree while the server makes the next one.
            m_after_send.push_back([state, base, slice = std::move(slice)] { add_packed(slice, base, state->tree); });
            return false;
        }
        case Step::slices: {
            std::int64_t commit = 0;
            std::string last;
            // Leaves go straight into the tree. `last` is the path to go on from, and an empty one
            // ends the slices.
            if (!decode_slice(*reply, base, state->tree, commit, last) || !at_commit(commit))
                return read_whole();
            if (!last.empty()) {
                op->args = slice_after(last);
                return false;
            }
            return catch_up();
        }
        case Step::log: {
            std::vector<ShardLog> logs;
            // One shard was asked for, so exactly one log must come back; a reset means that it no
            // longer reaches to first_commit.
            if (!decode_pull(*reply, logs) || logs.size() != 1 || logs[0].reset)
                return read_whole();
            for (const auto& commit : logs[0].commits)
                for (const auto& change : commit.changes)
                    apply_leaf(state->tree, base, change.path, change.typed); // a change outside `base` is not ours
            return answer(state->tree);
        }
        case Step::whole: {
            // Leaves start at element 1. This step has nothing to fall back on, so a reply of any
            // other shape ends the read as refused.
            Value tree;
            if (reply->type == REDIS_REPLY_ARRAY && decode_leaves(*reply, 1, base, tree))
                return answer(tree);
            done.complete(Error::refused);
            return true;
        }
        }
        return true;
    };
    op->fail = [done](Error error) { done.complete(error); };
    return op;
}

void RedisClient::transaction_checked(const std::vector<std::string>& path, TransactionHandler handler,
                                      Promise<DataSnapshot> done)
{
    Error error = Error::none;
    if (take_injected_failure(error)) {
        done.complete(error);
        return;
    }
    // One deadline covers all the tries together, not each one.
    const auto deadline = Clock::now() + std::chrono::milliseconds(m_timeout_ms.load());
    post([this, path, handler = std::move(handler), done = std::move(done), deadline]() mutable {
        auto op = transaction_op(path, std::move(handler), std::move(done));
        op->deadline = deadline;
        enqueue(std::move(op));
    });
}

// Reads the value with its digest, runs the handler, and commits while the digest holds; a
// stale commit answers the new value and the handler runs again.
std::shared_ptr<RedisClient::Op> RedisClient::transaction_op(const std::vector<std::string>& path,
                                                            TransactionHandler handler, Promise<DataSnapshot> done)
{
    struct State {
        std::string base;
        std::size_t depth = 0;
        int tries = 0;
        Value proposed;
    };
    auto state = std::make_shared<State>();
    state->base = join_path(path);
    state->depth = path.size();
    auto op = std::make_shared<Op>();
    op->holds_queue = true;
    // With "digest" the reply is the digest followed by the leaves. The callback below takes this
    // reply and also the answer to each commit.
    op->args = {"FCALL_RO", "vx_read", "0", state->base, "digest"};
    std::weak_ptr<Op> self = op;
    op->on_reply = [this, state, handler = std::move(handler), done, self](redisReply* reply) {
        auto op = self.lock();
        const std::string key = last_key(state->base);
        // "dup" comes when a commit took effect but its answer was lost and it was sent again; the
        // proposed value is then what was stored.
        if (first_is(reply, "ok") || first_is(reply, "dup")) {
            done.complete(Error::none, DataSnapshot(key, state->proposed));
            return true;
        }
        if (first_is(reply, "badtoken")) {
            token_refused();
            done.complete(Error::refused);
            return true;
        }
        // A read, or a stale commit: ["stale", digest, leaves...].
        const std::size_t first = first_is(reply, "stale") ? 1 : 0;
        Value current;
        // In a read the digest is element 0 and the leaves start at 1; after "stale" they move to
        // 1 and 2. An error reply, or any other word in place of the array, ends as refused.
        if (reply->type != REDIS_REPLY_ARRAY || reply->elements <= first ||
            reply->element[first]->type != REDIS_REPLY_STRING ||
            !decode_leaves(*reply, first + 1, state->base, current)) {
            done.complete(Error::refused);
            return true;
        }
        std::string digest(reply->element[first]->str, reply->element[first]->len);
        // The count is tested before it is raised, so the handler runs at most 100 times; the
        // reply after that ends the transaction as aborted, with the current value.
        if (state->tries++ >= max_transaction_tries) {
            done.complete(Error::aborted, DataSnapshot(key, current));
            return true;
        }
        Value value = current;
        // Makes this try work on an outdated value and send a digest meant not to match. The slot
        // is emptied, so the following try uses what the server answers.
        if (m_stale) {
            value = std::move(*m_stale);
            m_stale.reset();
            digest = "stale";
        }
        // The handler runs on the worker, possibly many times, so it must neither wait for this
        // client nor rely on running once. It gets a copy, which leaves `current` intact for the
        // answer when it aborts.
        if (handler(value) != TransactionResult::success) {
            done.complete(Error::aborted, DataSnapshot(key, current));
            return true;
        }
        // The depth of the path counts too, since the value will sit below it. A value that does
        // not pass is refused without a call to the server.
        if (!is_storable(value, state->depth)) {
            done.complete(Error::refused);
            return true;
        }
        state->proposed = value;
        // The operation turns from a read into a mutation here; send_ready fills the empty places.
        op->args = {"FCALL", "vx_commit", "0", m_client_id, "0", "", "", state->base, digest};
        append_leaves(state->base, value, op->args);
        op->mutation = true;
        // Each new proposal is a write of its own and needs a fresh number; with the old one it
        // could be taken for a repeat. A resend after a lost connection does not pass here and
        // keeps its number.
        op->number = 0;
        return false;
    };
    op->fail = [done](Error error) { done.complete(error); };
    return op;
}

void RedisClient::sign_in(std::function<void(std::optional<Credentials>)> done)
{
    post([this, done = std::move(done)] {
        auto op = std::make_shared<Op>();
        // Writes queued behind the sign-in wait for it and then carry the new uid and token. It
        // has no deadline, so while offline it waits for a connection.
        op->holds_queue = true;
        op->args = {"FCALL", "vx_sign_in", "0"};
        op->on_reply = [this, done](redisReply* reply) {
            if (reply->type != REDIS_REPLY_ARRAY || reply->elements != 2 || reply->element[0]->type != REDIS_REPLY_STRING ||
                reply->element[1]->type != REDIS_REPLY_STRING) {
                done(std::nullopt);
                return true;
            }
            Credentials got{std::string(reply->element[0]->str, reply->element[0]->len),
                            std::string(reply->element[1]->str, reply->element[1]->len)};
            // Set before `done` runs, so the credentials are in place when the callback hears of
            // them.
            m_uid = got.uid;
            m_token = got.token;
            done(std::move(got));
            return true;
        };
        op->fail = [done](Error) { done(std::nullopt); };
        enqueue(std::move(op));
    });
}

void RedisClient::set_credentials(Credentials credentials)
{
    // Posted like the operations, so writes requested after this call go out with these
    // credentials.
    post([this, credentials = std::move(credentials)] {
        m_uid = credentials.uid;
        m_token = credentials.token;
    });
}

void RedisClient::set_token_refused_handler(std::function<void()> handler)
{
    post([this, handler = std::move(handler)] { m_on_token_refused = handler; });
}

void RedisClient::token_refused()
{
    // Runs inside a reply on the worker. A handler that calls sign_in only posts a task, so the
    // new operation joins the queue in a later round, after the refused one has left it.
    m_uid.clear();
    m_token.clear();
    if (m_on_token_refused)
        m_on_token_refused();
}

void RedisClient::get_connected(Promise<DataSnapshot> done)
{
    // Answered at once on the caller's thread from the atomic flag, without the queue, so it works
    // offline too.
    done.complete(Error::none, DataSnapshot("connected", Value(m_connected.load())));
}

// ---- listeners -----------------------------------------------------------------------

void RedisClient::add_value_listener(const std::string& path, std::shared_ptr<ValueListener> listener)
{
    auto registration = std::make_shared<Registration>();
    registration->path = path;
    registration->target.value_listener = std::move(listener);
    register_listener(registration);
}

void RedisClient::add_child_listener(const std::string& path, std::shared_ptr<ChildListener> listener)
{
    auto registration = std::make_shared<Registration>();
    registration->path = path;
    registration->target.child_listener = std::move(listener);
    register_listener(registration);
}

void RedisClient::register_listener(std::shared_ptr<Registration> registration)
{
    {
        // The registry lets detach find a registration from any thread, even before the worker has
        // attached it to a watch.
        std::lock_guard<std::mutex> lock(m_registry_mutex);
        m_registry.push_back(registration);
    }
    post([this, registration] { attach(registration); });
}

void RedisClient::remove_value_listeners(const std::string& path, const ValueListener* listener)
{
    detach(path, listener, false);
}

void RedisClient::remove_child_listeners(const std::string& path, const ChildListener* listener)
{
    detach(path, listener, true);
}

void RedisClient::attach(std::shared_ptr<Registration> registration)
{
    // The listener may have been removed between the call and this task.
    if (*registration->target.removed)
        return;
    // This path is answered by the client itself: the listener hears the present state at once and
    // no watch is made.
    if (registration->path == connected_path) {
        m_connected_listeners.push_back(registration);
        post_connected_event(*registration);
        return;
    }
    auto& slot = m_watches[registration->path];
    if (!slot) {
        slot = std::make_unique<Watch>();
        slot->path = registration->path;
        split_path(slot->path, slot->segments);
        slot->shard = shard_of(slot->segments);
        slot->registrations.push_back(registration);
        const std::string channel = slot->channel_key();
        // Counts the watches per channel, so two paths in one shard share a subscription. While
        // the subscriber is not ready, the count alone is enough: connecting subscribes to all the
        // keys.
        if (m_channels[channel]++ == 0 && m_subscriber_ready)
            m_subscriber->subscribe_command({channel[0] == 'p' ? "PSUBSCRIBE" : "SUBSCRIBE", channel.substr(2)});
        start_watch(*slot);
        return;
    }
    // If the watch has not started yet, the reply that starts it will deliver to this registration
    // too.
    slot->registrations.push_back(registration);
    // A pull brings the watch up to this client's latest writes before the first delivery.
    if (slot->started)
        request_pull(slot->shard.value_or(std::string()));
}

void RedisClient::detach(const std::string& path, const void* listener, bool child_kind)
{
    // The flags fall at once, on the caller's thread: nothing more is delivered.
    {
        std::lock_guard<std::mutex> lock(m_registry_mutex);
        for (auto it = m_registry.begin(); it != m_registry.end();) {
            const auto& target = (*it)->target;
            const void* registered = child_kind ? static_cast<const void*>(target.child_listener.get())
                                                : static_cast<const void*>(target.value_listener.get());
            // Without a listener, all those of the wanted kind on the path go; registrations of
            // the other kind have a null pointer here and stay.
            if ((*it)->path == path && registered != nullptr && (listener == nullptr || registered == listener)) {
                *target.removed = true;
                it = m_registry.erase(it);
            } else {
                ++it;
            }
        }
    }
    // The worker drops whatever carries the flag, so it needs no list from the caller. If the
    // attach task found the flag already raised, there may be no watch to clean up.
    post([this, path] {
        auto gone = [](const std::shared_ptr<Registration>& r) { return r->target.removed->load(); };
        if (path == connected_path) {
            std::erase_if(m_connected_listeners, gone);
            return;
        }
        auto found = m_watches.find(path);
        if (found == m_watches.end())
            return;
        std::erase_if(found->second->registrations, gone);
        if (!found->second->registrations.empty())
            return;
        unsubscribe_channel(found->second->channel_key());
        m_watches.erase(found);
    });
}

void RedisClient::unsubscribe_channel(const std::string& channel)
{
    // Only the last watch on a channel unsubscribes. Its confirmation is dropped as well, so a
    // later watch waits for a new one before it reads.
    auto found = m_channels.find(channel);
    if (found == m_channels.end() || --found->second > 0)
        return;
    m_channels.erase(found);
    m_confirmed.erase(channel);
    if (m_subscriber_ready)
        m_subscriber->subscribe_command({channel[0] == 'p' ? "PUNSUBSCRIBE" : "UNSUBSCRIBE", channel.substr(2)});
}

// Reads the watched subtree with its log positions, once the channel is subscribed; each
// registration then hears the difference from what it heard before (everything, at first).
void RedisClient::start_watch(Watch& watch)
{
    auto op = std::make_shared<Op>();
    const std::string path = watch.path;
    const std::string channel = watch.channel_key();
    op->args = {"FCALL_RO", "vx_watch", "0", path};
    // A commit made after the read is then sure to fall within the subscription. The other order
    // would leave a gap in which a commit is neither in the tree nor announced.
    op->ready = [this, channel] { return m_confirmed.count(channel) != 0; };
    op->on_reply = [this, path](redisReply* reply) {
        // Looked up again by path because the watch may have been erased while the call was
        // waiting.
        auto found = m_watches.find(path);
        if (found == m_watches.end())
            return true;
        Watch& watch = *found->second;
        WatchStart start;
        if (!decode_watch(*reply, path, start)) {
            if (m_log_level <= 1)
                std::fprintf(stderr, "database: a listener's start from the server was refused as malformed\n");
            return true;
        }
        // Kept for the difference: on a restart after a log reset, registrations already served
        // hear only what changed, while new ones get the whole tree.
        const Value before = watch.tree;
        watch.tree = start.tree;
        watch.positions.clear();
        for (const auto& [shard, position] : start.positions)
            watch.positions[shard] = position;
        watch.started = true;
        for (auto& registration : watch.registrations) {
            post_listener_events(registration->target, last_key(path), before, watch.tree, !registration->delivered);
            registration->delivered = true;
        }
        return true;
    };
    op->fail = [](Error) {};
    enqueue(std::move(op));
}

bool RedisClient::watch_covers(const Watch& watch, const std::string& shard) const
{
    if (watch.shard)
        return *watch.shard == shard;
    // The slash test keeps to whole path segments: "a" covers shard "a/b" but not "ab/c". The
    // empty path covers every shard.
    return watch.path.empty() || shard == watch.path ||
           (shard.size() > watch.path.size() && shard.compare(0, watch.path.size(), watch.path) == 0 &&
            shard[watch.path.size()] == '/');
}

// Asks for the commits of `shard` after those the watches hold ("" asks for nothing more than
// an answer: a new registration's first delivery). Pulls are reads of what is committed, so
// they go out ahead of the queue, one at a time.
void RedisClient::request_pull(const std::string& shard)
{
    if (!shard.empty())
        m_pull_wanted.insert(shard);
    m_pull_requested = true;
    send_pull();
}

void RedisClient::send_pull()
{
    // Requests made while a pull is under way gather in m_pull_wanted, and the next pull serves
    // them together.
    if (!m_connected || m_pull_in_flight || !m_pull_requested)
        return;
    std::vector<std::string> args = {"FCALL_RO", "vx_pull", "0"};
    for (const auto& shard : m_pull_wanted) {
        std::optional<std::int64_t> since;
        for (const auto& [path, watch] : m_watches) {
            if (!watch->started || !watch_covers(*watch, shard))
                continue;
            auto found = watch->positions.find(shard);
            const std::int64_t position = found != watch->positions.end() ? found->second : 0;
            // The oldest position wins: with watches at 12 and 15 the pull asks for what follows
            // 12, and the one at 15 skips commits 13 to 15 later. A shard new to a watch counts
            // from 0, and one that no started watch covers is left out.
            since = since ? std::min(*since, position) : position;
        }
        if (since) {
            args.push_back(shard);
            args.push_back(std::to_string(*since));
        }
    }
    m_pull_wanted.clear();
    m_pull_requested = false;
    m_pull_in_flight = true;
    const std::uint64_t number = ++m_pulls_sent;
    m_command->command(args, [this, number](redisReply* reply) {
        m_pull_in_flight = false;
        if (reply == nullptr || m_lost)
            return;
        std::vector<ShardLog> logs;
        if (decode_pull(*reply, logs))
            apply_logs(logs);
        else if (m_log_level <= 1)
            std::fprintf(stderr, "database: a change log from the server was refused as malformed\n");
        // After the logs, so new registrations begin with the tree as this pull left it.
        for (auto& [path, watch] : m_watches)
            deliver_fresh(*watch);
        {
            std::lock_guard<std::mutex> lock(m_state_mutex);
            m_last_pull_applied = number;
        }
        m_state_changed.notify_all();
        // Sends what was asked for in the meantime; without a request it returns at once.
        send_pull();
    });
}

void RedisClient::request_pull_all()
{
    bool any = false;
    for (const auto& [path, watch] : m_watches) {
        if (!watch->started)
            continue;
        any = true;
        if (watch->shard)
            request_pull(*watch->shard);
        // A watch above the shard roots has no shard of its own, so it asks for those it has
        // positions for; others reach it through notifications.
        for (const auto& [shard, position] : watch->positions)
            request_pull(shard);
    }
    if (any)
        request_pull({});
}

void RedisClient::apply_logs(const std::vector<ShardLog>& logs)
{
    for (const auto& log : logs) {
        for (auto& [path, watch] : m_watches) {
            if (!watch->started || !watch_covers(*watch, log.shard))
                continue;
            // start_watch only queues a read, so the old tree and positions hold until its answer
            // replaces both.
            if (log.reset) {
                // The log no longer reaches back: read the subtree anew and report the difference.
                start_watch(*watch);
                continue;
            }
            for (const auto& commit : log.commits) {
                // The log may begin before this watch's position, since the pull asked from the
                // oldest one.
                if (commit.number <= watch->positions[log.shard])
                    continue;
                // Each commit is built on a copy, because the events are the difference between
                // the tree before and after it; listeners thus hear one commit at a time.
                Value next = watch->tree;
                for (const auto& change : commit.changes)
                    apply_leaf(next, watch->path, change.path, change.typed);
                apply_commit(*watch, log.shard, commit.number, next);
            }
        }
    }
}

void RedisClient::apply_commit(Watch& watch, const std::string& shard, std::int64_t number, const Value& tree)
{
    // Events come before the tree is replaced. A registration without its first delivery is passed
    // over, as deliver_fresh gives it the finished tree.
    for (auto& registration : watch.registrations)
        if (registration->delivered)
            post_listener_events(registration->target, last_key(watch.path), watch.tree, tree, false);
    watch.tree = tree;
    watch.positions[shard] = number;
}

void RedisClient::deliver_fresh(Watch& watch)
{
    if (!watch.started)
        return;
    for (auto& registration : watch.registrations) {
        if (registration->delivered)
            continue;
        // Compared with an empty value, so the whole tree is reported as new.
        post_listener_events(registration->target, last_key(watch.path), Value(), watch.tree, true);
        registration->delivered = true;
    }
}

// Notifications carry no data: each only makes the client pull the shard's log.
void RedisClient::on_message(redisReply* reply)
{
    if (reply->type != REDIS_REPLY_ARRAY || reply->elements < 3)
        return;
    if (first_is(reply, "subscribe") || first_is(reply, "psubscribe")) {
        const bool pattern = first_is(reply, "psubscribe");
        const redisReply* name = reply->element[1];
        // The key is built as in channel_key, which lets the start of a watch waiting for this
        // channel go out in the send_ready below.
        if (name->type == REDIS_REPLY_STRING)
            m_confirmed.insert((pattern ? "p:" : "c:") + std::string(name->str, name->len));
        send_ready();
        return;
    }
    const redisReply* channel = nullptr;
    // A "message" has the channel at element 1; a "pmessage" has the pattern there and the channel
    // at element 2.
    if (first_is(reply, "message"))
        channel = reply->element[1];
    else if (first_is(reply, "pmessage") && reply->elements >= 4)
        channel = reply->element[2];
    if (channel == nullptr || channel->type != REDIS_REPLY_STRING)
        return;
    const std::string_view name(channel->str, channel->len);
    if (name.substr(0, 4) != "vxc:")
        return;
    const std::string shard(name.substr(4));
    // One covering watch is enough to ask, because send_pull looks at all the watches when it
    // picks the position.
    for (const auto& [path, watch] : m_watches)
        if (watch->started && watch_covers(*watch, shard)) {
            request_pull(shard);
            return;
        }
}

} // namespace vx::db::redis
