#include "platform/backend/embedded_client.h"

#include "platform/backend/db_events.h"
#include "platform/backend/db_rules.h"
#include "platform/backend/embedded_store.h"
#include "platform/engine/file_problems.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/kept_files.h"
#include "platform/engine/main_thread.h"

#include <algorithm>
#include <random>

namespace vx::db {
namespace {

using Writes = std::vector<std::pair<std::vector<std::string>, Value>>;

constexpr int max_transaction_tries = 25;

std::string last_key(const std::vector<std::string>& path)
{
    return path.empty() ? std::string() : path.back();
}

bool touches(const std::vector<std::string>& listened, const Writes& writes)
{
    return std::any_of(writes.begin(), writes.end(), [&](const auto& write) {
        const std::size_t common = std::min(listened.size(), write.first.size());
        return std::equal(listened.begin(), listened.begin() + static_cast<std::ptrdiff_t>(common), write.first.begin());
    });
}

} // namespace

EmbeddedClient::EmbeddedClient(std::shared_ptr<EmbeddedStore> store) : m_store(std::move(store))
{
    std::lock_guard<std::mutex> lock(m_store->m_mutex);
    m_store->m_clients.push_back(this);
}

EmbeddedClient::~EmbeddedClient()
{
    std::lock_guard<std::mutex> lock(m_store->m_mutex);
    auto& clients = m_store->m_clients;
    clients.erase(std::remove(clients.begin(), clients.end(), this), clients.end());
    for (auto& held : m_held)
        held.fail(Error::cancelled);
    for (auto& registration : m_listeners)
        *registration->removed = true;
}

bool EmbeddedClient::connected() const
{
    std::lock_guard<std::mutex> lock(m_store->m_mutex);
    return connected_locked();
}

void EmbeddedClient::go_online()
{
    std::lock_guard<std::mutex> lock(m_store->m_mutex);
    set_connection_locked(true, m_link_up);
}

void EmbeddedClient::go_offline()
{
    std::lock_guard<std::mutex> lock(m_store->m_mutex);
    set_connection_locked(false, m_link_up);
}

void EmbeddedClient::set_link_up(bool up)
{
    std::lock_guard<std::mutex> lock(m_store->m_mutex);
    set_connection_locked(m_online, up);
}

void EmbeddedClient::set_log_level(int level)
{
    std::lock_guard<std::mutex> lock(m_store->m_mutex);
    m_log_level = level;
}

void EmbeddedClient::set_persistence_enabled(bool) {}

void EmbeddedClient::set_timeout_ms(std::int64_t timeout_ms)
{
    std::lock_guard<std::mutex> lock(m_store->m_mutex);
    m_timeout = std::chrono::milliseconds(std::max<std::int64_t>(timeout_ms, 0));
}

void EmbeddedClient::fail_next_operations(int count, Error error)
{
    std::lock_guard<std::mutex> lock(m_store->m_mutex);
    m_fail_count = std::max(count, 0);
    m_fail_error = error;
}

void EmbeddedClient::stale_next_transaction(Value stale)
{
    std::lock_guard<std::mutex> lock(m_store->m_mutex);
    m_stale = std::move(stale);
}

bool EmbeddedClient::take_injected_failure(Error& error)
{
    if (m_fail_count <= 0)
        return false;
    --m_fail_count;
    error = m_fail_error;
    return true;
}

void EmbeddedClient::run_or_hold(std::function<void()> run, std::function<void(Error)> fail, bool times_out)
{
    Error injected = Error::none;
    if (take_injected_failure(injected)) {
        fail(injected);
        return;
    }
    // Anything already held runs first, so one client's operations keep their order.
    if (connected_locked() && m_held.empty()) {
        run();
        return;
    }
    Held held{std::move(run), std::nullopt, std::move(fail)};
    if (times_out)
        held.deadline = Clock::now() + m_timeout;
    m_held.push_back(std::move(held));
    if (times_out)
        m_store->wake_worker();
}

void EmbeddedClient::set_checked(const std::vector<std::string>& path, Value value, Promise<void> done)
{
    update_checked({{path, std::move(value)}}, std::move(done));
}

void EmbeddedClient::update_checked(Writes values, Promise<void> done)
{
    std::lock_guard<std::mutex> lock(m_store->m_mutex);
    run_or_hold(
        [this, values = std::move(values), done] {
            m_store->commit_locked(values, [done](Error error) { done.complete(error); });
        },
        [done](Error error) { done.complete(error); }, false);
}

void EmbeddedClient::get_checked(const std::vector<std::string>& path, Promise<DataSnapshot> done)
{
    std::lock_guard<std::mutex> lock(m_store->m_mutex);
    run_or_hold(
        [this, path, done] {
            DataSnapshot read(last_key(path), m_store->m_root.at(path));
            m_store->after_commits_locked([done, read](bool) { done.complete(Error::none, read); });
        },
        [done](Error error) { done.complete(error); }, true);
}

void EmbeddedClient::transaction_checked(const std::vector<std::string>& path, TransactionHandler handler,
                                         Promise<DataSnapshot> done)
{
    std::lock_guard<std::mutex> lock(m_store->m_mutex);
    run_or_hold([this, path, handler = std::move(handler), done] { run_transaction_locked(path, handler, done); },
                [done](Error error) { done.complete(error); }, true);
}

void EmbeddedClient::run_transaction_locked(const std::vector<std::string>& path, const TransactionHandler& handler,
                                            const Promise<DataSnapshot>& done)
{
    const Value& stored = m_store->m_root.at(path);
    Value seen = stored;
    if (m_stale) {
        seen = std::move(*m_stale);
        m_stale.reset();
    }
    // Compare-and-set: a try that started from another value than the stored one runs again
    // with the stored value.
    for (int attempt = 0; attempt < max_transaction_tries; ++attempt) {
        Value work = seen;
        if (handler(work) == TransactionResult::abort) {
            complete_after_commits(done, Error::aborted, DataSnapshot(last_key(path), stored));
            return;
        }
        if (!is_storable(work, path.size())) {
            complete_after_commits(done, Error::refused, DataSnapshot(last_key(path), stored));
            return;
        }
        if (seen == stored) {
            m_store->commit_locked({{path, work}}, nullptr);
            DataSnapshot result(last_key(path), m_store->m_root.at(path));
            m_store->after_commits_locked([done, result](bool committed) {
                done.complete(committed ? Error::none : Error::not_stored, result);
            });
            return;
        }
        seen = stored;
    }
    complete_after_commits(done, Error::aborted, DataSnapshot(last_key(path), stored));
}

void EmbeddedClient::complete_after_commits(const Promise<DataSnapshot>& done, Error error, DataSnapshot result)
{
    m_store->after_commits_locked([done, error, result = std::move(result)](bool) { done.complete(error, result); });
}

void EmbeddedClient::get_connected(Promise<DataSnapshot> done)
{
    std::lock_guard<std::mutex> lock(m_store->m_mutex);
    done.complete(Error::none, DataSnapshot("connected", Value(connected_locked())));
}

void EmbeddedClient::add_value_listener(const std::string& path, std::shared_ptr<ValueListener> listener)
{
    auto registration = std::make_shared<Registration>();
    registration->path = path;
    split_path(path, registration->segments);
    registration->value_listener = std::move(listener);
    std::lock_guard<std::mutex> lock(m_store->m_mutex);
    m_listeners.push_back(registration);
    if (path == connected_path) {
        auto removed = registration->removed;
        auto target = registration->value_listener;
        const bool now = connected_locked();
        vx::post_to_main_thread([removed, target, now] {
            if (!*removed)
                target->OnValueChanged(DataSnapshot("connected", Value(now)));
        });
    } else if (connected_locked()) {
        deliver_to(*registration);
    }
}

void EmbeddedClient::add_child_listener(const std::string& path, std::shared_ptr<ChildListener> listener)
{
    auto registration = std::make_shared<Registration>();
    registration->path = path;
    split_path(path, registration->segments);
    registration->child_listener = std::move(listener);
    std::lock_guard<std::mutex> lock(m_store->m_mutex);
    m_listeners.push_back(registration);
    if (connected_locked())
        deliver_to(*registration);
}

void EmbeddedClient::remove_value_listeners(const std::string& path, const ValueListener* listener)
{
    remove_listeners(path, listener, false);
}

void EmbeddedClient::remove_child_listeners(const std::string& path, const ChildListener* listener)
{
    remove_listeners(path, listener, true);
}

void EmbeddedClient::remove_listeners(const std::string& path, const void* listener, bool child_kind)
{
    std::lock_guard<std::mutex> lock(m_store->m_mutex);
    auto matches = [&](const std::shared_ptr<Registration>& r) {
        const void* target = child_kind ? static_cast<const void*>(r->child_listener.get())
                                        : static_cast<const void*>(r->value_listener.get());
        return r->path == path && target != nullptr && (listener == nullptr || target == listener);
    };
    for (auto& registration : m_listeners)
        if (matches(registration))
            *registration->removed = true;
    m_listeners.erase(std::remove_if(m_listeners.begin(), m_listeners.end(), matches), m_listeners.end());
}

void EmbeddedClient::set_connection_locked(bool online, bool link_up)
{
    const bool was = connected_locked();
    m_online = online;
    m_link_up = link_up;
    const bool now = connected_locked();
    if (was == now)
        return;
    post_connected_locked();
    if (!now)
        return;
    // Back online: what waited runs in order, then every listener catches up with the tree.
    while (!m_held.empty() && connected_locked()) {
        Held held = std::move(m_held.front());
        m_held.pop_front();
        held.run();
    }
    for (auto& registration : m_listeners)
        if (registration->path != connected_path)
            deliver_to(*registration);
}

void EmbeddedClient::post_connected_locked()
{
    const bool now = connected_locked();
    for (auto& registration : m_listeners) {
        if (registration->path != connected_path)
            continue;
        auto removed = registration->removed;
        auto target = registration->value_listener;
        vx::post_to_main_thread([removed, target, now] {
            if (!*removed)
                target->OnValueChanged(DataSnapshot("connected", Value(now)));
        });
    }
}

void EmbeddedClient::deliver_locked(const Writes& writes)
{
    if (!connected_locked())
        return;
    for (auto& registration : m_listeners)
        if (registration->path != connected_path && touches(registration->segments, writes))
            deliver_to(*registration);
}

void EmbeddedClient::deliver_to(Registration& registration)
{
    Value now = m_store->m_root.at(registration.segments);
    post_listener_events({registration.value_listener, registration.child_listener, registration.removed},
                         last_key(registration.segments), registration.last, now, !registration.delivered);
    registration.last = std::move(now);
    registration.delivered = true;
}

void EmbeddedClient::expire_held_locked(Clock::time_point now)
{
    for (auto it = m_held.begin(); it != m_held.end();) {
        if (it->deadline && *it->deadline <= now) {
            it->fail(Error::timeout);
            it = m_held.erase(it);
        } else {
            ++it;
        }
    }
}

std::optional<EmbeddedClient::Clock::time_point> EmbeddedClient::next_deadline_locked() const
{
    std::optional<Clock::time_point> next;
    for (const auto& held : m_held)
        if (held.deadline && (!next || *held.deadline < *next))
            next = held.deadline;
    return next;
}

// ---- sign-in ----

bool is_user_id(const std::string& text)
{
    return text.size() == 28 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
           });
}

