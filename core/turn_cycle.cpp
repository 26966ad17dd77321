// The turn cycle: game set-up, the pass to the next player, the start of a local player's turn
// (game-turn start, bankruptcy, starvation, income, refilled units, automatic save) and its end.
#include "common/app_globals.h"
#include "common/hooks.h"
#include "common/sounds.h"
#include "core/bar_requests.h"
#include "core/game_info.h"
#include "core/game_rules.h"
#include "core/game_step_changes.h"
#include "core/hints.h"
#include "core/load_save_wrapper.h"
#include "core/map_edit_wrapper.h"
#include "core/map_marks.h"
#include "core/map_view.h"
#include "core/online_game.h"
#include "platform/engine/clock.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int k_first_province_id = 257;

// Gives null when there is no game info or the archive number lies outside the archive, so callers
// must test the result before using it.
CGame_Step_Short* archive_entry()
{
    if (!gpGI || g_current_archive_nr < 0 || g_current_archive_nr >= int(gpGI->m_p_GSA_archive.size()))
        return nullptr;
    return gpGI->m_p_GSA_archive[g_current_archive_nr];
}

bool online_game_in_progress() { return gf_online_turn().f_online_game_in_progress(); }

// The columns of row y in the usable area.
int first_usable_column(int y) { return CMap::m_x_shift - y + y / 2; }

// Calls visit(x, y) row by row, leaving out column 0, row 0 and the last row. The rows are
// staggered, so the first column moves one to the left every second row: with a shift of 10, rows
// 1 and 2 begin at column 9, rows 3 and 4 at column 8.
template <class Visit> void for_each_usable_tile(Visit visit)
{
    for (int y = 1; y <= CMap::m_h - 2; ++y)
        for (int x = std::max(1, first_usable_column(y)); x < first_usable_column(y) + CMap::m_usable_w && x < CMap::m_w; ++x)
            visit(x, y);
}

} // namespace

void CGame_Step_Changes::f_clear_selection()
{
    f_clean_selection(true, true, true);
    g_map_marks.m_highlight_targets.clear();
    // The next player's map shows no dim overlay while it thinks.
    gf_if_hooked(g_map_view.m_restart_bounce);
    gf_if_hooked(g_map_view.m_draw, int(E_REFRESH_MODE::e_pending));
}

void CGame_Step_Changes::f_ask_for_icons_again()
{
    gf_if_hooked(g_map_view.m_apply_attack_defence_icons_again);
    f_start_AD_icons_show();
}

// Empties what the last turn left behind. The turn start fills the lists of units and capitals
// afterwards, so a call after that filling would take the new player's options away.
void CGame_Step_Changes::f_reset_turn_data(CGame_Step_Full& step)
{
    g_map_marks.m_selected_unit_cell = CSelected_unit_cell{EM::e_empty, 0, 0};
    g_map_marks.m_selected_province = CSelected_province{0, 99};
    step.m_units_able_to_act.clear();
    step.m_handled_units.clear();
    step.m_capitals_able_to_buy.clear();
}

void CGame_Step_Changes::f_game_data_and_map__setup(bool)
{
    f_clear_selection();
    CGame_Step_Full* current = f_current_step();
    // Without an archive entry or a current step the set-up ends here, with the selection already
    // cleared.
    if (!archive_entry() || !current)
        return;
    if (m_bl_game_start_pending) {
        m_anim_base_ms_others = m_anim_base_ms_human = 2000;
        f_apply_anim_factor_cap();
        current->m_countries_id_map.refresh_countries_list(E_update_provinces_money::e_take_pending);
        m_wave_end_ms = 0;
        // Network games are saved here, at the set-up; the turn start saves only when
        // g_new_game_asked_network is off, so one game start is not saved in both places.
        if (g_new_game_asked_network && !g__LS.m_bl_skip_next_autosave)
            g__LS.f___autosave___last_game();
        m_game_start_ms = vx::engine_ms();
        f_time_left_update(-1);
    }
    f_reset_turn_data(*current);
    f_update_map_PQ__alive_provinces__and__actual_map_size(false, false);
    f_ask_for_icons_again();
    CInfluence_on_cells_map__f_refresh();
    g_bar_requests.m_bl_play_tile_info__asked = 1;
    g_map__small_refresh_mode__asked = 4;
    gf_ask_big_redraw(2);
}

