/*
 * Writes each recorded event as one JSON line at the end of a file. Both analytics_log_event
 * overloads go through record, which tests the recording conditions, builds the object and hands
 * its text to append_line. The settings are shared in g_analytics without a lock. A start call
 * must come first, since it sets the path that append_line opens.
 */
#include "platform/backend/analytics.h"

#include "platform/backend/backend_app.h"
#include "platform/engine/file_utils.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>

namespace vx {
namespace {

struct Analytics {
    bool started = false;
    bool collection_enabled = true;
    std::int64_t session_timeout_ms = 1800000;
    std::string path;
};

Analytics g_analytics;

std::int64_t now_ms_since_epoch()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

bool recording()
{
    return g_analytics.started && g_analytics.collection_enabled && backend_app_exists();
}

void append_line(const std::string& line)
{
    // The file is opened and closed for each event, so no handle outlives the call; when it cannot
    // be opened, the event is dropped.
    std::FILE* file = std::fopen(g_analytics.path.c_str(), "ab");
    if (file == nullptr)
        return;
    std::fwrite(line.data(), 1, line.size(), file);
    std::fclose(file);
}

void record(const std::string& name, const AnalyticsParams* params)
{
    if (!recording())
        return;
    nlohmann::ordered_json event;
    event["time_ms"] = now_ms_since_epoch();
    event["event"] = name;
    if (params != nullptr) {
        // Made an object at once so that an empty parameter list is written as {} and not null. A
        // key given twice keeps its first position and takes the last value.
        nlohmann::ordered_json values = nlohmann::ordered_json::object();
        for (const auto& [key, value] : *params)
            values[key] = value;
        event["params"] = std::move(values);
    }
    // Indent -1 keeps the event on one line, and the default error handler would throw on invalid
    // UTF-8.
    append_line(event.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n");
}

} // namespace

bool analytics_start()
{
    return analytics_start_file(writable_path() + "analytics.jsonl");
}

bool analytics_start_file(const std::string& path)
{
    if (!backend_app_exists())
        return false;
    g_analytics.started = true;
    g_analytics.path = path;
    return true;
}

bool analytics_started()
{
    return g_analytics.started;
}

void analytics_stop()
{
    g_analytics.started = false;
}

void analytics_set_collection_enabled(bool enabled)
{
    g_analytics.collection_enabled = enabled;
}

void analytics_set_session_timeout_ms(std::int64_t timeout_ms)
{
    g_analytics.session_timeout_ms = timeout_ms;
}

std::int64_t analytics_session_timeout_ms()
{
    return g_analytics.session_timeout_ms;
}

void analytics_log_event(const std::string& name)
{
    record(name, nullptr);
}

void analytics_log_event(const std::string& name, const AnalyticsParams& params)
{
    record(name, &params);
}

} // namespace vx
