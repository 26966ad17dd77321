#pragma once
// The embedded backend: one tree in the process that every client shares. Operations apply
// to the tree in memory when issued, under one lock, in order per client; their events reach
// every connected client's listeners, the writer's own too. A store kept in a database file
// (see sqlite_tree.h) loads the tree at opening and hands each write to its worker, which
// commits the writes in order; a write completes once it is committed, and every completion
// (reads too) comes in the order the operations were issued. A file that cannot be used is set
// aside and the store starts empty; a store that another process holds is refused. A
// "tree.json" beside the database (the store's former file) is imported once and renamed
// "tree.json.imported".
#include "platform/backend/db_backend.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vx::db {

class EmbeddedClient;
class SqliteTree;

class EmbeddedStore : public std::enable_shared_from_this<EmbeddedStore> {
public:
    // After a failed commit the worker tries again this much later.
    static constexpr std::chrono::milliseconds retry_interval{2000};
    static constexpr const char* import_name = "tree.json";

    // A store kept in the database `file`; null, with the reason in `error`, when another
    // process has it or no database can be made there.
    static std::shared_ptr<EmbeddedStore> open_file(const std::string& file, std::string* error = nullptr);
    // A store without a file, starting from `tree`.
    static std::shared_ptr<EmbeddedStore> in_memory(Value tree = {});

    ~EmbeddedStore();
    EmbeddedStore(const EmbeddedStore&) = delete;
    EmbeddedStore& operator=(const EmbeddedStore&) = delete;

    // A new client (connected) with its own in-memory user.
    Client new_client();
    std::shared_ptr<EmbeddedClient> new_embedded_client();

    // Waits until every write handed over so far is committed (or has failed).
    void flush();
    // Where an unusable database file was moved at opening; "" when there was none.
    const std::string& set_aside_path() const { return m_set_aside; }

private:
    friend class EmbeddedClient;
    struct Key {};

public:
    EmbeddedStore(Key, std::string file);

private:
    using Writes = std::vector<std::pair<std::vector<std::string>, Value>>;
    // Writes to commit (none for a read), then what completes the operation: told whether the
    // transaction its writes (or those before it) went in was committed.
    struct Pending {
        Writes writes;
        std::function<void(bool committed)> done;
    };

    bool open_database(std::string* error);
    void import_tree_json();
    void start_worker();
    void run_worker();
    void commit_pending(std::unique_lock<std::mutex>& lock);

    // Under the lock: writes into the tree, tells every client, and hands the writes to the
    // worker; `done` runs once they are committed (at once without a file).
    void commit_locked(const Writes& writes, std::function<void(Error)> done);
    // Under the lock: `done` runs once everything handed over before is committed (or failed).
    void after_commits_locked(std::function<void(bool committed)> done);
    void wake_worker() { m_wake.notify_all(); }

    std::mutex m_mutex;
    Value m_root;
    std::vector<EmbeddedClient*> m_clients;

    std::string m_file;
    std::string m_set_aside;
    std::unique_ptr<SqliteTree> m_tree;
    int m_lock_fd = -1;
    std::deque<Pending> m_pending;
    bool m_committing = false;
    bool m_failing = false;
    bool m_stopping = false;
    std::chrono::steady_clock::time_point m_retry_at{};
    std::condition_variable m_wake;
    std::condition_variable m_committed;
    std::thread m_worker;
};

} // namespace vx::db

namespace vx::db {

// The embedded backend over `store`: its own client, and its sign-in kept in `user_file`
// (in memory when empty).
std::unique_ptr<Backend> make_embedded_backend(std::shared_ptr<EmbeddedStore> store, std::string user_file = {});

} // namespace vx::db