// Trees are spawned first and the province list refreshed after, so the refresh works on the map
// with the new plants.
void CGame_Step_Changes::f_game_turn_start()
{
    f_spawn_trees_for_new_Turn();
    if (CGame_Step_Full* current = f_current_step())
        current->m_countries_id_map.refresh_countries_list(E_update_provinces_money::e_keep);
}

// Ends the running turn, looks for the next player in the game and starts that player's turn if it
// is local. After a load the number stays on the loaded player, whose turn is started again
// instead of being passed.
void CGame_Step_Changes::f_current_Player_Turn__pass(bool)
{
    // A pass made at the end of an animation carries out a pending end-turn request as well:
    // passing again for it would skip the next player.
    m_bl_pass_after_animation = 0;
    m_bl_pass_asked = 0;
    gf_online_turn().f_forget_last_applied_turn();
    // The requests above are already cleared at this point, so a pass refused here, as in edit
    // mode, is dropped and not tried again later.
    if (!gpGI || g_current_Player_nr < 1 || g_current_Player_nr > int(gpGI->m_players.size()) || g__ME.m_edit_mode > 0)
        return;
    if (m_bl_game_start_pending)
        f_game_data_and_map__setup(false);
    else
        f_current_Player_Turn__end();
    // Number 0 makes the first step of the search below land on player 1. It also leaves previous
    // at 0, so no ended turn is handled for a game that has only begun.
    if (m_bl_game_start_pending && !g__LS.m_bl_just_loaded) {
        g_current_Player_nr = 0;
        if (g_p_GSS_start)
            g_p_GSS_start->m_current_player = 1;
        m_hint_state = 0;
    }
    m_ai2___provinces_execute_left_set.clear();
    const int list_size = int(gpGI->m_players.size());
    int previous = g_current_Player_nr;
    // After a load the current number is already the player to move, so the one before it is
    // worked out backwards: 3 gives 2, and 1 wraps round to m_players_Q.
    if (g__LS.m_bl_just_loaded)
        previous = g_current_Player_nr == 1 ? gpGI->m_players_Q : g_current_Player_nr - 1;
    auto is_local = [&](int n) { return gpGI->f_player(n) && gpGI->f_player(n)->m_bl_local; };
    // While the game is not running only the ended local turn is wound up. No next player is
    // chosen and m_bl_just_loaded stays set for a later pass.
    if (!m_bl_game_running) {
        if (previous >= 1 && !m_bl_game_start_pending && is_local(previous))
            f_current_Player_Turn__end__for_locals_only(previous);
        return;
    }
    // Player 1 out of the game has no turn, but its game-turn start still runs once per game turn.
    bool absent_player_1_passed = false;
    // The bound ends the search even if no player is in the game. With four players, the turn
    // passing from 4 and player 1 out: the number goes to 5, wraps to 1, notes the absent player
    // 1, then stops at 2.
    for (int step = 1; step <= 3 * list_size; ++step) {
        if (!g__LS.m_bl_just_loaded)
            ++g_current_Player_nr;
        if (g_current_Player_nr > gpGI->m_players_Q || g_current_Player_nr > list_size)
            g_current_Player_nr = 1;
        // At a game start the first player reached is taken, whether or not it is marked as in the
        // game.
        if (gpGI->f_player(g_current_Player_nr)->m_bl_in_game || m_bl_game_start_pending)
            break;
        if (g_current_Player_nr == 1)
            absent_player_1_passed = true;
        // The number is not raised after a load, so further rounds would only test the same player
        // again.
        if (g__LS.m_bl_just_loaded)
            break;
    }
    if (online_game_in_progress()) {
        if (previous >= 1 && !m_bl_game_start_pending && is_local(previous))
            f_current_Player_Turn__end__for_locals_only(previous);
        // Received turns are matched by turn number, so every device counts each game turn, after
        // the ended turn went out with its own number. A remote player 1's plants come with its
        // turn; an absent player 1's grow on the fastest device only.
        const bool remote_player_1_reached = g_current_Player_nr == 1 && !m_bl_game_start_pending && !is_local(1);
        // The branches exclude each other, so an absent player 1 passed on the way and a remote
        // player 1 reached never both count the same pass.
        if (absent_player_1_passed && g__TD__I_am_the_fastest_participant)
            f_game_turn_start();
        else if (absent_player_1_passed || remote_player_1_reached)
            f_advance_game_turn_nr();
        COnline_turn& turn = gf_online_turn();
        turn.m_ms_turn_start = vx::engine_ms();
        turn.m_ms_turn_deadline = turn.m_ms_turn_start + gf_online_turn_limit_ms();
    } else {
        if (absent_player_1_passed)
            f_game_turn_start();
        f_time_left_update(-1);
    }
    // When one local human follows another outside an online game, the losers are checked and the
    // history is cut to a single step before the new turn starts, so the steps of the ended turn
    // are no longer held.
    if (!online_game_in_progress() && previous >= 1 && !m_bl_game_start_pending && gf_is_local_human(previous) &&
        gf_is_local_human(g_current_Player_nr)) {
        if (CGame_Step_Full* current = f_current_step())
            current->m_countries_id_map.refresh_countries_list(E_update_provinces_money::e_keep);
        f_check_for_loosers(true);
        f_current_Player_Turn__end__for_locals_only(g_current_Player_nr);
    }
    gf_if_hooked(g_map_view.m_refresh_attack_defence_icons);
    if (is_local(g_current_Player_nr)) {
        f_current_Player_Turn__start__for_locals_only(true);
        // A human's new turn searches its hints again from the first bot step, also when hints
        // are off now and shown later in the turn.
        if (gpGI->f_player(g_current_Player_nr)->m_bl_human) {
            m_hint_resume_step = 1;
            gf_hint_ask_new_search(*this);
        }
    }
    // Cleared last, because the turn start above reads it to decide whether the units' remaining
    // moves come from the save.
    g__LS.m_bl_just_loaded = 0;
}

