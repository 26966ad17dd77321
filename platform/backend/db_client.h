#pragma once
// The realtime database client as the game sees it, whatever backend serves it: references by
// path, writes, one-time reads, listeners and transactions, the connection, and anonymous
// sign-in. Every listener event and completion runs on the main thread at the start of a frame,
// in commit order, never inside the tick; a removed listener gets nothing more.
// Backends implement `Database` and `Auth`; callers use only these types.
#include "platform/backend/db_future.h"
#include "platform/backend/db_snapshot.h"
#include "platform/backend/db_value.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vx::db {

class ValueListener {
public:
    virtual ~ValueListener() = default;
    // With the current value on attach, then after every change of it.
    virtual void OnValueChanged(const DataSnapshot& snapshot) = 0;
    virtual void OnCancelled(Error error) { (void)error; }
};

// Events for the direct children of the listened path: Added for every existing child in key
// order on attach, then Added, Changed and Removed as they happen. This tree has no ordering
// queries, so Moved never comes.
class ChildListener {
public:
    virtual ~ChildListener() = default;
    virtual void OnChildAdded(const DataSnapshot& child) = 0;
    virtual void OnChildChanged(const DataSnapshot& child) = 0;
    virtual void OnChildMoved(const DataSnapshot& child) { (void)child; }
    virtual void OnChildRemoved(const DataSnapshot& child) = 0;
    virtual void OnCancelled(Error error) { (void)error; }
};

enum class TransactionResult { success, abort };

// Gets the node's current value (null when absent) and changes it in place. It may run more
// than once, on another thread, so it must touch only what it captured.
using TransactionHandler = std::function<TransactionResult(Value& value)>;

class Database;

class Reference {
public:
    Reference() = default;

    // A path that breaks the key rules gives a reference whose every operation is refused.
    bool is_valid() const { return m_database != nullptr && m_valid; }
    const std::string& path() const { return m_path; }
    // The last key of the path ("" for the root).
    std::string key() const;

    Reference child(std::string_view relative_path) const;
    // A reference under a new key of 20 characters of "-0-9A-Z_a-z" that sorts after every
    // key made before it in this process. Nothing is written.
    Reference push_child() const;

    Future<void> set_value(Value value) const;
    // Removing an absent node does nothing; maps left empty vanish.
    Future<void> remove_value() const;
    // Writes every (relative path, value) pair at once, or nothing when one breaks a rule.
    Future<void> update_children(const std::vector<std::pair<std::string, Value>>& values) const;
    Future<DataSnapshot> get_value() const;
    Future<DataSnapshot> run_transaction(TransactionHandler handler) const;

    void add_value_listener(std::shared_ptr<ValueListener> listener) const;
    void add_child_listener(std::shared_ptr<ChildListener> listener) const;
    void remove_value_listener(const std::shared_ptr<ValueListener>& listener) const;
    void remove_child_listener(const std::shared_ptr<ChildListener>& listener) const;
    // This client's listeners of this path; other paths and other clients keep theirs.
    void remove_all_value_listeners() const;
    void remove_all_child_listeners() const;

private:
    friend class Database;
    Reference(Database* database, std::string path, bool valid)
        : m_database(database), m_path(std::move(path)), m_valid(valid)
    {
    }

    Database* m_database = nullptr;
    std::string m_path;
    bool m_valid = false;
};

// One client of the tree: a simulated device. Operations of one client apply in the order
// issued. While disconnected, writes wait and apply in order on reconnection; reads and
// transactions fail with Error::timeout after the time-out unless the client reconnects first.
class Database {
public:
    static constexpr std::int64_t default_timeout_ms = 10000;

    virtual ~Database() = default;

    // "" is the root; ".info/connected" is the client's connection state (a bool).
    Reference get_reference(std::string_view path = {});

    virtual void go_online() = 0;
    virtual void go_offline() = 0;
    virtual bool connected() const = 0;
    // 0 is the most detailed; no level logs a user id or a token.
    virtual void set_log_level(int level) = 0;
    // Accepted for parity; the client keeps no offline cache either way.
    virtual void set_persistence_enabled(bool enabled) = 0;
    virtual void set_timeout_ms(std::int64_t timeout_ms) = 0;

protected:
    friend class Reference;

    // The backend's operations, reached only through references, so paths and values arrive
    // checked against the rules.
    virtual void set_checked(const std::vector<std::string>& path, Value value, Promise<void> done) = 0;
    virtual void update_checked(std::vector<std::pair<std::vector<std::string>, Value>> values, Promise<void> done) = 0;
    virtual void get_checked(const std::vector<std::string>& path, Promise<DataSnapshot> done) = 0;
    virtual void transaction_checked(const std::vector<std::string>& path, TransactionHandler handler,
                                     Promise<DataSnapshot> done) = 0;
    virtual void get_connected(Promise<DataSnapshot> done) = 0;

    // Listeners by path text ("" root, ".info/connected" for the connection).
    virtual void add_value_listener(const std::string& path, std::shared_ptr<ValueListener> listener) = 0;
    virtual void add_child_listener(const std::string& path, std::shared_ptr<ChildListener> listener) = 0;
    // A null listener removes every listener of that kind at the path.
    virtual void remove_value_listeners(const std::string& path, const ValueListener* listener) = 0;
    virtual void remove_child_listeners(const std::string& path, const ChildListener* listener) = 0;
};

struct User {
    std::string uid; // 28 characters of [A-Za-z0-9]
    std::string display_name;
};

class Auth {
public:
    virtual ~Auth() = default;
    // Completes with the user; a user already signed in is kept. Database operations issued
    // meanwhile wait for it.
    virtual Future<void> sign_in_anonymously() = 0;
    virtual std::optional<User> current_user() const = 0;
};

// A fresh push key (process-wide, strictly increasing).
std::string make_push_key();

} // namespace vx::db
