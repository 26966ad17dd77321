/*
 * Copies the map list's order and filter settings between g__LOW and the settings store. Saving
 * writes the values as they are; reading checks the sort keys and filters, then lets g__LOW repair
 * the sort keys as a set.
 */
#include "shell/map_list_order_settings.h"

#include "dialogs/map_files_show_order_data.h"
#include "platform/engine/settings_store.h"

#include <string>

namespace {

using Record = C_map_files_show_order_data_wrapper;

// Pairs a store key with a member of the record, so saving and reading share one table and cannot
// drift apart.
struct Int_setting {
    const char* key;
    int Record::*field;
};

constexpr Int_setting kRange_settings[] = {
    {"mfsop__maps_with_number_of_players_bgn", &Record::m_players_bgn},
    {"mfsop__maps_with_number_of_players_end", &Record::m_players_end},
    {"mfsop__map_size_bgn", &Record::m_area_bgn},
    {"mfsop__map_size_end", &Record::m_area_end},
    {"mfsop__show_maps_of_last_selected_creator_only", &Record::m_bl_creator_only},
};

std::string sort_key_name(int k) { return "mfsop_v_" + std::to_string(k); }

bool stored_key_is_valid(int value)
{
    // The tens digit picks a group and the units digit an option in it: 23 is valid when
    // m_options_q[2] is at least 4. The range test comes first and keeps the index within 0 to 4.
    return value >= 0 && value <= 49 && value % 10 < g__LOW.m_options_q[value / 10];
}

} // namespace

void gf_save_map_list_order_settings()
{
    for (int k = 0; k < Record::k_keys_Q; ++k)
        vx::settings_set_integer(sort_key_name(k), g__LOW.m_type_sort[k]);
    vx::settings_set_integer("mfsop__Won_by_me", g__LOW.m_won_filter);
    vx::settings_set_integer("mfsop__Played_by_me_All", g__LOW.m_played_filter);
    for (const Int_setting& s : kRange_settings)
        vx::settings_set_integer(s.key, g__LOW.*s.field);
}

void gf_read_map_list_order_settings()
{
    for (int k = 0; k < Record::k_keys_Q; ++k) {
        // A missing or invalid entry leaves the current key in place.
        const int value = vx::settings_get_integer(sort_key_name(k), g__LOW.m_type_sort[k]);
        if (stored_key_is_valid(value))
            g__LOW.m_type_sort[k] = value;
    }
    g__LOW.f_fix__m_type_sort();
    const int won = vx::settings_get_integer("mfsop__Won_by_me", 302);
    // Only 306 and 307 survive; a stored 305, for example, becomes 302.
    g__LOW.m_won_filter = won == 306 || won == 307 ? won : 302;
    const int played = vx::settings_get_integer("mfsop__Played_by_me_All", 303);
    g__LOW.m_played_filter = played >= 303 && played <= 305 ? played : 303;
    for (const Int_setting& s : kRange_settings)
        g__LOW.*s.field = vx::settings_get_integer(s.key, g__LOW__default.*s.field);
}
