// The map editor: entering it, the alliances of its players and the provinces' money across its steps.
#include "common/app_globals.h"
#include "common/call_trace.h"
#include "common/hooks.h"
#include "core/bar_requests.h"
#include "core/game_info.h"
#include "core/game_step.h"
#include "core/game_step_changes.h"
#include "core/load_save_wrapper.h"
#include "core/map_edit_wrapper.h"

#include <algorithm>
#include <set>
#include <vector>

namespace {
// Switches the edited map between editing and play. The entry point reduces the step history to
// the current step, then enters the editor for a positive m_edit_mode or leaves it for a negative
// one; 0 does neither. Both ways drop the recorded editor changes, renew the map's measurements
// and settle the alliances, which are numbered by a member's colour. Leaving also copies the
// edited layers into the archive and the start step.
constexpr int k_random_colour_brush = 11;
constexpr int k_zombi1_brush_button = 29;

bool in_1_to_8(int v) { return v >= 1 && v <= 8; }

// One pass: each alliance takes the colour of its member found first from the last place backwards.
void allies_to_member_colours(std::vector<CPlayer_Info>& players)
{
    std::vector<int> alliances, colours;
    for (int p = 8; p >= 1; --p) {
        const int b = g__ME.m_players_order[p];
        if (!in_1_to_8(b) || b > int(players.size()) || !players[b - 1].m_bl_in_game)
            continue;
        const int a = players[b - 1].m_ally_nr;
        const int k = players[b - 1].m_color;
        // The first entry found for an alliance wins. A member whose colour already is the
        // alliance's number proposes nothing, so another member can still rename it.
        if (in_1_to_8(a) && in_1_to_8(k) && a != k && std::find(alliances.begin(), alliances.end(), a) == alliances.end()) {
            alliances.push_back(a);
            colours.push_back(k);
        }
    }
    for (CPlayer_Info& player : players) {
        const auto m = std::find(alliances.begin(), alliances.end(), player.m_ally_nr);
        // Adding 10 marks a renamed alliance as 11 to 18; the loop below takes it off again and
        // gives unmarked players in the game their own colour.
        if (player.m_bl_in_game && m != alliances.end())
            player.m_ally_nr = colours[size_t(m - alliances.begin())] + 10;
    }
    for (CPlayer_Info& player : players) {
        if (!player.m_bl_in_game)
            player.m_ally_nr = 0;
        else
            player.m_ally_nr = player.m_ally_nr >= 11 ? player.m_ally_nr - 10 : player.m_color;
    }
}

void take_map_with_zero_header(CGame_Step_Short& to, const CGame_Step_Short& from)
{
    to.m_turn_nr = to.m_current_player = 0;
    to.m_money_spent = to.m_units_created = to.m_units_destroyed = to.m_units_starved = 0;
    to.m_map_color = from.m_map_color;
    to.m_map_units = from.m_map_units;
}
} // namespace

void CGame_Step_Changes::f_fix_players_allies_nr__in_edit_mode()
{
    if (!gpGI)
        return;
    std::vector<CPlayer_Info>& players = gpGI->m_players;
    allies_to_member_colours(players);
    // Take alliance 7 with colours 3 and 5 in places 3 and 5. The first pass names it 5; in the
    // second the member of colour 5 is passed over, and the alliance becomes 3.
    allies_to_member_colours(players);
    std::set<int> in_use;
    for (const CPlayer_Info& player : players)
        if (player.m_bl_in_game && in_1_to_8(player.m_ally_nr))
            in_use.insert(player.m_ally_nr);
    // A single alliance of all players is no alliance.
    if (in_use.size() == 1)
        for (CPlayer_Info& player : players)
            if (player.m_bl_in_game && in_1_to_8(player.m_ally_nr))
                player.m_ally_nr = player.m_color;
}

void CGame_Step_Changes::f_reset__g__LS_m_trans_provinces_money()
{
    const CGame_Step_Full* current = f_current_step();
    if (!current)
        return;
    // Amounts are keyed by the capital's position, so provinces without one are left out; clearing
    // first removes entries of capitals that are gone.
    g__LS.m_trans_provinces_money.clear();
    for (const auto& [id, province] : current->m_countries_list)
        if (province.m_capital != 0)
            g__LS.m_trans_provinces_money[province.m_capital] = province.m_money;
}

