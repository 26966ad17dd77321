// The 24-hour window over my uploaded maps' start counters.
#include "library/get_settings_from_server.h"
#include "library/stat_containers.h"
#include "library/stat_s_w.h"
#include "platform/engine/clock.h"

#include <limits>

// Loading and filtering both take their limit from here. The minutes are widened before the
// multiplication, so it runs in 64 bits.
int64_t C_Stat_my_maps_24h_chng_w::f_window_cutoff_ms()
{
    return vx::epoch_ms() - int64_t(g__gsfs.timeout__to_show_Server_maps_24h_stats_diff_minutes) * 60000;
}

void C_Stat_my_maps_24h_chng_w::f_filter_oldest_vals()
{
    m_oldest.clear();
    m_newest.clear();
    m_increase.clear();
    const int64_t cutoff = f_window_cutoff_ms();
    for (const C_Stat_str_ull_ull& sample : m_data) {
        // Samples grow old after loading, so they are skipped here again, though they stay in
        // m_data.
        if (static_cast<int64_t>(sample.m_time_ms) <= cutoff)
            continue;
        const C_Stat_value_at at{sample.m_value, sample.m_time_ms};
        const auto oldest = m_oldest.find(sample.m_key);
        // Times must be compared because the set orders a key's samples by value before time.
        if (oldest == m_oldest.end() || at.m_time_ms < oldest->second.m_time_ms)
            m_oldest[sample.m_key] = at;
        const auto newest = m_newest.find(sample.m_key);
        if (newest == m_newest.end() || at.m_time_ms > newest->second.m_time_ms)
            m_newest[sample.m_key] = at;
    }
    uint64_t total = 0;
    for (const auto& [key, newest] : m_newest) {
        const uint64_t oldest = m_oldest[key].m_value;
        // A counter that went down gives 0 instead of wrapping. Values 10 then 17 give 7, and a
        // single sample gives 0.
        const uint64_t increase = newest.m_value > oldest ? newest.m_value - oldest : 0;
        m_increase[key] = increase;
        total = increase > std::numeric_limits<uint64_t>::max() - total ? std::numeric_limits<uint64_t>::max() : total + increase;
    }
    g__ASW.m_24h_increase_total = total > uint64_t(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max() : static_cast<int>(total);
}
