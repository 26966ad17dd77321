#pragma once
// One client of the embedded store. Its state is guarded by the store's lock.
#include "platform/backend/db_backend.h"

#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vx::db {

class EmbeddedStore;

class EmbeddedClient : public Database, public ClientHooks {
public:
    explicit EmbeddedClient(std::shared_ptr<EmbeddedStore> store);
    ~EmbeddedClient() override;

    void go_online() override;
    void go_offline() override;
    bool connected() const override;
    void set_log_level(int level) override;
    void set_persistence_enabled(bool enabled) override;
    void set_timeout_ms(std::int64_t timeout_ms) override;

    void set_link_up(bool up) override;
    void fail_next_operations(int count, Error error) override;
    void stale_next_transaction(Value stale) override;

protected:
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

private:
    friend class EmbeddedStore;
    using Clock = std::chrono::steady_clock;

    struct Registration {
        std::string path;
        std::vector<std::string> segments;
        std::shared_ptr<ValueListener> value_listener;
        std::shared_ptr<ChildListener> child_listener;
        Value last;
        bool delivered = false;
        std::shared_ptr<std::atomic<bool>> removed = std::make_shared<std::atomic<bool>>(false);
    };

    // An operation issued while disconnected: run at reconnection, or failed at its deadline.
    struct Held {
        std::function<void()> run;
        std::optional<Clock::time_point> deadline;
        std::function<void(Error)> fail;
    };

    // Under the store's lock.
    bool connected_locked() const { return m_online && m_link_up; }
    bool take_injected_failure(Error& error);
    void run_or_hold(std::function<void()> run, std::function<void(Error)> fail, bool times_out);
    void set_connection_locked(bool online, bool link_up);
    void deliver_locked(const std::vector<std::pair<std::vector<std::string>, Value>>& writes);
    void deliver_to(Registration& registration);
    void post_connected_locked();
    void expire_held_locked(Clock::time_point now);
    std::optional<Clock::time_point> next_deadline_locked() const;
    void run_transaction_locked(const std::vector<std::string>& path, const TransactionHandler& handler,
                                const Promise<DataSnapshot>& done);
    void remove_listeners(const std::string& path, const void* listener, bool child_kind);
    // Completes `done` in its turn: after the writes handed to the store before it.
    void complete_after_commits(const Promise<DataSnapshot>& done, Error error, DataSnapshot result);

    std::shared_ptr<EmbeddedStore> m_store;
    std::vector<std::shared_ptr<Registration>> m_listeners;
    std::deque<Held> m_held;
    bool m_online = true;
    bool m_link_up = true;
    std::chrono::milliseconds m_timeout{default_timeout_ms};
    int m_fail_count = 0;
    Error m_fail_error = Error::disconnected;
    std::optional<Value> m_stale;
    int m_log_level = 1;
};

// Anonymous sign-in for an embedded client: a user id of 28 characters of [A-Za-z0-9], kept in
// `user_file` when one is given (the process's own user), else only in memory. A damaged file
// is set aside and a new id made at the sign-in; a file that cannot be read is left alone and
// the sign-in refused. Both are reported as file problems.
class EmbeddedAuth : public Auth {
public:
    explicit EmbeddedAuth(std::string user_file = {});
    Future<void> sign_in_anonymously() override;
    std::optional<User> current_user() const override;
    // The kept id exists but cannot be read: no id may be written in its place.
    bool user_file_unreadable() const;

private:
    mutable std::mutex m_mutex;
    std::string m_user_file;
    std::optional<User> m_user;
    bool m_unreadable = false;
};

std::string make_user_id();
bool is_user_id(const std::string& text);

} // namespace vx::db
