/*
 * Loads one tree into memory at opening, serves it from there, and lets a worker thread commit the
 * changes to a database file. A write changes the tree and reaches the clients' listeners under
 * m_mutex, then waits in m_pending; the worker takes the whole queue, commits it as one
 * transaction with the mutex released, and completes the operations in queue order. Opening runs
 * in a fixed order: lock the file, load the tree, import a JSON tree, start the worker. A store
 * without a file has no SqliteTree, so its writes complete at once. The backend class at the end
 * joins such a store to one client and one sign-in.
 */
#include "platform/backend/embedded_store.h"

#include "platform/backend/crash_log.h"
#include "platform/backend/db_tree_file.h"
#include "platform/backend/embedded_client.h"
#include "platform/backend/sqlite_tree.h"
#include "platform/engine/clock.h"
#include "platform/engine/file_problems.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/kept_files.h"

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <sys/file.h>
#include <unistd.h>

namespace vx::db {
namespace {

// Holds an exclusive lock on "<file>.lock" for the store's life; -1 when another process has it.
int lock_store_file(const std::string& file)
{
    // The lock is on a file of its own, so it still holds while the database file is moved aside
    // and made anew.
    const std::string lock_path = file + ".lock";
    // Without O_CLOEXEC a program started by this process would inherit the descriptor and keep
    // the lock after the store is gone.
    const int fd = ::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return -1;
    // LOCK_NB makes a held lock fail at once instead of blocking the opening. The lock belongs to
    // this open descriptor, so a second opening of the same store within this process is refused
    // too.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Keeps the trailing slash, so a file name can be appended directly: "data/store.db" gives
// "data/", and "store.db" gives "", the current folder.
std::string folder_of(const std::string& file)
{
    const auto slash = file.rfind('/');
    return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}

} // namespace

// make_shared needs a public constructor; the private Key type marks this one as meant for
// open_file and in_memory. The object is not ready for use until one of them has filled the tree
// and started the worker.
EmbeddedStore::EmbeddedStore(Key, std::string file) : m_file(std::move(file)) {}

// Returns null when the lock cannot be had or no database can be opened; the reason goes to the
// crash log in both cases, and to `error` when one is given.
std::shared_ptr<EmbeddedStore> EmbeddedStore::open_file(const std::string& file, std::string* error)
{
    const std::string folder = folder_of(file);
    if (!folder.empty())
        vx::create_folder(folder);
    const int fd = lock_store_file(file);
    if (fd < 0) {
        const std::string why = "database: the store " + file + " is in use by another process (or cannot be locked)";
        crash_log_line(why);
        if (error != nullptr)
            *error = why;
        return nullptr;
    }
    auto store = std::make_shared<EmbeddedStore>(Key{}, file);
    // From here the destructor closes the descriptor, so the failure return below gives up the
    // lock as well.
    store->m_lock_fd = fd;
    std::string why;
    if (!store->open_database(&why)) {
        crash_log_line(why);
        if (error != nullptr)
            *error = why;
        return nullptr;
    }
    // The import must follow the load, since it only fills an empty tree, and must precede the
    // worker, since it uses m_root, m_tree and m_pending without the mutex.
    store->import_tree_json();
    store->start_worker();
    return store;
}

std::shared_ptr<EmbeddedStore> EmbeddedStore::in_memory(Value tree)
{
    auto store = std::make_shared<EmbeddedStore>(Key{}, std::string());
    store->m_root = std::move(tree);
    store->start_worker();
    return store;
}

// Queued writes get one last commit attempt: m_stopping makes the worker ignore the retry time,
// and it returns once the queue is empty. The mutex is released before the join because the worker
// needs it to finish.
EmbeddedStore::~EmbeddedStore()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_worker.joinable())
        m_worker.join();
    // The database is closed while the lock is still held, so another process cannot open the file
    // before this one is done with it.
    m_tree.reset();
    if (m_lock_fd >= 0)
        ::close(m_lock_fd);
}

// Fills m_root and m_tree from the file, or moves an unusable file away and starts a new database
// with m_root left null. False means that m_tree is null and the store cannot be used.
bool EmbeddedStore::open_database(std::string* error)
{
    // This text stands when the file is neither missing nor readable, as SqliteTree is then not
    // tried; otherwise open or load may replace it with its own reason.
    std::string why = "not a readable file";
    const FileState state = file_state(m_file);
    if (state == FileState::missing || state == FileState::readable) {
        if (auto tree = SqliteTree::open(m_file, &why)) {
            // m_tree is set only after a full load. If the load fails, the local `tree` is
            // destroyed at the end of this block, before the file is moved.
            if (auto loaded = tree->load(&why)) {
                m_root = std::move(*loaded);
                m_tree = std::move(tree);
                return true;
            }
        }
    }
    // Keep what could not be used for a look, its log of recent commits beside it.
    m_set_aside = set_aside_file(m_file);
    // An empty path means that nothing was moved. No new database is then opened at that place,
    // and the opening fails instead.
    if (!m_set_aside.empty()) {
        std::error_code ignored;
        // SQLite finds the log by the database's name, so it is renamed to match the moved file.
        // The "-shm" file is only an index of that log, which SQLite can rebuild. Either may be
        // absent, hence the ignored errors.
        std::filesystem::rename(m_file + "-wal", m_set_aside + "-wal", ignored);
        std::filesystem::remove(m_file + "-shm", ignored);
        report_file_problem(FileProblem::store_set_aside, m_set_aside,
                            "database: the store file could not be read (" + why + "); set aside as " + m_set_aside +
                                ", starting empty");
        m_tree = SqliteTree::open(m_file, &why);
    }
    if (!m_tree && error != nullptr)
        *error = "database: no store can be kept in " + m_file + " (" + why + ")";
    return m_tree != nullptr;
}

