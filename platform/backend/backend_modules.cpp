/*
 * Opens the process's one database backend at the first lookup and hands out its database and
 * sign-in handles. The three lookups share opened_backend, which needs the backend app, lets
 * open_configured choose from VELONIX_DATABASE and keeps the outcome in ProcessBackend. Its mutex
 * covers both opening and shutdown, and a shutdown lets a later lookup open again.
 */
#include "platform/backend/backend_modules.h"

#include "platform/backend/backend_app.h"
#include "platform/backend/crash_log.h"
#include "platform/backend/embedded_store.h"
#include "platform/backend/redis/redis_backend.h"
#include "platform/engine/file_problems.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/kept_files.h"

#include <cstdlib>
#include <memory>
#include <mutex>

namespace vx {
namespace {

struct ProcessBackend {
    std::mutex mutex;
    std::unique_ptr<db::Backend> backend;
    std::string problem;
    // Also stays true after a failed open, so the failure is logged once and not retried at each
    // lookup; backend_database_shutdown resets it.
    bool tried = false;
};

ProcessBackend& process()
{
    static ProcessBackend instance;
    return instance;
}

std::unique_ptr<db::Backend> open_embedded(std::string& problem)
{
    const std::string folder = writable_path() + "rtdb/";
    create_folder(folder);
    // A player id that exists but cannot be read may be whole: the game keeps off the database
    // rather than sign in as someone new.
    const std::string user_file = folder + "user";
    // Only the unreadable state stops here; any other state goes on to open the store.
    if (file_state(user_file) == FileState::unreadable) {
        problem = "database: the player id in " + user_file + " cannot be read; the game runs without a database";
        report_file_problem(FileProblem::user_unreadable, user_file, problem);
        return nullptr;
    }
    auto store = db::EmbeddedStore::open_file(folder + "tree.db", &problem);
    if (!store)
        return nullptr;
    return db::make_embedded_backend(std::move(store), user_file);
}

// The one place that knows the backends. The address itself is never logged: it may carry a
// password.
std::unique_ptr<db::Backend> open_configured(std::string& problem)
{
    const char* chosen = std::getenv("VELONIX_DATABASE");
    const std::string spec = chosen != nullptr ? chosen : "";
    if (spec.empty() || spec == "embedded")
        return open_embedded(problem);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    if (spec.rfind("redis://", 0) == 0) {
        std::string why;
        auto address = db::redis::configured_address(spec, &why);
        if (address)
            return db::redis::make_redis_backend(std::move(*address), writable_path() + "redis-user");
        problem = "database: VELONIX_DATABASE is no usable redis:// address: " + why;
    } else
        problem = "database: VELONIX_DATABASE is neither \"embedded\" nor a redis:// address";
    return nullptr;
}

db::Backend* opened_backend()
{
    if (!backend_app_exists())
        return nullptr;
    ProcessBackend& p = process();
    std::lock_guard<std::mutex> lock(p.mutex);
    if (!p.tried) {
        p.tried = true;
        p.backend = open_configured(p.problem);
        if (!p.problem.empty())
            crash_log_line(p.problem);
    }
    return p.backend.get();
}

} // namespace

db::Future<void> backend_start_modules(const std::vector<std::function<int()>>& callbacks)
{
    // A failing callback does not stop the later ones, and an empty one is skipped without
    // counting as a failure. Results 0, 3, 0 give one failure, so the future completes with
    // Error::refused. That completion is posted, so the future is still pending on return.
    int failures = 0;
    for (const auto& callback : callbacks)
        if (callback && callback() != 0)
            ++failures;
    db::Promise<void> promise;
    promise.complete(failures == 0 ? db::Error::none : db::Error::refused);
    return promise.future();
}

db::Database* backend_database()
{
    db::Backend* backend = opened_backend();
    return backend != nullptr ? &backend->database() : nullptr;
}

db::Auth* backend_auth()
{
    db::Backend* backend = opened_backend();
    return backend != nullptr ? &backend->auth() : nullptr;
}

db::Backend* backend_process()
{
    return opened_backend();
}

const std::string& backend_database_problem()
{
    return process().problem;
}

void backend_database_shutdown()
{
    ProcessBackend& p = process();
    // Declared outside the locked block so that the backend is destroyed after the mutex is
    // released, and its closing does not run under the lock.
    std::unique_ptr<db::Backend> closing;
    {
        std::lock_guard<std::mutex> lock(p.mutex);
        closing = std::move(p.backend);
        p.problem.clear();
        // The next lookup reads VELONIX_DATABASE again and makes a new attempt, provided the app
        // exists then.
        p.tried = false;
    }
}

} // namespace vx
