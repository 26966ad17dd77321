/*
 * Moves the application's switches and the per-type game counters between memory and the settings
 * store. One table ties a switch's key to its global and its default, so reading and storing walk
 * the same entries. The counters are read together, while a start or a win writes back just the
 * counter it changed.
 */
#include "shell/settings_keys.h"

#include "common/app_switches.h"
#include "common/call_trace.h"
#include "core/hints.h"
#include "platform/engine/settings_store.h"
#include "shell/main_scene.h"

#include <algorithm>
#include <limits>
#include <string>

namespace {

struct CSwitch_key
{
    const char* key;
    unsigned char* value;
    int default_value;
};

// In the order in which they are stored.
const CSwitch_key kSwitch_keys[] = {
    {kExchange_allowed_key, &g_app_sets_bl__exchange_data_with_Server_allowed, 0},
    {kLogging_enabled_key, &g_app_sets_bl_CA_allowed, 0},
    {kSound_enabled_key, &g_app_sets_bl_Sound_allowed, 1},
    {kShow_inappropriate_maps_key, &g_app_sets_bl_Show_inappropriate_maps, 0},
    {kShow_inappropriate_texts_key, &g_app_sets_bl_Show_inappropriate_texts, 0},
};

std::string indexed_key(const char* prefix, int index)
{
    return prefix + std::to_string(index);
}

int read_flag(const char* key, int default_value)
{
    // Any stored number but 0 counts as on, so 7 reads as 1. A missing key gives the default,
    // which on an empty store leaves the sound on and the other four switches off.
    return vx::settings_get_integer(key, default_value) != 0 ? 1 : 0;
}

} // namespace

void gf_read_app_switches()
{
    if (!vx::settings_store())
        return;
    for (const CSwitch_key& s : kSwitch_keys)
        *s.value = static_cast<unsigned char>(read_flag(s.key, s.default_value));
    // Taken after the loop, so that the old copy and the call trace follow the values just read.
    g_app_sets_bl_Show_inappropriate_texts__OLD = g_app_sets_bl_Show_inappropriate_texts;
    g_bl_call_trace_allowed = g_app_sets_bl_CA_allowed != 0;
}

void gf_store_app_switches()
{
    if (!vx::settings_store())
        return;
    for (const CSwitch_key& s : kSwitch_keys)
        vx::settings_set_integer(s.key, *s.value ? 1 : 0);
}

void gf_read_start_win_statistics(std::array<int, kGame_types_Q>& started, std::array<int, kGame_types_Q>& won)
{
    if (!vx::settings_store())
        return;
    for (int i = 0; i < kGame_types_Q; ++i) {
        // A negative stored count, say -3, is read as 0.
        started[size_t(i)] = std::max(vx::settings_get_integer(indexed_key("games_stat__starts_", i), 0), 0);
        won[size_t(i)] = std::max(vx::settings_get_integer(indexed_key("games_stat__wins___", i), 0), 0);
    }
}

void HelloWorld::f_increase_and_set_start_win_statistics(int kind, int index)
{
    if (index < 0 || index >= kGame_types_Q)
        return;
    const size_t i = size_t(index);
    // A counter at the largest int stays there.
    const auto count = [](int& counter) { counter = counter < std::numeric_limits<int>::max() ? counter + 1 : counter; };
    // Kind 0 counts a start and 1 a win; another kind changes nothing.
    if (kind == 0) {
        count(m_games_started[i]);
        vx::settings_set_integer(indexed_key("games_stat__starts_", index), m_games_started[i]);
    } else if (kind == 1) {
        count(m_games_won[i]);
        vx::settings_set_integer(indexed_key("games_stat__wins___", index), m_games_won[i]);
    }
}

