#include "shell/settings_keys.h"

#include "common/call_trace.h"
#include "platform/engine/settings_store.h"
#include "shell/app_switches.h"
#include "shell/main_scene.h"

#include <algorithm>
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
    {"exchange_data_with_Server_allowed", &g_app_sets_bl__exchange_data_with_Server_allowed, 0},
    {"logging_enabled", &g_app_sets_bl_CA_allowed, 0},
    {"sound_enabled", &g_app_sets_bl_Sound_allowed, 1},
    {"Show_inappropriate_maps", &g_app_sets_bl_Show_inappropriate_maps, 0},
    {"Show_inappropriate_texts", &g_app_sets_bl_Show_inappropriate_texts, 0},
};

// The options of each sort group.
constexpr std::array<int, 5> kSort_options_Q{2, 4, 4, 2, 2};
constexpr int kPlayers_range_last = 6;
constexpr int kArea_range_last = 8;

const char* const kWon_key = "mfsop__Won_by_me";
const char* const kPlayed_key = "mfsop__Played_by_me_All";
const char* const kPlayers_bgn_key = "mfsop__maps_with_number_of_players_bgn";
const char* const kPlayers_end_key = "mfsop__maps_with_number_of_players_end";
const char* const kArea_bgn_key = "mfsop__map_size_bgn";
const char* const kArea_end_key = "mfsop__map_size_end";
const char* const kCreator_only_key = "mfsop__show_maps_of_last_selected_creator_only";

std::string indexed_key(const char* prefix, int index)
{
    return prefix + std::to_string(index);
}

int read_flag(const char* key, int default_value)
{
    return vx::settings_get_integer(key, default_value) != 0 ? 1 : 0;
}

int won_filter_from_stored(int stored)
{
    constexpr std::array<int, 6> kMapped{302, 302, 302, 302, 306, 307};
    return stored >= 302 && stored <= 307 ? kMapped[size_t(stored - 302)] : 302;
}

int played_filter_from_stored(int stored)
{
    return stored >= 303 && stored <= 305 ? stored : 303;
}

int read_range_index(const char* key, int default_value, int last)
{
    return std::clamp(vx::settings_get_integer(key, default_value), 0, last);
}

} // namespace

void gf_read_app_switches()
{
    if (!vx::settings_store())
        return;
    for (const CSwitch_key& s : kSwitch_keys)
        *s.value = static_cast<unsigned char>(read_flag(s.key, s.default_value));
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
        started[size_t(i)] = vx::settings_get_integer(indexed_key("games_stat__starts_", i), 0);
        won[size_t(i)] = vx::settings_get_integer(indexed_key("games_stat__wins___", i), 0);
    }
}

void HelloWorld::f_increase_and_set_start_win_statistics(int kind, int index)
{
    if (index < 0 || index >= kGame_types_Q)
        return;
    const size_t i = size_t(index);
    if (kind == 0) {
        ++m_games_started[i];
        vx::settings_set_integer(indexed_key("games_stat__starts_", index), m_games_started[i]);
    } else if (kind == 1) {
        ++m_games_won[i];
        vx::settings_set_integer(indexed_key("games_stat__wins___", index), m_games_won[i]);
    }
}

bool gf_is_valid_map_list_sort_key(int key)
{
    const int group = key / 10;
    const int option = key % 10;
    return group >= 0 && group < int(kSort_options_Q.size()) && option >= 0 && option < kSort_options_Q[size_t(group)];
}

void gf_read_map_list_order_keys(CMap_list_order_keys& keys)
{
    if (!vx::settings_store())
        return;
    for (int i = 0; i < int(keys.m_sort_keys.size()); ++i) {
        int& key = keys.m_sort_keys[size_t(i)];
        const int stored = vx::settings_get_integer(indexed_key("mfsop_v_", i), key);
        if (gf_is_valid_map_list_sort_key(stored))
            key = stored;
    }
    keys.m_won_filter = won_filter_from_stored(vx::settings_get_integer(kWon_key, 302));
    keys.m_played_filter = played_filter_from_stored(vx::settings_get_integer(kPlayed_key, 303));
    keys.m_players_bgn = read_range_index(kPlayers_bgn_key, 0, kPlayers_range_last);
    keys.m_players_end = read_range_index(kPlayers_end_key, kPlayers_range_last, kPlayers_range_last);
    keys.m_area_bgn = read_range_index(kArea_bgn_key, 0, kArea_range_last);
    keys.m_area_end = read_range_index(kArea_end_key, kArea_range_last, kArea_range_last);
    keys.m_bl_creator_only = static_cast<unsigned char>(read_flag(kCreator_only_key, 0));
}

void gf_store_map_list_order_keys(const CMap_list_order_keys& keys)
{
    if (!vx::settings_store())
        return;
    for (int i = 0; i < int(keys.m_sort_keys.size()); ++i)
        vx::settings_set_integer(indexed_key("mfsop_v_", i), keys.m_sort_keys[size_t(i)]);
    vx::settings_set_integer(kWon_key, keys.m_won_filter);
    vx::settings_set_integer(kPlayed_key, keys.m_played_filter);
    vx::settings_set_integer(kPlayers_bgn_key, keys.m_players_bgn);
    vx::settings_set_integer(kPlayers_end_key, keys.m_players_end);
    vx::settings_set_integer(kArea_bgn_key, keys.m_area_bgn);
    vx::settings_set_integer(kArea_end_key, keys.m_area_end);
    vx::settings_set_integer(kCreator_only_key, keys.m_bl_creator_only ? 1 : 0);
}
