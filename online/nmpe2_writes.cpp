// The controller's writes and removals, and what it does when the server does not take them: a
// refused or failed write of a path is made again with growing back-off until the server takes
// it or a newer write of that path supersedes it; the time since the server last took a write
// counts against the offline limit.
#include "online/nmpe2.h"

#include "platform/engine/clock.h"

#include <algorithm>

void C_nmpe2_writes::f_written(const std::string& path, uint64_t serial, vx::db::Error error,
                               std::optional<vx::db::Value> value, int64_t backoff, int64_t now)
{
    const auto latest = m_latest_serial.find(path);
    const bool newest = latest != m_latest_serial.end() && latest->second == serial;
    if (error == vx::db::Error::none) {
        m_ms_refused_since = 0;
        if (newest)
            m_to_retry.erase(path);
        return;
    }
    if (error == vx::db::Error::cancelled)
        return;
    if (m_ms_refused_since == 0)
        m_ms_refused_since = now;
    if (!newest)
        return;
    const int64_t next_backoff = std::clamp<int64_t>(backoff * 2, k_ms_first_backoff, k_ms_longest_backoff);
    m_to_retry[path] = C_retry{std::move(value), now + next_backoff, next_backoff};
}

void C_nmpe2_writes::f_clear()
{
    m_to_retry.clear();
    m_ms_refused_since = 0;
}

bool C_nmpe2_writes::f_refused_longer_than(int64_t limit, int64_t now) const
{
    return m_ms_refused_since != 0 && m_ms_refused_since + limit < now;
}

void NMPE2::f_write(const std::string& path, vx::db::Value value)
{
    f_issue_write(path, std::move(value), 0);
}

void NMPE2::f_remove(const std::string& path)
{
    f_issue_write(path, std::nullopt, 0);
}

// `value` empty removes the path.
void NMPE2::f_issue_write(const std::string& path, std::optional<vx::db::Value> value, int64_t backoff)
{
    if (m_database == nullptr || path.empty())
        return;
    const uint64_t serial = ++m_writes->m_serial;
    m_writes->m_latest_serial[path] = serial;
    m_writes->m_to_retry.erase(path);
    const vx::db::Reference reference = m_database->get_reference(path);
    vx::db::Future<void> done = value ? reference.set_value(*value) : reference.remove_value();
    done.on_complete([writes = std::weak_ptr<C_nmpe2_writes>(m_writes), path, serial, value = std::move(value),
                      backoff](const vx::db::Future<void>& result) mutable {
        if (const auto w = writes.lock())
            w->f_written(path, serial, result.error(), std::move(value), backoff, vx::engine_ms());
    });
}

void NMPE2::f_retry_refused_writes(int64_t now)
{
    if (!m_bl_connected || m_writes->m_to_retry.empty())
        return;
    std::vector<std::pair<std::string, C_nmpe2_writes::C_retry>> due;
    for (const auto& [path, retry] : m_writes->m_to_retry)
        if (retry.ms_due <= now)
            due.emplace_back(path, retry);
    for (auto& [path, retry] : due)
        f_issue_write(path, std::move(retry.value), retry.ms_backoff);
}
