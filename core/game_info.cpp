/*
 * Manages the players of a game set-up, derives price and strength figures from the unit rules,
 * and archives a snapshot of the map and rules for a starting game. Player lookups go through
 * f_player, whose null result stands for an owner code without a player. The two campaign update
 * steps run around loading: the first sets the map borders from the usable size, the second picks
 * view timings and scans the unit types. The players order lives in the editor record; one
 * function rebuilds it and the naming function reads it, so in the editor the order must be
 * current before names are made.
 */
#include "core/game_info.h"

#include "core/game_rules.h"
#include "core/game_step.h"
#include "core/game_step_changes.h"
#include "core/map.h"
#include "core/map_edit_wrapper.h"
#include "localisation/cle.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

CGame_Info* gpGI = nullptr;
int g_current_Player_nr = 0;
int g_current_archive_nr = 0;

namespace {
constexpr int k_order_positions = 8;
// Start value of the cheapest-type searches; it remains as price and money change when no type
// qualifies.
constexpr int k_no_value = 999999;

// A level 1 to 4 drawn as the shared rand_from_to_included(1, 4) draws it: 1 + rand() % 4.
int random_bot_level_1_to_4() { return 1 + std::rand() % 4; }

// From 28 up the margin shrinks as the map grows: 28 gives 61 / 2 = 30 and 50 gives 19. Smaller
// maps stay at 30, so the two cases meet without a jump.
int outer_margin_for(int usable) { return usable >= 28 ? (89 - usable) / 2 : 30; }

// The players order position p (0..7) is entry p + 1 of the editor record.
signed char& order_position(int p) { return g__ME.m_players_order[p + 1]; }
} // namespace

CGame_Info::CGame_Info() = default;

// Reaches beyond this object: the global start position and the controller's state go with it.
CGame_Info::~CGame_Info()
{
    delete_old_game_info();
}

// Returns a pointer into the vector, valid only until m_players is next rebuilt or grows.
CPlayer_Info* CGame_Info::f_player(int n)
{
    return n >= 1 && n <= int(m_players.size()) ? &m_players[n - 1] : nullptr;
}

const CPlayer_Info* CGame_Info::f_player(int n) const
{
    return n >= 1 && n <= int(m_players.size()) ? &m_players[n - 1] : nullptr;
}

bool gf_is_local_human(int player)
{
    const CPlayer_Info* p = gpGI ? gpGI->f_player(player) : nullptr;
    return p && p->m_bl_human && p->m_bl_local;
}

bool gf_current_player_is_local_human() { return gf_is_local_human(g_current_Player_nr); }

// A level out of range is not clamped to the nearest one: 7 gives 0, not 5.
int CGame_Info::f_bot_level(int n) const
{
    const CPlayer_Info* player = f_player(n);
    if (!player || player->m_bot_level < 0 || player->m_bot_level > 5)
        return 0;
    return player->m_bot_level;
}

void CGame_Info::delete_old_game_info()
{
    delete g_p_GSS_start;
    // Other code tests this pointer to see whether a start position exists, so it must not keep
    // the deleted address.
    g_p_GSS_start = nullptr;
    g_GS_Changes.clean();
    f_clean__m_p_GSA_archive_();
    m_players.clear();
}

// The archive owns its steps through plain pointers; clearing the vector alone would leak them.
void CGame_Info::f_clean__m_p_GSA_archive_()
{
    for (CGame_Step_Short* step : m_p_GSA_archive)
        delete step;
    m_p_GSA_archive.clear();
}

void CGame_Info::create_campaign_game__update_data__before_load()
{
    if (m_players_Q == 0)
        return;
    CMap::m_border_w__in__screen = 1;
    CMap::m_border_h__in__screen = 2;
    CMap::m_border_w__out_screen = outer_margin_for(CMap::m_usable_w);
    CMap::m_border_h__out_screen = outer_margin_for(CMap::m_usable_h);
}

void CGame_Info::create_campaign_game__update_data___after_load()
{
    if (m_players_Q == 0)
        return;
    // The period falls in 64000 to 71999 ms, the phase below half of it, and the second period is
    // at least twice the first. The period must be drawn first, as the other two are computed from
    // it.
    m_view_period_ms = 64000 + std::rand() % 8000;
    m_view_phase_ms = std::rand() % (m_view_period_ms / 2);
    m_view_second_period_ms = std::rand() % 16000 + 2 * m_view_period_ms;
    f_scan_unit_types();
}

// Figures are reset before the scan, so a maximum from earlier rules cannot outlast a rule change.
// It must be run again whenever prices or unit values change.
void CGame_Info::f_scan_unit_types()
{
    m_max_attack = m_max_defence = m_max_move_distance = m_max_protect_radius = 0;
    m_cheapest_soldier_price = m_cheapest_soldier_money_change = k_no_value;
    m_cheapest_tower_price = m_cheapest_tower_money_change = k_no_value;
    m_best_tower_defence = 0;
    m_soldier_types.clear();
    CGame_Step_Changes& gsc = g_GS_Changes;
    for (int t = 0; t < EM::k_types_Q; ++t) {
        const uint8_t type = static_cast<uint8_t>(t);
        const int price = gsc.f_get_unit_price___on_map(0, type);
        const int money_change = gsc.f_get_unit_support_on_map(0, type);
        const int attack = gsc.f_get_unit_attack_value(type);
        const int defence = gsc.f_get_unit_defenc_value(type);
        if (gf_is_soldier_type(t)) {
            m_soldier_types.push_back(type);
            // The strict comparison keeps the lower type number when prices are equal. The money
            // change stored is that of the cheapest type, not the smallest one found.
            if (price < m_cheapest_soldier_price) {
                m_cheapest_soldier_price = price;
                m_cheapest_soldier_money_change = money_change;
            }
        }
        if (gf_is_tower_type(t) && (t == EM::e_tower2 || m_bl_rule_flag_2)) {
            if (price < m_cheapest_tower_price) {
                m_cheapest_tower_type = t;
                m_cheapest_tower_price = price;
                m_cheapest_tower_money_change = money_change;
            }
            if (defence > m_best_tower_defence) {
                m_best_tower_type = t;
                m_best_tower_defence = defence;
            }
        }
        m_max_attack = std::max(m_max_attack, attack);
        m_max_defence = std::max(m_max_defence, defence);
        m_max_move_distance = std::max(m_max_move_distance, gsc.f_get_unit_ibb_modifier_val__on_map__or_def(UMT::e_move_distance, 0, t));
        m_max_protect_radius = std::max(m_max_protect_radius, gsc.f_get_unit_ibb_modifier_val__on_map__or_def(UMT::e_protect_radius, 0, t));
    }
}

