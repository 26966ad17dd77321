#pragma once
// One client of the networked store: a command connection and a subscriber connection served
// by one worker thread. Operations go out in the order issued (a transaction holds the ones
// after it until it settles); mutations carry the client id and an operation number, so one
// sent again after a lost reply applies once. Listeners subscribe to their shards' channels,
// start from one read that gives the subtree and the log positions, and on each notification
// (or every second) pull the later commits; each commit gives its own events.
#include "platform/backend/db_backend.h"
#include "platform/backend/db_events.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

struct redisReply;

namespace vx::db::redis {

class AsyncConnection;
struct ShardLog;

struct ServerAddress {
    std::string host = "127.0.0.1";
    int port = 6379;
    std::string user;     // empty: no sign-in to the server
    std::string password; // from a setting or the address; never logged
};

// A signed-in player: the uid the server drew and the token it made for it.
struct Credentials {
    std::string uid;
    std::string token;
};

class RedisClient final : public Database, public ClientHooks {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds ping_interval{1000};
    static constexpr std::chrono::milliseconds ping_timeout{3000};
    static constexpr std::chrono::milliseconds poll_interval{1000};

    explicit RedisClient(ServerAddress address);
    ~RedisClient() override;

    // Waits until the client is connected; false after `timeout`.
    bool wait_connected(std::chrono::milliseconds timeout);
    // Waits until every issued write has its answer; false after `timeout`.
    bool wait_idle(std::chrono::milliseconds timeout);
    // Waits until every operation issued before has its answer (reads and transactions too);
    // false after `timeout`.
    bool wait_answered(std::chrono::milliseconds timeout);
    // Waits until a pull of every listener's shards, sent after this call, has been applied:
    // each listener's events for what the server held then are posted to the main thread.
    // False after `timeout`.
    bool wait_heard(std::chrono::milliseconds timeout);

    void go_online() override;
    void go_offline() override;
    bool connected() const override { return m_connected; }
    void set_log_level(int level) override { m_log_level = level; }
    void set_persistence_enabled(bool) override {}
    void set_timeout_ms(std::int64_t timeout_ms) override { m_timeout_ms = timeout_ms; }

    void set_checked(const std::vector<std::string>& path, Value value, Promise<void> done) override;
    void update_checked(std::vector<std::pair<std::vector<std::string>, Value>> values, Promise<void> done) override;
    void get_checked(const std::vector<std::string>& path, Promise<DataSnapshot> done) override;
    void transaction_checked(const std::vector<std::string>& path, TransactionHandler handler,
                             Promise<DataSnapshot> done) override;
    void get_connected(Promise<DataSnapshot> done) override;

    void add_value_listener(const std::string& path, std::shared_ptr<ValueListener> listener) override;
    void add_child_listener(const std::string& path, std::shared_ptr<ChildListener> listener) override;
    void remove_value_listeners(const std::string& path, const ValueListener* listener) override;
    void remove_child_listeners(const std::string& path, const ChildListener* listener) override;

    void set_link_up(bool up) override;
    void fail_next_operations(int count, Error error) override;
    void stale_next_transaction(Value stale) override;

    // Draws a new player at the server; `done` runs on the worker thread with the credentials
    // (nothing when the server refused or the client went away). Operations issued after it
    // wait for it.
    void sign_in(std::function<void(std::optional<Credentials>)> done);
    // The credentials every mutation carries from now on (none: the open tree).
    void set_credentials(Credentials credentials);
    // Runs on the worker thread when the server refused the token of a mutation; the client
    // has dropped its credentials.
    void set_token_refused_handler(std::function<void()> handler);

    // Test faults of the networked store: the reply of the next mutation is dropped and the
    // connection cut, as when a reply is lost; the subscriber connection reads nothing for
    // `hold` (notifications wait in the socket).
    void lose_next_reply();
    void hold_subscriber(std::chrono::milliseconds hold);

private:
    struct Op;
    struct Watch;
    struct Registration {
        std::string path;
        ListenerTarget target;
        bool delivered = false;
    };

    // Runs `task` on the worker thread.
    void post(std::function<void()> task);
    void run();
    void run_once();
    bool take_injected_failure(Error& error);
    void token_refused();