// Prepares the current player's turn in a fixed order: trees and province refresh, bankruptcies,
// one walk over the map for units and capitals, then income, and last the start of a bot or the
// automatic save. Each stage uses what the one before it settled.
void CGame_Step_Changes::f_current_Player_Turn__start__for_locals_only(bool game_turn_start_allowed)
{
    CGame_Step_Full* current = f_current_step();
    if (!current)
        return;
    const int player = g_current_Player_nr;
    if (!m_bl_game_start_pending) {
        if (player == 1 && game_turn_start_allowed)
            f_spawn_trees_for_new_Turn();
        if (player == 1 || gf_online_my_seat() != 0)
            current->m_countries_id_map.refresh_countries_list(E_update_provinces_money::e_keep);
    }
    f_reset_turn_data(*current);
    auto& provinces = current->m_countries_list;
    // Bankrupt provinces are collected before the map walk, which starves their soldiers, and
    // before the income, which passes them over.
    std::set<uint16_t> bankrupt;
    if (!m_bl_game_start_pending) {
        for (auto& [id, p] : provinces) {
            // Losing money is not enough for bankruptcy: a province whose money still covers the
            // coming turn keeps its soldiers. Otherwise its money is set to 0 and stays there this
            // turn, as no income is added.
            if (p.m_color == player && p.m_net_income < 0 && gf_money_after_turns(p, 0, 0, 1) < 0) {
                p.m_money = 0;
                bankrupt.insert(id);
            }
        }
    }
    CPlayer_Info* info = gpGI ? gpGI->f_player(player) : nullptr;
    if (!info)
        return;
    const bool local = info->m_bl_local;
    bool refill = true;
    // A loaded turn goes on with the units and moves the save recorded. Refilling them as well
    // would give units that had already acted their moves back, so it is done only for save
    // versions below 262 or when the load asks for it.
    if (g__LS.m_bl_just_loaded && local) {
        current->m_units_able_to_act = g_GSS_start__m_Current_Player__loaded;
        refill = g__LS.m_version_loaded < 262 || g_GSS_start__m_Current_Player__need_to_recreate__load;
    }
    const bool one_tile_buys = g_Game_Rules__current.m_switches[e_rule_one_tile_province_units] != 0;
    CGame_Step_Short& s = current->m_step;
    // Each tile is visited once and takes one branch at most, so a soldier that starves now stays
    // a grave for this turn and turns into e_zombi1 at a later turn start of the tile's owner.
    for_each_usable_tile([&](int x, int y) {
        if (s.m_map_color.f_at(x, y) != player)
            return;
        uint8_t& unit = s.m_map_units.f_at(x, y);
        const uint16_t id = current->m_countries_id_map.f_id(x, y);
        if (gf_is_soldier_type(unit)) {
            // A soldier on a tile whose id is below k_first_province_id starves just like one in a
            // bankrupt province.
            if (id < k_first_province_id || bankrupt.count(id)) {
                unit = EM::e_grave;
                gf_add_saturated(s.m_units_starved, 1);
            } else if (provinces.count(id) && local && refill && CMap::f_is_playable(x, y)) {
                const int attacks = f_get_unit_ibb_modifier_val__on_map__or_def(UMT::e_attacks_per_turn, x, y);
                const int moves = f_get_unit_ibb_modifier_val__on_map__or_def(UMT::e_moves_per_turn, x, y);
                // Negative values are raised to 0 before the narrowing to uint8_t, where -1 would
                // turn into 255 moves.
                current->m_units_able_to_act[CBPT(x, y)] = CAM_pts{uint8_t(std::max(0, attacks)), uint8_t(std::max(0, moves))};
            }
        } else if (unit == EM::e_grave) {
            unit = EM::e_zombi1;
        } else if (unit == EM::e_capital) {
            const auto found = provinces.find(gf_province_id(x, y));
            // A capital is entered here without a look at its money; the income loop below takes
            // out those that cannot pay. A province of one tile counts only when the rule switch
            // allows it.
            if (found != provinces.end() && local && (one_tile_buys || found->second.m_tiles_Q >= 2))
                current->m_capitals_able_to_buy.insert(CBPT(x, y));
        }
    });
    info->m_bl_has_units_able_to_act = !current->m_units_able_to_act.empty();
    m_in_game_at_turn_start.clear();
    for (const CPlayer_Info& p : gpGI->m_players)
        m_in_game_at_turn_start.push_back(p.m_bl_in_game);

    CGame_Step_Short* archive = archive_entry();
    const bool human_here = gf_is_local_human(player);
    // No income is paid at a game start or while the archived turn number is 0, so the first turn
    // is played with the money the provinces already have.
    if (!m_bl_game_start_pending && archive && archive->m_turn_nr != 0) {
        m_coins_from.clear();
        m_coins_to.clear();
        for (auto& [id, p] : provinces) {
            if (p.m_capital == 0 || p.m_color != player)
                continue;
            // The capital is stored as x * 256 + y: 1290 gives column 5, row 10. The value 0
            // stands for no capital, and such provinces are skipped above.
            const CBPT capital(p.m_capital / 256, p.m_capital % 256);
            if (!bankrupt.count(id)) {
                if (human_here) {
                    // This loop only prepares the flying coins a local human sees; the money
                    // itself is added once per province below it.
                    for (const CBPT t : p.m_tiles) {
                        const int change = f_get_unit_support_on_map(uint8_t(t.x), uint8_t(t.y));
                        if (change == 0 || change == -9999)
                            continue;
                        // The start tile is packed in the low 16 bits and the target tile in the
                        // bits above. A tile with a negative change gets a second entry in the
                        // other list, with the two ends swapped.
                        m_coins_from.push_back(CCoin_fly{uint32_t(t.f_packed()) | (uint32_t(capital.f_packed()) << 16), 1.0f});
                        if (change < 0)
                            m_coins_to.push_back(CCoin_fly{uint32_t(capital.f_packed()) | (uint32_t(t.f_packed()) << 16), 1.0f});
                        gf_create_hidden_coin_sprite(t);
                    }
                }
                gf_add_saturated(p.m_money, p.m_net_income);
            }
            // Tested after the income is added, so the new money counts: with a cheapest price of
            // 10, a province rising from 8 to 11 keeps its capital in the list, while one rising
            // from 5 to 8 loses it.
            if (local && p.m_money < gpGI->m_cheapest_soldier_price)
                current->m_capitals_able_to_buy.erase(capital);
            if (human_here)
                p.m_auto_move_values.assign(6, 0);
        }
        if (human_here) {
            m_coins_phase[0] = m_coins_from.empty() ? 0 : 1;
            m_coins_phase[1] = m_coins_to.empty() ? 0 : 1;
        }
    }
    if (!m_bl_game_start_pending && archive)
        current->m_auto_move_values.assign(6, 0);
    f_ask_for_icons_again();
    CInfluence_on_cells_map__f_refresh();
    g_bar_requests.m_bl_play_tile_info__asked = 1;

    if (info->m_bl_human || !local) {
        g_change_nr_current_O = 0;
        m_cell_changes.clear();
        g_map__small_refresh_mode__asked = 4;
    } else if (m_bl_game_running) {
        // The collapse rewrites the step history, so it waits until the turn's units, money and
        // capitals are settled; the bot then starts from that state. Nothing below uses current or
        // provinces any more.
        f_collapse_history_to_bot_turn_start();
        f_make_bot_move_Start();
    }
    gf_ask_big_redraw(2);
    if (human_here && archive && !m_bl_game_start_pending)
        gf_playSound(E_SOUND_ID::e_coin_long);
    if (archive) {
        if (!g_new_game_asked_network && !g__LS.m_bl_skip_next_autosave && human_here)
            g__LS.f___autosave___last_game();
        // Dropped at each turn start with an archive entry, whether or not a save was due, so one
        // request to skip does not hold back later saves.
        g__LS.m_bl_skip_next_autosave = 0;
    }
}