void EmbeddedStore::import_tree_json()
{
    const std::string json = folder_of(m_file) + import_name;
    remove_write_leftovers(json);
    const FileState state = file_state(json);
    if (state == FileState::missing)
        return;
    // The stored tree wins over the JSON file, which stays where it is. This also covers a stop
    // between the commit and the rename below: the next opening finds the tree stored and does not
    // import it twice.
    if (!m_root.is_null()) {
        crash_log_line("database: " + json + " was not imported: the store already holds a tree");
        return;
    }
    std::string why = "not a readable file";
    std::optional<Value> tree;
    if (state == FileState::readable)
        tree = read_tree_json_file(json, &why);
    if (!tree) {
        const std::string aside = set_aside_file(json);
        report_file_problem(FileProblem::store_set_aside, aside,
                            "database: " + json + " could not be imported (" + why + "); set aside as " + aside);
        return;
    }
    m_root = std::move(*tree);
    // The empty path is the root, so this single write replaces the whole stored tree. The file is
    // renamed only after the commit, so that the data is always in at least one of the two.
    if (!m_tree->write({{{}, m_root}}, &why)) {
        // The tree is served from memory and its commit tried again with the next ones; the
        // file stays until then.
        m_pending.push_back({{{{}, m_root}}, nullptr});
        // m_retry_at still has its initial value, so the worker tries again on its first pass.
        // With m_failing already set, a second failure is not reported again, and a success is
        // logged as a recovery.
        m_failing = true;
        report_file_problem(FileProblem::store_not_committed, m_file,
                            "database: the import of " + json + " could not be committed (" + why + ")");
        return;
    }
    std::string imported = json + ".imported";
    // A rename would replace an earlier imported file, so a taken name gets the time in
    // milliseconds, as in "tree.json.imported-1700000000000".
    if (file_state(imported) != FileState::missing)
        imported += "-" + std::to_string(vx::epoch_ms());
    std::error_code ignored;
    std::filesystem::rename(json, imported, ignored);
}

void EmbeddedStore::start_worker()
{
    m_worker = std::thread([this] { run_worker(); });
}

// Each pass fails the overdue held operations, commits what is due, and otherwise sleeps until the
// next moment something can be due. The mutex is held throughout, except while sleeping and during
// the commit itself.
void EmbeddedStore::run_worker()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (true) {
        const auto now = std::chrono::steady_clock::now();
        for (EmbeddedClient* client : m_clients)
            client->expire_held_locked(now);
        // After a failure the whole queue waits for m_retry_at, newer writes included, so a later
        // write cannot be committed before an earlier one. Stopping overrides the wait.
        if (!m_pending.empty() && (!m_failing || now >= m_retry_at || m_stopping)) {
            commit_pending(lock);
            // The mutex was released during the commit, so the time, the clients and the queue are
            // all looked at afresh.
            continue;
        }
        if (m_stopping)
            return;
        // The maximum stands for "nothing is timed". For example, with a retry due at 12 s and a
        // held operation expiring at 11 s, the worker wakes at 11 s, fails that operation, and
        // then sleeps until 12 s.
        auto wake = std::chrono::steady_clock::time_point::max();
        if (!m_pending.empty())
            wake = m_retry_at;
        for (const EmbeddedClient* client : m_clients)
            if (auto deadline = client->next_deadline_locked())
                wake = std::min(wake, *deadline);
        if (wake == std::chrono::steady_clock::time_point::max())
            m_wake.wait(lock);
        else
            m_wake.wait_until(lock, wake);
    }
}

