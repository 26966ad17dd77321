#pragma once
// The backend app's database and sign-in modules for the whole process. The backend is chosen
// once, at the first start-up, by VELONIX_DATABASE: unset or "embedded" for the embedded store
// in the writable folder ("rtdb/"); a "redis://" address names the networked store.
#include "platform/backend/db_backend.h"

#include <functional>
#include <string>
#include <vector>

namespace vx {

// Module start-up: runs every callback inside this call, in order, so the handles they fetch
// exist when it returns. The future completes with error 0 when every callback returned 0.
db::Future<void> backend_start_modules(const std::vector<std::function<int()>>& callbacks);

// The process's handles; null without the backend app, or when the store cannot be opened
// (the reason is in backend_database_problem()).
db::Database* backend_database();
db::Auth* backend_auth();
// The backend itself, for tools and tests that need further clients of the same tree.
db::Backend* backend_process();
const std::string& backend_database_problem();

// Saves and closes the process's database (shutdown; a test's restart). Handles handed out
// before are invalid afterwards.
void backend_database_shutdown();

} // namespace vx
