// The history as the player sees it: animation modes, waves handed out in order, undo and redo,
// and the end of an animation with its collapse, losers check and pass.
#include "common/hooks.h"
#include "common/sounds.h"
#include "core/bar_requests.h"
#include "core/current_turn.h"
#include "core/game_info.h"
#include "core/game_step_changes.h"
#include "core/hints.h"
#include "core/map_marks.h"
#include "core/map_view.h"
#include "core/online_game.h"
#include "platform/engine/clock.h"

#include <algorithm>

namespace {

enum E_animation_mode : int { e_none = 0, e_undo = 1, e_redo = 2, e_new_command = 3, e_turn_replay = 4, e_replay_after = 5 };
// A wave of 70 ms is not shown at all: f_Animation_start_next_wave then empties the queue instead
// of playing it.
constexpr int k_shortest_shown_wave_ms = 71;

// Tile coordinates lose their sign here, so -5 becomes 5. The byte layout is relied on elsewhere:
// lead_replay_owners reads the owner-changed flag from byte 0, the new owner from byte 3 and the
// target tile from m_tiles[2] and [3].
CCell_changes_Move_Wave_Extended extended_of(const CCell_changes_Move_Wave& m)
{
    CCell_changes_Move_Wave_Extended e;
    const int8_t tiles[4] = {m.m_from_x, m.m_from_y, m.m_to_x, m.m_to_y};
    for (int i = 0; i < 4; ++i)
        e.m_tiles[i] = static_cast<uint8_t>(std::abs(int(tiles[i])));
    e.m_bytes_4_11[0] = m.m_bl_owner_changed;
    e.m_bytes_4_11[1] = m.m_bl_purchase;
    e.m_bytes_4_11[2] = m.m_bl_not_purchase;
    e.m_bytes_4_11[3] = m.m_owner_after;
    e.m_bytes_4_11[4] = m.m_zero;
    std::copy(std::begin(m.m_unit_types), std::end(m.m_unit_types), e.m_bytes_4_11 + 5);
    e.m_kind = m.m_kind;
    e.m_wave_nr = m.m_wave_nr;
    return e;
}

// Runs when an animation opens and again when it ends, so no selection made on one snapshot
// outlives the change to another. The tapped tile (0, 0) stands for none.
void reset_view_selection()
{
    g_GS_Changes.m_tap_state = 0;
    g_map_marks.m_selected_cell[0] = g_map_marks.m_selected_cell[1] = 0;
    g_map_marks.f_reset_selected_ranges();
    g_map_marks.m_selected_unit_cell = CSelected_unit_cell{EM::e_empty, 0, 0};
    g_map_marks.m_selected_TO_unit = 0;
    g_map_marks.m_selected_province = CSelected_province{};
    g_tapped_new_x = g_tapped_new_y = 0;
    g_bar_requests.m_bl_play_tile_info__asked = 1;
    g_GS_Changes.f_refresh_selected_tile_info(false);
}

bool is_replay(int mode) { return mode == e_turn_replay || mode == e_replay_after; }

// Both replay owner layers start from the owners of the snapshot the replay is drawn from.
void copy_replay_owners_from(int snapshot)
{
    const CMap& owners = g_GS_Changes.m_steps_history[snapshot].m_step.m_map_color;
    g_map_marks.m_replay_owners_lagging = owners;
    g_map_marks.m_replay_owners_leading = owners;
}

bool inside_grid(int x, int y) { return x >= 1 && x < CMap::m_w && y >= 1 && y < CMap::m_h; }

// The leading replay layer shows each captured target's new owner from its wave's start.
void lead_replay_owners(const std::list<CCell_changes_Move_Wave_Extended>& cells)
{
    for (const CCell_changes_Move_Wave_Extended& c : cells) {
        const int x = c.m_tiles[2];
        const int y = c.m_tiles[3];
        if (c.m_bytes_4_11[0] && inside_grid(x, y))
            g_map_marks.m_replay_owners_leading.f_at(x, y) = c.m_bytes_4_11[3];
    }
}

} // namespace

// The player to move picks the base time; a missing player gets the one for non-humans. The
// product is cut to whole milliseconds: 250 with a factor of 0.25 gives 62.
int CGame_Step_Changes::f_wave_duration_ms() const
{
    const CPlayer_Info* p = gpGI ? gpGI->f_player(g_current_Player_nr) : nullptr;
    const float base = p && p->m_bl_human ? m_anim_base_ms_human : m_anim_base_ms_others;
    return static_cast<int>(base * m_anim_factor);
}

