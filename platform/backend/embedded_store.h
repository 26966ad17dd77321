#pragma once
// The embedded backend: one tree in the process that every client shares. Operations apply
// when issued, under one lock, in order per client; their events reach every connected
// client's listeners, the writer's own too. A store may be kept in a JSON file: it is saved off
// the main thread, at most every 2 seconds and when the store closes, by writing a temporary
// file and renaming it. A corrupt file is set aside and the store starts empty; a file that
// another process holds is refused.
#include "platform/backend/db_backend.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vx::db {

class EmbeddedClient;

class EmbeddedStore : public std::enable_shared_from_this<EmbeddedStore> {
public:
    static constexpr std::chrono::milliseconds save_interval{2000};

    // A store kept in `file`; null, with the reason in `error`, when another process has it.
    static std::shared_ptr<EmbeddedStore> open_file(const std::string& file, std::string* error = nullptr);
    // A store without a file, starting from `tree`.
    static std::shared_ptr<EmbeddedStore> in_memory(Value tree = {});

    ~EmbeddedStore();
    EmbeddedStore(const EmbeddedStore&) = delete;
    EmbeddedStore& operator=(const EmbeddedStore&) = delete;

    // A new client (connected) with its own in-memory user.
    Client new_client();
    std::shared_ptr<EmbeddedClient> new_embedded_client();

    // Saves now when something changed since the last save (and waits for it).
    void flush();
    // Where a corrupt file was moved at opening; "" when there was none.
    const std::string& set_aside_path() const { return m_set_aside; }

private:
    friend class EmbeddedClient;
    struct Key {};

public:
    EmbeddedStore(Key, std::string file);

private:
    void start_worker();
    void run_worker();
    void save_now(std::unique_lock<std::mutex>& lock);
    void load_file();

    // Writes under the lock and tells every client; the paths are those changed.
    void commit_locked(const std::vector<std::pair<std::vector<std::string>, Value>>& writes);
    void wake_worker() { m_wake.notify_all(); }

    std::mutex m_mutex;
    Value m_root;
    std::vector<EmbeddedClient*> m_clients;

    std::string m_file;
    std::string m_set_aside;
    int m_lock_fd = -1;
    bool m_dirty = false;
    bool m_saving = false;
    bool m_stopping = false;
    std::chrono::steady_clock::time_point m_last_save{};
    std::condition_variable m_wake;
    std::condition_variable m_saved;
    std::thread m_worker;
};

} // namespace vx::db

namespace vx::db {

// The embedded backend over `store`: its own client, and its sign-in kept in `user_file`
// (in memory when empty).
std::unique_ptr<Backend> make_embedded_backend(std::shared_ptr<EmbeddedStore> store, std::string user_file = {});

} // namespace vx::db
