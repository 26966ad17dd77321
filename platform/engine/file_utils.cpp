/*
 * Carries out the local file calls with POSIX and std::filesystem. Reads go through
 * read_whole_file, which fills a buffer of its own and hands it over only on success; writes go to
 * a temporary file that is renamed into place. The asynchronous calls queue jobs on a single
 * worker thread, which does the synchronous work and then posts the completion to the main thread.
 * The search paths are a separate list under their own mutex, tried in order by
 * full_path_for_asset.
 */
#include "platform/engine/file_utils.h"

#include "platform/engine/main_thread.h"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace vx {
namespace {

std::string with_trailing_slash(std::string folder)
{
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

std::string nonempty_env(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

std::string writable_path_from_environment()
{
    std::string dir = nonempty_env("VELONIX_DATA_DIR");
    if (!dir.empty())
        return with_trailing_slash(dir);
    dir = nonempty_env("XDG_DATA_HOME");
    if (!dir.empty())
        return with_trailing_slash(dir) + "velonix/";
    const std::string home = nonempty_env("HOME");
    // An empty HOME is handled apart, since adding a slash to it would name the root folder.
    return (home.empty() ? std::string("./") : with_trailing_slash(home)) + ".local/share/velonix/";
}

// Reads at most max_bytes of a regular file. The file is opened without blocking, so a pipe left
// under the name cannot hang the caller, and its size is checked before anything is read.
template <typename Bytes>
bool read_whole_file(const std::string& path, Bytes& out, std::size_t max_bytes)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    // The open descriptor is asked, not the path, so the check and the reads concern the same file
    // even if the name is replaced meanwhile.
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && std::uint64_t(info.st_size) <= max_bytes;
    Bytes bytes;
    if (ok)
        bytes.resize(std::size_t(info.st_size));
    std::size_t got = 0;
    // One byte more than the bound is asked for, to see a file that grew past it meanwhile.
    while (ok) {
        // A full buffer grows before the read, since a read of zero bytes would look like the end.
        // A 10-byte file with a bound of 100 is read into 10 bytes, then the buffer grows to 101
        // and the next read returns 0, which ends the loop with success.
        if (got == bytes.size())
            bytes.resize(std::min(max_bytes + 1, got + 65536));
        const ssize_t n = ::read(fd, &bytes[got], bytes.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        got += std::size_t(n);
        ok = got <= max_bytes;
    }
    ::close(fd);
    if (!ok)
        return false;
    bytes.resize(got);
    bytes.shrink_to_fit(); // the room asked for to see a file grow is no longer needed
    out = std::move(bytes);
    return true;
}

bool write_all(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(std::size_t(n));
    }
    return true;
}

// Flushes a folder's entries, so that a rename inside it survives a power failure.
void sync_folder_of(const std::string& path)
{
    const std::string folder = fs::path(path).parent_path().string();
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// One worker thread runs the asynchronous file work in the order it was asked for, so a
// removal followed by a listing never lists the removed file.
class FileWorker {
public:
    FileWorker() : m_thread([this] { run(); }) {}

    // Jobs still queued are run before the thread ends, because run returns only once the queue is
    // empty.
    ~FileWorker()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }

    void add(std::function<void()> job)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_jobs.push_back(std::move(job));
        }
        m_wake.notify_all();
    }

    void wait_idle()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // A running job has already left the queue, so an empty queue alone does not mean that the
        // work is done.
        m_idle.wait(lock, [this] { return m_jobs.empty() && !m_busy; });
    }

private:
    void run()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
            if (m_jobs.empty())
                return; // stopping, and everything queued is done
            std::function<void()> job = std::move(m_jobs.front());
            m_jobs.pop_front();
            m_busy = true;
            // The job runs unlocked, so other threads, or the job itself, can add more work
            // meanwhile.
            lock.unlock();
            job();
            lock.lock();
            m_busy = false;
            m_idle.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<std::function<void()>> m_jobs;
    bool m_busy = false;
    bool m_stopping = false;
    // Declared last: members are built in this order, and run uses the mutex, conditions, queue
    // and flags as soon as the thread starts.
    std::thread m_thread;
};

FileWorker& file_worker()
{
    // The main-thread queue must outlive the worker, whose last jobs still post to it:
    // touching it first makes it be destroyed after the worker.
    (void)pending_main_thread_posts();
    static FileWorker worker;
    return worker;
}

std::vector<std::string> list_folder(const std::string& folder)
{
    std::vector<std::string> paths;
    const std::string prefix = with_trailing_slash(folder);
    std::error_code error;
    fs::directory_iterator it(folder, error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        std::string path = prefix + it->path().filename().string();
        // A separate error, so that an entry whose type cannot be read is listed without a slash
        // and does not end the loop.
        std::error_code type_error;
        if (it->is_directory(type_error))
            path += '/';
        paths.push_back(std::move(path));
    }
    return paths;
}