// Leaves two equal steps: step 0 keeps the state at the start of the bot's turn and step 1 becomes
// the current one. With step 5 of 8 current, step 5 is copied to 0, the rest is cut off and step 1
// is filled from step 0.
void CGame_Step_Changes::f_collapse_history_to_bot_turn_start()
{
    if (g_change_nr_current_A > 0 && g_change_nr_current_A < int(m_steps_history.size()))
        m_steps_history[0] = m_steps_history[g_change_nr_current_A];
    // This also lengthens a history of one step, so the write to step 1 below stays in range.
    m_steps_history.resize(2);
    m_steps_history[1] = static_cast<const CGame_Step_Full&>(m_steps_history[0]);
    g_change_nr_previou = 0;
    g_change_nr_current_A = 1;
    g_change_nr_current_O = 1;
    m_cell_changes.assign(2, CCell_changes_Move_Wave());
    m_ai2_refused_buy_tiles.clear();
}

// Winds up a local player's turn: its moves are prepared for sending, the history shrinks to the
// final step, and the wave and move lists are emptied. Does nothing while a game start is pending
// or when the player does not exist.
void CGame_Step_Changes::f_current_Player_Turn__end__for_locals_only(int player)
{
    if (m_bl_game_start_pending || !gpGI || !gpGI->f_player(player))
        return;
    // Steps after the current one were taken back and are not part of the turn. With step 3
    // current out of 6 steps, four remain, 0 to 3.
    if (g_change_nr_current_A >= 0 && g_change_nr_current_A + 1 < int(m_steps_history.size()))
        m_steps_history.resize(g_change_nr_current_A + 1);
    // The moves are prepared while the steps of the turn are still held, before the history is cut
    // down to one.
    f_prepare_user_moves_for_sending(player, 0);
    g_change_nr_previou = 0;
    if (m_steps_history.size() >= 2) {
        // The final step must be copied to place 0 before the cut, or the state from the start of
        // the turn would be kept instead.
        if (g_change_nr_current_A > 0 && g_change_nr_current_A < int(m_steps_history.size()))
            m_steps_history[0] = static_cast<const CGame_Step_Full&>(m_steps_history[g_change_nr_current_A]);
        m_steps_history.resize(1);
    }
    g_change_nr_current_A = 0;
    // Sent before m_moves_list is emptied below, and only for a human player in an online network
    // game.
    if (g_new_game_asked_network && online_game_in_progress() && gpGI->f_player(player)->m_bl_human)
        f_send_current_ended_turn_moves_to_others_participants(player);
    m_wave_end_ms = 0;
    m_wave_nr = 0;
    m_wave_cells.clear();
    g_map_marks.m_changing_borders.clear();
    m_moves_list.clear();
    if (g_new_game_asked_network)
        m_animation_mode = 4;
    gf_ask_big_redraw(2);
}

