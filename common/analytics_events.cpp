/*
 * Passes events on to the analytics backend while the start flag is set; otherwise they are
 * dropped, not queued.
 */
#include "common/analytics_events.h"

#include "platform/backend/analytics.h"

bool g_bl__A_Init = false;

void gf_log_event(const std::string& name)
{
    if (g_bl__A_Init)
        vx::analytics_log_event(name);
}

void gf_log_event_with_empty_param(const std::string& name, const std::string& param_name)
{
    if (g_bl__A_Init)
        vx::analytics_log_event(name, {{param_name, ""}});
}