std::mutex g_search_mutex;
std::vector<std::string> g_search_paths;

} // namespace

// The environment is read on each call, so a changed variable takes effect at once. `created`
// remembers the last folder made, which spares the file system on later calls; a failure is not
// remembered, so the next call tries again, and the path is returned either way.
std::string writable_path()
{
    static std::mutex mutex;
    static std::string created;
    std::string path = writable_path_from_environment();
    std::lock_guard<std::mutex> lock(mutex);
    if (path != created) {
        std::error_code error;
        fs::create_directories(path, error);
        if (!error)
            created = path;
    }
    return path;
}

bool read_file(const std::string& path, std::vector<std::uint8_t>& out, std::size_t max_bytes)
{
    return read_whole_file(path, out, max_bytes);
}

bool read_file(const std::string& path, std::string& out, std::size_t max_bytes)
{
    return read_whole_file(path, out, max_bytes);
}

bool write_file(const std::string& path, std::string_view bytes)
{
    // A name of its own in the same folder: two writers of one file never share a temporary file.
    std::string temporary = path + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    // mkostemp makes a file only its owner can read, hence the new mode. The flush must come
    // before the rename, or a power failure could leave the name on content that never reached the
    // disk.
    bool ok = ::fchmod(fd, 0644) == 0 && write_all(fd, bytes) && ::fsync(fd) == 0;
    // The close stands first so that it runs even after a failed step; its own failure counts too.
    ok = ::close(fd) == 0 && ok;
    ok = ok && std::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) {
        std::remove(temporary.c_str());
        return false;
    }
    sync_folder_of(path);
    return true;
}

bool write_file(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    return write_file(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool file_exists(const std::string& path)
{
    std::error_code error;
    return fs::is_regular_file(path, error);
}

bool folder_exists(const std::string& path)
{
    std::error_code error;
    return fs::is_directory(path, error);
}

std::int64_t file_size(const std::string& path)
{
    std::error_code error;
    if (!fs::is_regular_file(path, error))
        return -1;
    const auto size = fs::file_size(path, error);
    return error ? -1 : static_cast<std::int64_t>(size);
}

bool create_folder(const std::string& path)
{
    std::error_code error;
    fs::create_directories(path, error);
    // The folder is looked up afterwards because create_directories also returns false when it
    // already exists.
    return fs::is_directory(path, error);
}

bool remove_file(const std::string& path)
{
    std::error_code error;
    return fs::remove(path, error) && !error;
}

void list_files_async(const std::string& folder, std::function<void(std::vector<std::string>)> done)
{
    // The job owns its arguments, since the caller's may be gone when it runs. `done` is moved on
    // to the main thread and may be empty.
    file_worker().add([folder, done = std::move(done)]() mutable {
        std::vector<std::string> paths = list_folder(folder);
        post_to_main_thread([paths = std::move(paths), done = std::move(done)]() mutable {
            if (done)
                done(std::move(paths));
        });
    });
}

void remove_file_async(const std::string& path, std::function<void(bool)> done)
{
    file_worker().add([path, done = std::move(done)]() mutable {
        const bool removed = remove_file(path);
        post_to_main_thread([removed, done = std::move(done)] {
            if (done)
                done(removed);
        });
    });
}

void write_file_async(const std::string& path, std::string bytes, std::function<void(bool)> done)
{
    file_worker().add([path, bytes = std::move(bytes), done = std::move(done)]() mutable {
        const bool written = write_file(path, bytes);
        post_to_main_thread([written, done = std::move(done)] {
            if (done)
                done(written);
        });
    });
}

void wait_for_file_work()
{
    // A job must not call this: it would wait for itself to finish.
    file_worker().wait_idle();
}

void add_search_path(const std::string& folder)
{
    std::lock_guard<std::mutex> lock(g_search_mutex);
    // The slash added here lets the lookup simply join the two: "res" and "png/coin.png" give
    // "res/png/coin.png".
    g_search_paths.push_back(with_trailing_slash(folder));
}

void clear_search_paths()
{
    std::lock_guard<std::mutex> lock(g_search_mutex);
    g_search_paths.clear();
}

std::string full_path_for_asset(const std::string& name)
{
    if (name.empty())
        return {};
    // An absolute name is taken as it stands and not looked up under the search paths.
    if (name.front() == '/')
        return file_exists(name) ? name : std::string();
    std::lock_guard<std::mutex> lock(g_search_mutex);
    for (const std::string& folder : g_search_paths) {
        std::string path = folder + name;
        if (file_exists(path))
            return path;
    }
    return {};
}

} // namespace vx
