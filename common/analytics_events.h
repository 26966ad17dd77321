#pragma once
// The game's analytics events: logged only once the set-up has started analytics.
#include <string>

// Set by the main scene's set-up when the backend app exists and analytics started.
extern bool g_bl__A_Init;

void gf_log_event(const std::string& name);
// One parameter named `param_name` with an empty value.
void gf_log_event_with_empty_param(const std::string& name, const std::string& param_name);