// Stops the bot's work and resets its progress for whichever player's turn ends, local or not; the
// history is left to f_current_Player_Turn__end__for_locals_only.
void CGame_Step_Changes::f_current_Player_Turn__end()
{
    f_make_bot_move_Stop_fake();
    m_bot_progress_total = 0;
    m_bot_progress_done = 0;
    m_bl_bot_thinking = 0;
    f_clear_selection();
}

void CGame_Step_Changes::f_start_AD_icons_show()
{
    if (!gf_is_local_human(g_current_Player_nr))
        return;
    gf_if_hooked(g_map_view.m_restart_attack_defence_icons_show);
}

void gf_create_hidden_coin_sprite(CBPT tile)
{
    gf_if_hooked(g_map_view.m_make_hidden_coin, tile);
}

void CGame_Step_Changes::f_load_current_map_from_archive()
{
    const CGame_Step_Short* archive = archive_entry();
    if (!archive)
        return;
    // The current step is fetched only after the reset, so the copy goes into the step that is
    // current from then on. The province list is not filled here.
    reset();
    CGame_Step_Full* current = f_current_step();
    if (!current)
        return;
    CGame_Step_Short& s = current->m_step;
    s.m_turn_nr = archive->m_turn_nr;
    s.m_current_player = archive->m_current_player;
    s.m_money_spent = archive->m_money_spent;
    s.m_units_created = archive->m_units_created;
    s.m_units_destroyed = archive->m_units_destroyed;
    s.m_units_starved = archive->m_units_starved;
    s.m_map_color = archive->m_map_color;
    s.m_map_units = archive->m_map_units;
}

// Sets the money rather than adding to it. An amount stored under the province's capital wins over
// the rules' start money, even when it is 0; provinces without a capital are left as they are.
void CGame_Step_Changes::f_set__start_money()
{
    CGame_Step_Full* current = f_current_step();
    if (!current)
        return;
    for (auto& [id, p] : current->m_countries_list) {
        if (p.m_capital == 0)
            continue;
        const auto found = g__LS.m_trans_provinces_money.find(p.m_capital);
        p.m_money = found != g__LS.m_trans_provinces_money.end() ? found->second : g_Game_Rules__current.m_start_money;
    }
}
