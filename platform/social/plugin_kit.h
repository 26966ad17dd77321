#pragma once
// The plug-in kit that the social plug-in runs under: set up once at launch with the
// application's id, its app secret, the permission scope and a debug flag. The secret is part
// of the application's configuration (a setting with a build default); it is public by nature
// and is never written to a log. Main thread only.
#include <string>

namespace vx {

// The length of an app secret, in ASCII characters.
constexpr int kPlugin_kit_secret_length = 13;

// Whether the text can be an app secret: exactly 13 printable ASCII characters.
bool plugin_kit_secret_is_valid(const std::string& secret);

// Sets the kit up; false, and the kit stays down, when the secret is not valid.
bool plugin_kit_init(const std::string& app_id, const std::string& app_secret, const std::string& scope, bool debug);
bool plugin_kit_initialised();
// Puts the kit down again (tests).
void plugin_kit_reset();

// The app secret of this build: the environment's VELONIX_SOCIAL_APP_SECRET when set, else the
// value the build was configured with.
std::string plugin_kit_configured_secret();

} // namespace vx