std::string make_user_id()
{
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::mutex mutex;
    static std::mt19937_64 random{std::random_device{}()};
    std::lock_guard<std::mutex> lock(mutex);
    std::string uid(28, 'A');
    for (char& c : uid)
        c = alphabet[random() % 62];
    return uid;
}

EmbeddedAuth::EmbeddedAuth(std::string user_file) : m_user_file(std::move(user_file))
{
    if (m_user_file.empty())
        return;
    remove_write_leftovers(m_user_file);
    const FileState state = file_state(m_user_file);
    std::string kept;
    if (state == FileState::missing)
        return;
    if (state == FileState::unreadable) {
        // The id may be whole behind the refusal: it is never written over.
        m_unreadable = true;
        report_file_problem(FileProblem::user_unreadable, m_user_file,
                            "database: the player id in " + m_user_file + " cannot be read; it is left as it is");
        return;
    }
    if (state == FileState::readable && vx::read_file(m_user_file, kept, 4096) && is_user_id(kept)) {
        m_user = User{kept, ""};
        return;
    }
    const std::string aside = set_aside_file(m_user_file);
    m_unreadable = aside.empty();
    report_file_problem(FileProblem::user_set_aside, aside,
                        "database: the player id in " + m_user_file + " is damaged; " +
                            (aside.empty() ? "it could not be set aside, so no new one is made"
                                           : "set aside as " + aside + ", a new one is made"));
}

bool EmbeddedAuth::user_file_unreadable() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_unreadable;
}

Future<void> EmbeddedAuth::sign_in_anonymously()
{
    Promise<void> promise;
    Error error = Error::none;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_unreadable)
            error = Error::refused;
        else if (!m_user) {
            User user{make_user_id(), ""};
            if (!m_user_file.empty())
                vx::write_file(m_user_file, user.uid);
            m_user = std::move(user);
        }
    }
    promise.complete(error);
    return promise.future();
}

std::optional<User> EmbeddedAuth::current_user() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_user;
}

} // namespace vx::db
