/*
 * Loads the map list's order record from the settings store, repairs it and turns its range
 * indices into players counts and areas. Sort keys and the won and played filters are checked
 * while loading, whereas range indices are kept as read and clamped each time a range is asked
 * for. Loading finishes its sort keys with f_fix__m_type_sort, because keys that are valid one by
 * one can still name the same group twice.
 */
#include "library/map_files_show_order.h"

#include "platform/engine/settings_store.h"

#include <algorithm>
#include <string>

C_map_files_show_order_data_wrapper g__LOW;
const C_map_files_show_order_data_wrapper g__LOW__default;

namespace {

// Saved settings are found under these names; a renamed key would make the next load use its
// fallback value.
constexpr const char* k_won_key = "mfsop__Won_by_me";
constexpr const char* k_played_key = "mfsop__Played_by_me_All";
constexpr const char* k_players_bgn_key = "mfsop__maps_with_number_of_players_bgn";
constexpr const char* k_players_end_key = "mfsop__maps_with_number_of_players_end";
constexpr const char* k_area_bgn_key = "mfsop__map_size_bgn";
constexpr const char* k_area_end_key = "mfsop__map_size_end";
constexpr const char* k_creator_key = "mfsop__show_maps_of_last_selected_creator_only";

std::string sort_key_name(int i)
{
    return "mfsop_v_" + std::to_string(i);
}

bool is_sort_key(const C_map_files_show_order_data_wrapper& order, int value)
{
    // The range test must come first, as it keeps value / 10 inside the table. For example 23 is
    // group 2, option 3 and passes, while 2 is group 0, option 2 and fails because that group has
    // two options.
    return value >= 0 && value <= 49 && value % 10 < order.m_options_q[value / 10];
}

int clamped(int index, int size)
{
    return std::clamp(index, 0, size - 1);
}

} // namespace

void C_map_files_show_order_data_wrapper::f_fix__m_type_sort()
{
    // The first pass marks the keys to keep, so a replacement cannot take a group that a later key
    // holds. {10, 12, 31, 0, 40} sets 12 aside, finds group 2 free and becomes {10, 20, 31, 0,
    // 40}.
    bool taken[5] = {};
    bool set_aside[5] = {};
    for (int i = 0; i < 5; ++i) {
        const int value = m_type_sort[i];
        if (value >= 0 && value <= 49 && !taken[value / 10])
            taken[value / 10] = true;
        else
            set_aside[i] = true;
    }
    for (int i = 0; i < 5; ++i) {
        if (!set_aside[i])
            continue;
        // A free group is always found: with five keys and five groups, as many groups are free as
        // keys were set aside.
        const int group = int(std::find(taken, taken + 5, false) - taken);
        taken[group] = true;
        m_type_sort[i] = group * 10;
    }
}

std::pair<int, int> C_map_files_show_order_data_wrapper::f_players_range() const
{
    return {m_players_counts[clamped(m_players_bgn, 7)], m_players_counts[clamped(m_players_end, 7)]};
}

std::pair<int, int> C_map_files_show_order_data_wrapper::f_area_range() const
{
    const int bgn = clamped(m_area_bgn, 9);
    const int end = clamped(m_area_end, 9);
    // Index 0 gives 2 * 2 = 4 and index 8 gives 80 * 80 = 6400. The ends are not swapped, so a
    // begin above the end yields a range that no map passes.
    return {m_area_w[bgn] * m_area_h[bgn], m_area_w[end] * m_area_h[end]};
}

void gf_load_settings__mfsop()
{
    C_map_files_show_order_data_wrapper& order = g__LOW;
    for (int i = 0; i < 5; ++i) {
        // The current value is the fallback, so a missing or invalid setting leaves that key
        // unchanged.
        const int value = vx::settings_get_integer(sort_key_name(i), order.m_type_sort[i]);
        if (is_sort_key(order, value))
            order.m_type_sort[i] = value;
    }
    order.f_fix__m_type_sort();
    const int won = vx::settings_get_integer(k_won_key, 302);
    order.m_won_filter = won == 306 || won == 307 ? won : 302;
    const int played = vx::settings_get_integer(k_played_key, 303);
    order.m_played_filter = played >= 303 && played <= 305 ? played : 303;
    order.m_players_bgn = vx::settings_get_integer(k_players_bgn_key, 0);
    order.m_players_end = vx::settings_get_integer(k_players_end_key, 6);
    order.m_area_bgn = vx::settings_get_integer(k_area_bgn_key, 0);
    order.m_area_end = vx::settings_get_integer(k_area_end_key, 8);
    order.m_bl_creator_only = vx::settings_get_integer(k_creator_key, 0);
}

void gf_save_new_settings__mfsop()
{
    if (vx::settings_store() == nullptr)
        return;
    const C_map_files_show_order_data_wrapper& order = g__LOW;
    for (int i = 0; i < 5; ++i)
        vx::settings_set_integer(sort_key_name(i), order.m_type_sort[i]);
    vx::settings_set_integer(k_won_key, order.m_won_filter);
    vx::settings_set_integer(k_played_key, order.m_played_filter);
    vx::settings_set_integer(k_players_bgn_key, order.m_players_bgn);
    vx::settings_set_integer(k_players_end_key, order.m_players_end);
    vx::settings_set_integer(k_area_bgn_key, order.m_area_bgn);
    vx::settings_set_integer(k_area_end_key, order.m_area_end);
    vx::settings_set_integer(k_creator_key, order.m_bl_creator_only);
}
