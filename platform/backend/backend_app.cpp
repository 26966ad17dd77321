/*
 * Holds one atomic flag that gates the backend; destroying clears it before the database shutdown,
 * so later lookups get null.
 */
#include "platform/backend/backend_app.h"

#include "platform/backend/backend_modules.h"

#include <atomic>

namespace vx {
namespace {

std::atomic<bool> g_app_exists{false};

} // namespace

void backend_app_create()
{
    g_app_exists = true;
}

bool backend_app_exists()
{
    return g_app_exists;
}

void backend_app_destroy()
{
    g_app_exists = false;
    backend_database_shutdown();
}

} // namespace vx
