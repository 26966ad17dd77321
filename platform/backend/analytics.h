#pragma once
// Analytics events, appended as JSON lines to "analytics.jsonl" in the writable folder:
//   {"time_ms":1766743200000,"event":"screen_view","params":{"e_30_ingame":""}}
// ("params" only when the event has parameters; "time_ms" is milliseconds since the epoch).
// Events are recorded only after analytics was started with the backend app, while the app
// exists and while collection is enabled. Main thread only.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vx {

using AnalyticsParams = std::vector<std::pair<std::string, std::string>>;

// Starts analytics writing to the default file, or to the given one. False, and nothing
// started, without the backend app.
bool analytics_start();
bool analytics_start_file(const std::string& path);
bool analytics_started();
// Stops recording (shutdown and tests); collection and the time-out are kept.
void analytics_stop();

// Collection starts enabled.
void analytics_set_collection_enabled(bool enabled);
void analytics_set_session_timeout_ms(std::int64_t timeout_ms);
std::int64_t analytics_session_timeout_ms();

void analytics_log_event(const std::string& name);
// Parameters keep their order; text that is not valid UTF-8 is written with U+FFFD in place
// of the bad bytes, so every line stays valid JSON.
void analytics_log_event(const std::string& name, const AnalyticsParams& params);

} // namespace vx
