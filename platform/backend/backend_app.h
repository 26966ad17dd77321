#pragma once
// The hosted backend's app object: created once at launch; analytics, the database and the
// sign-in work only while it exists.
namespace vx {

void backend_app_create();
bool backend_app_exists();
// Ends the app (shutdown and tests); the database is saved and closed.
void backend_app_destroy();

} // namespace vx
