/*
 * Checks the form of an app secret and keeps one flag that tells whether the kit is up. Of the
 * settings passed to plugin_kit_init only the secret counts, and a failed call also takes down a
 * kit that was up.
 */
#include "platform/social/plugin_kit.h"

#include <cstdlib>

#ifndef VELONIX_SOCIAL_APP_SECRET
#define VELONIX_SOCIAL_APP_SECRET ""
#endif

namespace vx {

namespace {

bool g_kit_up = false;

} // namespace

bool plugin_kit_secret_is_valid(const std::string& secret)
{
    if (int(secret.size()) != kPlugin_kit_secret_length)
        return false;
    // The space (0x20) is refused as well. Bytes above 0x7e fail whether char is signed or not, as
    // signed ones are negative.
    for (const char c : secret)
        if (c < 0x21 || c > 0x7e)
            return false;
    return true;
}

bool plugin_kit_init(const std::string&, const std::string& app_secret, const std::string&, bool)
{
    g_kit_up = plugin_kit_secret_is_valid(app_secret);
    return g_kit_up;
}

bool plugin_kit_initialised()
{
    return g_kit_up;
}

void plugin_kit_reset()
{
    g_kit_up = false;
}

std::string plugin_kit_configured_secret()
{
    // A variable that is set but empty falls through to the build's value.
    if (const char* env = std::getenv("VELONIX_SOCIAL_APP_SECRET"); env && *env)
        return env;
    return VELONIX_SOCIAL_APP_SECRET;
}

} // namespace vx
