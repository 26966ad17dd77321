// The entry of every command: checks, the new history entry and record, the resolution, and one
// rollback that puts a refused command's game back exactly as it was.
#include "core/bar_requests.h"
#include "core/game_info.h"
#include "core/game_step_changes.h"
#include "core/unit_types.h"

#include <cstdlib>
#include <iterator>

// Everything a command changes before the resolution may still refuse it.
struct CGame_Step_Changes::Command_rollback
{
    int current_A = 0;
    int current_O = 0;
    int previous = 0;
    bool human = false;
    std::vector<CGame_Step_Full> redo_tail;
    std::vector<CCell_changes_Move_Wave> record_tail;
    size_t coins_Q = 0;
    uint8_t coin_sound = 0;
};

void CGame_Step_Changes::f_command_rollback(Command_rollback& saved)
{
    if (saved.human) {
        m_steps_history.resize(saved.current_A + 1);
        for (CGame_Step_Full& step : saved.redo_tail)
            m_steps_history.push_back(std::move(step));
    }
    m_cell_changes.resize(saved.current_O + 1);
    m_cell_changes.insert(m_cell_changes.end(), saved.record_tail.begin(), saved.record_tail.end());
    while (m_coins_from.size() > saved.coins_Q)
        m_coins_from.pop_back();
    m_bl_coin_sound_asked = saved.coin_sound;
    g_change_nr_current_A = saved.current_A;
    g_change_nr_current_O = saved.current_O;
    g_change_nr_previou = saved.previous;
}

namespace {

// Moves the entries after `keep` out of the vector into `tail`.
template <class T> void take_tail(std::vector<T>& v, size_t keep, std::vector<T>& tail)
{
    if (v.size() <= keep)
        return;
    tail.reserve(v.size() - keep);
    for (size_t i = keep; i < v.size(); ++i)
        tail.push_back(std::move(v[i]));
    v.resize(keep);
}

// A bot's purchase on a tile may be refused by chance; a refused tile stays refused for the turn.
bool bot_purchase_allowed(CGame_Step_Changes& gsc, int player, CBPT tile)
{
    if (gsc.m_ai2_refused_buy_tiles.count(tile))
        return false;
    const int level = gpGI->f_player(player)->m_bot_level;
    if (level < 0 || level > 5)
        return true;
    const int chance = gsc.f_bot_chance(level);
    if (chance != 99 && chance < std::rand() % 99) {
        gsc.m_ai2_refused_buy_tiles.insert(tile);
        return false;
    }
    return true;
}

} // namespace

bool CGame_Step_Changes::f_user_command(uint8_t type, uint8_t to_x, uint8_t to_y, uint8_t from_x, uint8_t from_y)
{
    const int player = g_current_Player_nr;
    if (!gpGI || player < 1 || player >= CGame_Step_Short::k_rows || !gpGI->f_player(player) || !f_current_step())
        return false;
    const bool human = gpGI->f_player(player)->m_bl_human;
    if (human && gf_is_local_human(player) && (m_animation_mode != 0 || m_wave_end_ms != 0))
        f_Animation_ended_all(false);
    // Every check that needs no change comes first, so that most refusals touch nothing.
    if (type > 34 || f_current_step()->m_step.m_may_have[player][type] == 0 || to_x == 0 || to_y == 0)
        return false;
    if (to_x >= CMap::m_w || from_x >= CMap::m_w || to_y >= CMap::m_h || from_y >= CMap::m_h)
        return false;
    // A purchase: from the treasury (source (0, 0)), or a farm or tower bought on its own tile.
    const bool purchase = (from_x == 0 && from_y == 0) || (from_x == to_x && from_y == to_y && !gf_is_soldier_type(type));
    if (!human && (m_steps_history.size() < 2 || (purchase && !bot_purchase_allowed(*this, player, CBPT(to_x, to_y)))))
        return false;

    Command_rollback saved;
    saved.current_A = g_change_nr_current_A;
    saved.current_O = g_change_nr_current_O;
    saved.previous = g_change_nr_previou;
    saved.human = human;
    saved.coins_Q = m_coins_from.size();
    saved.coin_sound = m_bl_coin_sound_asked;
    if (g_change_nr_current_O < 0) {
        f_command_rollback(saved);
        return false;
    }
    if (human) {
        take_tail(m_steps_history, size_t(g_change_nr_current_A) + 1, saved.redo_tail);
        m_steps_history.push_back(m_steps_history[g_change_nr_current_A]);
    } else {
        g_change_nr_previou = 0;
        g_change_nr_current_A = 1;
    }
    // A record vector emptied at a turn start grows back to its zero record 0 here.
    take_tail(m_cell_changes, size_t(g_change_nr_current_O) + 1, saved.record_tail);
    m_cell_changes.resize(size_t(g_change_nr_current_O) + 2);
    if (human)
        g_bar_requests.m_bl_play_tile_info__asked = 1;
    ++g_change_nr_current_O;
    if (human)
        ++g_change_nr_current_A;

    uint16_t source_province = 0;
    if (from_x != 0 && from_y != 0)
        source_province = f_current_step()->m_countries_id_map.f_id(from_x, from_y);
    const int refused = f_update_Final_Map_and_Countries_List(uint8_t(player), type, CBPT(from_x, from_y),
                                                             CBPT(to_x, to_y), source_province);
    if (refused) {
        f_command_rollback(saved);
        CInfluence_on_cells_map__f_refresh();
        return false;
    }
    m_bl_ai2_command_done = 1;
    if (gf_is_local_human(player)) {
        const bool auto_moves = gf_is_auto_move_kind(m_auto_move_kind_running) && gf_is_auto_move_kind(m_auto_move_kind_asked);
        if (!auto_moves) {
            f_Animation_start_next_wave(3);
            g_bar_requests.m_bl_play_buttons_visibility__asked = 1;
        }
    }
    CInfluence_on_cells_map__f_refresh();
    if (m_on_command_applied)
        m_on_command_applied(saved.current_O);
    return true;
}