// Copies the map from the start position or, when there is none, from the newest archive entry.
// The rule tables come from the current rules in both cases.
bool CGame_Info::create_Game_Step()
{
    if (!g_p_GSS_start && (m_p_GSA_archive.empty() || !m_p_GSA_archive.back()))
        return false;
    CGame_Step_Short* step = new CGame_Step_Short();
    const CGame_Step_Short& source = g_p_GSS_start ? *g_p_GSS_start : *m_p_GSA_archive.back();
    // Turn, player and counters are taken only from a start position; a step copied from the
    // archive keeps its fresh defaults.
    if (g_p_GSS_start) {
        step->m_turn_nr = source.m_turn_nr;
        step->m_current_player = source.m_current_player;
        step->m_money_spent = source.m_money_spent;
        step->m_units_created = source.m_units_created;
        step->m_units_destroyed = source.m_units_destroyed;
        step->m_units_starved = source.m_units_starved;
    }
    step->m_map_color = source.m_map_color;
    step->m_map_units = source.m_map_units;

    g_units_mods_def_reset();
    const CGame_Rules& rules = g_Game_Rules__current;
    for (int row = 0; row < CGame_Step_Short::k_rows; ++row) {
        // Type 0 gets no values of its own, and its may-have entry is set to 0 below.
        for (int t = 1; t < EM::k_types_Q; ++t) {
            step->m_units_own_values[row].emplace(CBPT(0, t), rules.m_units_mods[row][t].m_unit);
            step->m_may_have[row][t] = rules.m_may_have[row][t];
        }
        step->m_may_have[row][0] = 0;
    }
    // From here the archive owns the step, and f_clean__m_p_GSA_archive_ deletes it.
    m_p_GSA_archive.push_back(step);
    return true;
}

// Puts players in the game first, keeping their old order unless `reset` asks for colour order,
// then adds the missing ones, then those out of the game as negative numbers. With four players, 3
// out of the game and an old order of 3, 4, 2, the result is 4, 2, 1, -3 and the return value 3.
int CGame_Info::f_refresh_edit_players_order__ret_Players_q_with_provinces(bool reset)
{
    int i = 0;
    if (!reset) {
        // Compacts the order in place; i never passes p, so no entry is overwritten before it is
        // read.
        for (int p = 0; p < k_order_positions; ++p) {
            const int e = order_position(p);
            const CPlayer_Info* player = f_player(e);
            if (player && e - 1 < m_players_Q && i < k_order_positions && player->m_bl_in_game)
                order_position(i++) = static_cast<signed char>(e);
        }
    }
    for (int n = 1; n <= int(m_players.size()); ++n) {
        CPlayer_Info& player = m_players[n - 1];
        if (!player.m_bl_in_game) {
            // With setting 0 each player out of the game draws a new level on every call, so
            // repeated calls can change it.
            const int level = m_bot_level_setting == 0 ? random_bot_level_1_to_4() : m_bot_level_setting;
            player.m_bot_level = std::min(level, 4);
        } else if (reset && i < k_order_positions) {
            order_position(i++) = static_cast<signed char>(n);
        }
    }
    for (int n = 1; n <= int(m_players.size()) && i < k_order_positions; ++n) {
        bool listed = false;
        for (int p = 0; p < k_order_positions; ++p)
            listed = listed || order_position(p) == n;
        if (m_players[n - 1].m_bl_in_game && !listed)
            order_position(i++) = static_cast<signed char>(n);
    }
    // Counts on separately from i, so the return value leaves out the negative entries.
    int next = i;
    for (int n = 1; n <= int(m_players.size()) && next < k_order_positions; ++n) {
        if (!m_players[n - 1].m_bl_in_game)
            order_position(next++) = static_cast<signed char>(-n);
    }
    return i;
}

// All names are cleared first, so players out of the game end up without one.
void CGame_Info::f_refresh_all_players_name()
{
    for (CPlayer_Info& player : m_players)
        player.m_name.clear();
    int humans = 0;
    int bots = 0;
    auto name = [&](CPlayer_Info& player) {
        const int number = player.m_bl_human ? ++humans : ++bots;
        player.m_name = mLE.getText(player.m_bl_human ? 203 : 204, true, std::to_string(number));
    };
    if (!g__ME.m_bl_in_editor) {
        for (CPlayer_Info& player : m_players)
            if (player.m_bl_in_game)
                name(player);
        return;
    }
    // Numbers follow the players order here: for 4, 2, 1, -3 with only player 2 human, player 4 is
    // bot 1, player 2 human 1 and player 1 bot 2. Negative entries are skipped.
    for (int p = 0; p < k_order_positions; ++p) {
        const int n = order_position(p);
        CPlayer_Info* player = n > 0 && n <= m_players_Q ? f_player(n) : nullptr;
        if (player && player->m_bl_in_game)
            name(*player);
    }
}