void CGame_Step_Changes::f_enter_edit_mode()
{
    if (!gpGI)
        return;
    g__ME.m_humans_Q_shown = -2;
    g__ME.m_bl_in_editor = 1;
    g__ME.m_changes.clear();
    g__ME.m_changes_Q = g__ME.m_changes_done = 0;
    f_update_edited_map_colors_units_Q();
    f_update_map_PQ__alive_provinces__and__actual_map_size(false, false);
    gpGI->m_players_Q = 8;
    const auto human = std::find_if(gpGI->m_players.begin(), gpGI->m_players.end(),
                                    [](const CPlayer_Info& p) { return p.m_bl_human; });
    // 0 stands for a human in the first place as well as for no human or a network game.
    g__ME.m_first_human_at_entry =
        human == gpGI->m_players.end() || g_new_game_asked_network ? 0 : int(human - gpGI->m_players.begin());
    g__ME.m_paint_switch = 1;
    g__ME.m_brush_owner = k_random_colour_brush;
    g__ME.m_brush_unit = EM::e_zombi1;
    g__ME.m_brush_unit_button = k_zombi1_brush_button;
    gpGI->f_refresh_edit_players_order__ret_Players_q_with_provinces(true);
    f_fix_players_allies_nr__in_edit_mode();
    // Taken before the provinces are refreshed below, so the table holds the amounts as they stood
    // until then.
    if (g__ME.m_edit_mode == 2)
        f_reset__g__LS_m_trans_provinces_money();
    if (CGame_Step_Full* current = f_current_step())
        current->m_countries_id_map.refresh_countries_list(E_update_provinces_money::e_take_pending);
    gf_if_hooked(g_bar_hooks.m_reset_editor_bar);
}

void CGame_Step_Changes::f_enter_exit_edit_mode()
{
    gf_trace_entry(8162, "f_enter_exit_edit_mode");
    if (!f_edited_map_exists())
        return;
    if (g_change_nr_current_A >= 1) {
        // The current step is copied to the front before the resize destroys its old place, and
        // the index follows because it would point past the end.
        m_steps_history[0] = m_steps_history[size_t(g_change_nr_current_A)];
        m_steps_history.resize(1);
        g_change_nr_current_A = 0;
    }
    g_GSS_start__m_Current_Player__loaded.clear();
    g_GSS_start__m_Current_Player__need_to_recreate__load = 1;
    if (g__ME.m_edit_mode >= 1)
        f_enter_edit_mode();
    else if (g__ME.m_edit_mode < 0)
        f_leave_edit_mode_to_play();
}

// Relies on the caller's f_edited_map_exists test: the current step and the archive entry are used
// here without another check.
void CGame_Step_Changes::f_leave_edit_mode_to_play()
{
    g__ME.m_bl_in_editor = 0;
    g__ME.m_changes.clear();
    g__ME.m_changes_Q = g__ME.m_changes_done = 0;
    f_update_map_PQ__alive_provinces__and__actual_map_size(false, false);
    // Must run before the layers are copied out below, since it may rewrite the owner codes of the
    // current step.
    f_change_players_order_in_edit_mode();
    f_fix_players_allies_nr__in_edit_mode();
    f_reset__g__LS_m_trans_provinces_money();
    CGame_Step_Full& current = m_steps_history[size_t(g_change_nr_current_A)];
    current.m_countries_id_map.refresh_countries_list(E_update_provinces_money::e_keep);
    // The edited map becomes the game's start map: turn 0 and no statistics.
    CGame_Step_Short& archived = *gpGI->m_p_GSA_archive[size_t(g_current_archive_nr)];
    take_map_with_zero_header(archived, current.m_step);
    if (g_p_GSS_start) {
        take_map_with_zero_header(*g_p_GSS_start, archived);
        // Set after the copy, which zeroes the current player. With 4 living players, a current
        // player of 6 becomes 1, while 3 stays 3.
        g_p_GSS_start->m_current_player = g_current_Player_nr > g__ME.m_players_Q ? 1 : g_current_Player_nr;
    }
}