// Opens an animation when none runs, then hands out the cells of wave m_wave_nr. While one is
// running the mode argument has no effect and the call only hands out cells. The number is set to
// 1 on opening and is only read after that, so whoever asks for a later wave must have advanced it
// first.
void CGame_Step_Changes::f_Animation_start_next_wave(int mode)
{
    if (mode >= e_undo && mode <= e_replay_after && m_animation_mode == e_none) {
        m_wave_nr = 1;
        m_animation_mode = mode;
        if (mode <= e_new_command) {
            const int old_A = g_change_nr_current_A;
            g_change_nr_previou = std::max(0, old_A);
            if (mode == e_redo) {
                ++g_change_nr_current_A;
                ++g_change_nr_current_O;
            } else if (mode == e_undo) {
                --g_change_nr_current_A;
                --g_change_nr_current_O;
            } else {
                g_change_nr_previou = std::max(0, g_change_nr_current_A - 1);
            }
            m_moves_list.clear();
            // Entry i of m_cell_changes leads from snapshot i - 1 to i. With the current change at
            // 3, undo goes to 2 and plays entry 3, while redo goes to 4 and plays entry 4. A new
            // command's snapshot is already current, say 4, so previous becomes 3 and entry 4
            // plays.
            const int e = mode == e_undo ? g_change_nr_current_A : g_change_nr_previou;
            if (e + 1 >= 0 && e + 1 < int(m_cell_changes.size())) {
                CCell_changes_Move_Wave entry = m_cell_changes[e + 1];
                // Renumbered on a copy to match the m_wave_nr of 1 set above; the entry kept in
                // the history is untouched.
                entry.m_wave_nr = 1;
                m_moves_list.push_back(entry);
            }
        } else if (mode == e_turn_replay) {
            if (!m_steps_history.empty())
                copy_replay_owners_from(0);
        } else {
            // Neither replay mode fills m_moves_list, so its waves must be queued before the call.
            // With 5 snapshots and a replay from 2, current becomes 4 and previous 2. A start of 9
            // clamps previous to 4 and leaves the owner layers as they were.
            const int n = int(m_steps_history.size());
            g_change_nr_current_A = g_change_nr_current_O = n - 1;
            g_change_nr_previou = std::clamp(m_replay_from_change, 0, std::max(0, n - 1));
            if (m_replay_from_change >= 0 && m_replay_from_change < n)
                copy_replay_owners_from(m_replay_from_change);
        }
        reset_view_selection();
        g_map_marks.f_update_hightlited_tile(0, 0);
        g_bar_requests.m_bl_play_buttons_visibility__asked = 1;
        if (mode != e_turn_replay)
            gf_if_hooked(g_map_view.m_draw, int(E_REFRESH_MODE::e_previous_snapshot));
    } else if (is_replay(m_animation_mode)) {
        gf_if_hooked(g_map_view.m_end_previous_wave);
    }
    m_wave_cells.clear();
    g_map_marks.m_changing_borders.clear();
    const int duration = f_wave_duration_ms();
    if (duration >= k_shortest_shown_wave_ms) {
        // Later waves stay queued for later calls. Since erase returns the following element, the
        // iterator moves on in just one of the two branches.
        for (auto it = m_moves_list.begin(); it != m_moves_list.end();) {
            if (it->m_wave_nr == m_wave_nr) {
                m_wave_cells.push_back(extended_of(*it));
                it = m_moves_list.erase(it);
            } else {
                ++it;
            }
        }
        // Set even when no cell matched; f_Animation_ended_all puts it back to 0. A non-zero value
        // is what onTap takes for a running animation.
        m_wave_end_ms = vx::engine_ms() + duration;
    } else {
        // With the queue dropped and m_wave_cells empty, the last branch below ends the animation
        // in this same call, unless bot progress is above zero.
        m_moves_list.clear();
        g_map_marks.m_changing_borders.clear();
    }
    if (!m_wave_cells.empty()) {
        // The leading owner layer is updated before the wave starts, so the hook already finds the
        // new owners in it.
        if (is_replay(m_animation_mode) && m_steps_history.size() >= 2)
            lead_replay_owners(m_wave_cells);
        gf_if_hooked(g_map_view.m_start_current_wave);
    } else if (!(m_bot_progress_total > 0)) {
        f_Animation_ended_all(true);
    }
}