// Expects `lock` to be held and returns with it held. Operations issued during the commit go into
// the emptied m_pending and wait for the next batch.
void EmbeddedStore::commit_pending(std::unique_lock<std::mutex>& lock)
{
    std::deque<Pending> batch;
    batch.swap(m_pending);
    Writes writes;
    // Writes are joined in queue order, so for two writes to one path the later one is applied
    // last.
    for (const Pending& pending : batch)
        writes.insert(writes.end(), pending.writes.begin(), pending.writes.end());
    // Everything waiting goes in one transaction, committed without the lock.
    m_committing = true;
    lock.unlock();
    std::string why;
    // A batch of reads alone has no writes and counts as committed without a transaction.
    const bool ok = writes.empty() || m_tree->write(writes, &why);
    lock.lock();
    m_committing = false;
    if (!ok && !m_failing)
        report_file_problem(FileProblem::store_not_committed, m_file,
                            "database: a commit failed (" + why + "); the writes are kept and tried again");
    if (ok && m_failing)
        crash_log_line("database: commits succeed again");
    m_failing = !ok;
    // Completions run with the mutex held, in the order in which the operations were queued, and
    // entries put back after a failure have none left to call.
    for (Pending& pending : batch)
        if (pending.done)
            pending.done(ok);
    // When stopping, a failed batch is dropped rather than queued again; otherwise the worker
    // would never find the queue empty and the destructor's join would not return.
    if (!ok && !m_stopping) {
        // The failed writes go again first, their operations already told of the failure.
        m_retry_at = std::chrono::steady_clock::now() + retry_interval;
        // Going backwards with push_front keeps the order: for a failed batch A, B with C queued
        // meanwhile, B and then A go to the front, giving A, B, C. Entries without writes are
        // finished and are not put back.
        for (auto it = batch.rbegin(); it != batch.rend(); ++it)
            if (!it->writes.empty())
                m_pending.push_front({std::move(it->writes), nullptr});
    }
    m_committed.notify_all();
}

void EmbeddedStore::flush()
{
    if (!m_tree)
        return;
    std::unique_lock<std::mutex> lock(m_mutex);
    m_wake.notify_all();
    // A failing store ends the wait as well, so a caller is not held up until the disk recovers;
    // the failed writes then remain queued for the retry.
    m_committed.wait(lock, [this] { return (m_pending.empty() && !m_committing) || m_failing; });
}

Client EmbeddedStore::new_client()
{
    auto client = new_embedded_client();
    // The same object serves as the client's database and as its hooks. The sign-in gets no file
    // name, so its user id lives only in memory.
    return Client{client, std::make_shared<EmbeddedAuth>(), client};
}

std::shared_ptr<EmbeddedClient> EmbeddedStore::new_embedded_client()
{
    // The client shares ownership of the store, which keeps the store alive as long as any client
    // exists. shared_from_this requires a store already held by a shared_ptr, as both factories
    // return it.
    return std::make_shared<EmbeddedClient>(shared_from_this());
}

// The tree and the listeners see the writes before they are on disk, and a failed commit does not
// undo them: `done` then receives not_stored while the values stay in memory and their commit is
// tried again.
void EmbeddedStore::commit_locked(const Writes& writes, std::function<void(Error)> done)
{
    for (const auto& [path, value] : writes)
        m_root.assign(path, value);
    for (EmbeddedClient* client : m_clients)
        client->deliver_locked(writes);
    // Without a file `done` runs inside this call, with the store's lock held.
    if (!m_tree) {
        if (done)
            done(Error::none);
        return;
    }
    std::function<void(bool)> committed;
    if (done)
        committed = [done = std::move(done)](bool ok) { done(ok ? Error::none : Error::not_stored); };
    m_pending.push_back({writes, std::move(committed)});
    m_wake.notify_all();
}

// Keeps a read from completing before the writes issued ahead of it. With work still open it
// queues an entry without writes, whose `done` is told the outcome of the batch it goes in.
void EmbeddedStore::after_commits_locked(std::function<void(bool committed)> done)
{
    if (m_pending.empty() && !m_committing) {
        done(true);
        return;
    }
    m_pending.push_back({{}, std::move(done)});
    m_wake.notify_all();
}

} // namespace vx::db

namespace vx::db {
namespace {

class EmbeddedBackend : public Backend {
public:
    // m_store is declared before m_client and so is initialized first; the client must be made
    // from the member, as the parameter has been moved from by then.
    EmbeddedBackend(std::shared_ptr<EmbeddedStore> store, std::string user_file)
        : m_store(std::move(store)), m_client(m_store->new_embedded_client()), m_auth(std::move(user_file))
    {
    }
    // Drops this backend's hold on its client first and then waits for the queued writes to be
    // committed or to fail, since the store itself may live on with other owners.
    ~EmbeddedBackend() override
    {
        m_client.reset();
        m_store->flush();
    }

    Database& database() override { return *m_client; }
    Auth& auth() override { return m_auth; }
    Client new_client() override { return m_store->new_client(); }
    void flush() override { m_store->flush(); }

private:
    std::shared_ptr<EmbeddedStore> m_store;
    std::shared_ptr<EmbeddedClient> m_client;
    EmbeddedAuth m_auth;
};

} // namespace

std::unique_ptr<Backend> make_embedded_backend(std::shared_ptr<EmbeddedStore> store, std::string user_file)
{
    return std::make_unique<EmbeddedBackend>(std::move(store), std::move(user_file));
}

} // namespace vx::db
