#pragma once
// The hosted backend's app object: created once at launch; analytics (and later the database
// client) work only while it exists.
namespace vx {

void backend_app_create();
bool backend_app_exists();
// Ends the app (shutdown and tests).
void backend_app_destroy();

} // namespace vx