// Clears the animation first, then checks for losers, and passes the turn last. With end_of_waves
// false it stops before the pass and the hint search.
void CGame_Step_Changes::f_Animation_ended_all(bool end_of_waves)
{
    m_wave_end_ms = 0;
    m_wave_nr = 0;
    m_wave_cells.clear();
    g_map_marks.m_changing_borders.clear();
    m_moves_list.clear();
    reset_view_selection();
    gf_ask_big_redraw(2);
    if (m_bl_coin_sound_asked) {
        gf_playSound(E_SOUND_ID::e_coin_short);
        m_coins_phase[0] = 1;
        m_bl_coin_sound_asked = 0;
    }
    if (m_animation_mode == e_turn_replay && m_steps_history.size() == 2) {
        // The turn's worked-on entry becomes the only one, moved whole (an assignment would copy
        // its layers and own values).
        CGame_Step_Full worked = std::move(m_steps_history[1]);
        m_steps_history.clear();
        m_steps_history.push_back(std::move(worked));
        // The change numbers index the history, so all three must point at its one remaining
        // entry, and m_cell_changes is cut to the same length.
        g_change_nr_previou = g_change_nr_current_A = g_change_nr_current_O = 0;
        m_cell_changes.resize(1);
    }
    // Reset after the turn replay test above, which still needs the mode, and before the losers
    // check and the pass, because a new animation can open only from e_none.
    m_animation_mode = e_none;
    CInfluence_on_cells_map__f_refresh();
    g_bar_requests.m_bl_play_buttons_visibility__asked = 1;
    if (m_bl_game_running && m_auto_move_kind_asked == 0)
        f_check_for_loosers(true);
    if (!m_bl_game_running || !gpGI || !end_of_waves)
        return;
    const CPlayer_Info* p = gpGI->f_player(g_current_Player_nr);
    if (!p)
        return;
    if (p->m_bl_local) {
        // A local bot passes at the end of its waves; a local human only after f_pass_the_turn has
        // set the flag.
        if (!p->m_bl_human || m_bl_pass_after_animation)
            f_current_Player_Turn__pass(false);
    } else {
        // A remote player's replayed turn passes once, when the replay named this player and turn.
        COnline_turn& turn = gf_online_turn();
        if (turn.m_last_applied_player == g_current_Player_nr && turn.m_last_applied_turn == gf__get_current_turn_nr()) {
            turn.f_forget_last_applied_turn();
            f_current_Player_Turn__pass(false);
        }
    }
    // The local human now to move (after a pass, the new player) gets a new hint search.
    if (gf_hint_local_human_to_move(*this))
        gf_hint_ask_new_search(*this);
}

// Cuts the animation short as if its waves had all played: those still queued are dropped, and the
// turn may pass within this call.
void CGame_Step_Changes::f_Animation_end_now()
{
    m_wave_end_ms = 0;
    f_Animation_ended_all(true);
}

// Does not pass by itself: it leaves two flags, and m_bl_pass_after_animation lets
// f_Animation_ended_all pass a local human's turn.
void CGame_Step_Changes::f_pass_the_turn()
{
    m_auto_move_kind_asked = 0;
    if (m_hint_state != 0 && m_hint_countdown == 0) {
        f_hint_clear(true, true);
        // Set after the clear call, so 5 is the state that remains.
        m_hint_state = 5;
        if (m_bl_first_offer_hint)
            f_turn_off_first_offer_to_hint();
    }
    // The turn's flying coins land at once: the map drops their sprites, then they are gone.
    m_coins_phase[0] = m_coins_phase[1] = 2;
    // The hook must run while the phases are 2 and both coin lists are still filled; they are
    // emptied only afterwards.
    gf_if_hooked(g_map_view.m_fly_coins);
    m_coins_phase[0] = m_coins_phase[1] = 0;
    m_coins_from.clear();
    m_coins_to.clear();
    m_bl_pass_after_animation = 1;
    m_bl_pass_asked = 1;
}

// Undo and redo call this before they move, so that the losers check at the animation's end starts
// from the flags of the turn's start. Players beyond the shorter of the two lists keep theirs.
void CGame_Step_Changes::f_restore_in_game_flags_of_turn_start()
{
    if (!gpGI)
        return;
    for (size_t i = 0; i < gpGI->m_players.size() && i < m_in_game_at_turn_start.size(); ++i)
        gpGI->m_players[i].m_bl_in_game = m_in_game_at_turn_start[i];
}

bool CGame_Step_Changes::f_undo_last_command()
{
    // Snapshot 0 has nothing before it, so undo needs a change number of at least 1. A refusal
    // leaves everything unchanged.
    if (g_change_nr_current_A < 1 || g_change_nr_current_A >= int(m_steps_history.size()))
        return false;
    f_restore_in_game_flags_of_turn_start();
    f_Animation_start_next_wave(e_undo);
    // Fetched after the start call, because that call moves the change numbers.
    if (CGame_Step_Full* now = f_current_step())
        now->m_auto_move_values.assign(6, 0);
    return true;
}

bool CGame_Step_Changes::f_redo_next_command()
{
    // With 4 snapshots, redo works from change 2 and is refused from change 3, the last one.
    if (int(m_steps_history.size()) <= g_change_nr_current_A + 1)
        return false;
    f_restore_in_game_flags_of_turn_start();
    f_Animation_start_next_wave(e_redo);
    if (CGame_Step_Full* now = f_current_step())
        now->m_auto_move_values.assign(6, 0);
    return true;
}
