#include "platform/backend/embedded_store.h"

#include "platform/backend/crash_log.h"
#include "platform/backend/db_tree_file.h"
#include "platform/backend/embedded_client.h"
#include "platform/engine/clock.h"
#include "platform/engine/file_utils.h"

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <unistd.h>

namespace vx::db {
namespace {

// Holds an exclusive lock on "<file>.lock" for the store's life; -1 when another process has it.
int lock_store_file(const std::string& file)
{
    const std::string lock_path = file + ".lock";
    const int fd = ::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

std::string folder_of(const std::string& file)
{
    const auto slash = file.rfind('/');
    return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}

} // namespace

EmbeddedStore::EmbeddedStore(Key, std::string file) : m_file(std::move(file)) {}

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
    store->m_lock_fd = fd;
    store->load_file();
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

EmbeddedStore::~EmbeddedStore()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_worker.joinable())
        m_worker.join();
    if (m_lock_fd >= 0)
        ::close(m_lock_fd);
}

void EmbeddedStore::load_file()
{
    std::string text;
    if (!vx::read_file(m_file, text))
        return;
    std::string why;
    if (auto tree = parse_tree_json(text, &why)) {
        m_root = std::move(*tree);
        return;
    }
    // Keep the damaged file for a look, out of the way of the next save.
    m_set_aside = m_file + ".corrupt-" + std::to_string(vx::epoch_ms());
    for (int n = 1; vx::file_exists(m_set_aside); ++n)
        m_set_aside = m_file + ".corrupt-" + std::to_string(vx::epoch_ms()) + "-" + std::to_string(n);
    std::error_code ignored;
    std::filesystem::rename(m_file, m_set_aside, ignored);
    crash_log_line("database: the store file was corrupt (" + why + "); set aside as " + m_set_aside +
                   ", starting empty");
}

void EmbeddedStore::start_worker()
{
    m_last_save = std::chrono::steady_clock::now() - save_interval;
    m_worker = std::thread([this] { run_worker(); });
}

void EmbeddedStore::run_worker()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (true) {
        const auto now = std::chrono::steady_clock::now();
        for (EmbeddedClient* client : m_clients)
            client->expire_held_locked(now);
        const auto save_due = m_last_save + save_interval;
        if (m_dirty && !m_saving && (now >= save_due || m_stopping))
            save_now(lock);
        if (m_stopping)
            return;
        auto wake = std::chrono::steady_clock::time_point::max();
        if (m_dirty)
            wake = save_due;
        for (const EmbeddedClient* client : m_clients)
            if (auto deadline = client->next_deadline_locked())
                wake = std::min(wake, *deadline);
        if (wake == std::chrono::steady_clock::time_point::max())
            m_wake.wait(lock);
        else
            m_wake.wait_until(lock, wake);
    }
}

void EmbeddedStore::save_now(std::unique_lock<std::mutex>& lock)
{
    // The snapshot shares the tree's nodes, so the text is made without the lock.
    const Value snapshot = m_root;
    m_dirty = false;
    m_saving = true;
    lock.unlock();
    const bool ok = vx::write_file(m_file, tree_to_json(snapshot));
    lock.lock();
    m_saving = false;
    m_last_save = std::chrono::steady_clock::now();
    if (!ok) {
        m_dirty = true;
        crash_log_line("database: the store file could not be written: " + m_file);
    }
    m_saved.notify_all();
}

void EmbeddedStore::flush()
{
    if (m_file.empty())
        return;
    std::unique_lock<std::mutex> lock(m_mutex);
    m_saved.wait(lock, [this] { return !m_saving; });
    if (m_dirty)
        save_now(lock);
}

Client EmbeddedStore::new_client()
{
    auto client = new_embedded_client();
    return Client{client, std::make_shared<EmbeddedAuth>(), client};
}

std::shared_ptr<EmbeddedClient> EmbeddedStore::new_embedded_client()
{
    return std::make_shared<EmbeddedClient>(shared_from_this());
}

void EmbeddedStore::commit_locked(const std::vector<std::pair<std::vector<std::string>, Value>>& writes)
{
    for (const auto& [path, value] : writes)
        m_root.assign(path, value);
    if (!m_file.empty()) {
        m_dirty = true;
        m_wake.notify_all();
    }
    for (EmbeddedClient* client : m_clients)
        client->deliver_locked(writes);
}

} // namespace vx::db

namespace vx::db {
namespace {

class EmbeddedBackend : public Backend {
public:
    EmbeddedBackend(std::shared_ptr<EmbeddedStore> store, std::string user_file)
        : m_store(std::move(store)), m_client(m_store->new_embedded_client()), m_auth(std::move(user_file))
    {
    }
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