    // Connections.
    bool link_allowed() const { return m_online && m_link_up; }
    void connect_now();
    void on_connection_lost();
    void tear_down();
    void set_connected(bool connected);
    void check_ping(Clock::time_point now);

    // The operation queue.
    void enqueue(std::shared_ptr<Op> op);
    void send_ready();
    void on_op_reply(const std::shared_ptr<Op>& op, redisReply* reply);
    void expire_ops(Clock::time_point now);
    std::shared_ptr<Op> write_op(std::vector<std::pair<std::string, Value>> targets, Promise<void> done);
    std::shared_ptr<Op> read_op(const std::string& base, const std::optional<std::string>& shard,
                                Promise<DataSnapshot> done);
    std::shared_ptr<Op> transaction_op(const std::vector<std::string>& path, TransactionHandler handler,
                                       Promise<DataSnapshot> done);

    // Listeners.
    void register_listener(std::shared_ptr<Registration> registration);
    void attach(std::shared_ptr<Registration> registration);
    void detach(const std::string& path, const void* listener, bool child_kind);
    void start_watch(Watch& watch);
    void request_pull(const std::string& shard);
    void send_pull();
    void request_pull_all();
    void apply_logs(const std::vector<ShardLog>& logs);
    void apply_commit(Watch& watch, const std::string& shard, std::int64_t number, const Value& tree);
    void deliver_fresh(Watch& watch);
    bool watch_covers(const Watch& watch, const std::string& shard) const;
    void unsubscribe_channel(const std::string& channel);
    void on_message(redisReply* reply);
    void post_connected_event(const Registration& registration) const;

    const ServerAddress m_address;
    const std::string m_client_id;

    // Shared with the calling threads.
    std::mutex m_inbox_mutex;
    std::vector<std::function<void()>> m_inbox;
    int m_wake_fd = -1;
    std::atomic<bool> m_stopping{false};
    std::atomic<bool> m_connected{false};
    std::atomic<int> m_log_level{1};
    std::atomic<std::int64_t> m_timeout_ms{default_timeout_ms};
    std::mutex m_hook_mutex;
    int m_fail_count = 0;
    Error m_fail_error = Error::disconnected;
    std::condition_variable m_state_changed;
    std::mutex m_state_mutex;
    std::size_t m_pending_writes = 0; // guarded by m_state_mutex
    std::uint64_t m_last_pull_applied = 0; // the number of the last pull applied; guarded by m_state_mutex
    std::mutex m_registry_mutex;
    std::vector<std::shared_ptr<Registration>> m_registry; // every live registration

    // The worker's own.
    std::unique_ptr<AsyncConnection> m_command;
    std::unique_ptr<AsyncConnection> m_subscriber;
    bool m_online = true;
    bool m_link_up = true;
    bool m_authenticated = false;
    bool m_subscriber_ready = false;
    bool m_lost = false;
    bool m_refusal_logged = false;
    Clock::time_point m_retry_at{};
    Clock::time_point m_connect_started{};
    std::chrono::milliseconds m_backoff{50};
    Clock::time_point m_last_ping_sent{};
    bool m_ping_outstanding = false;
    Clock::time_point m_next_poll{};
    Clock::time_point m_subscriber_held_until{};
    bool m_lose_next_reply = false;
    std::optional<Value> m_stale;
    std::string m_uid;
    std::string m_token;
    std::function<void()> m_on_token_refused;

    std::deque<std::shared_ptr<Op>> m_queue;
    std::vector<std::function<void()>> m_after_send; // replies' work left until the calls they made are sent
    std::size_t m_sent = 0;
    std::uint64_t m_next_op_number = 0;
    bool m_pull_in_flight = false;
    bool m_pull_requested = false;
    std::uint64_t m_pulls_sent = 0;
    std::set<std::string> m_pull_wanted;

    std::map<std::string, std::unique_ptr<Watch>> m_watches;
    std::map<std::string, int> m_channels; // "c:<channel>" / "p:<pattern>" -> watches using it
    std::set<std::string> m_confirmed;     // of those, the ones the server confirmed
    std::vector<std::shared_ptr<Registration>> m_connected_listeners;

    std::thread m_worker;
};

} // namespace vx::db::redis
