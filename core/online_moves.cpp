// The moves list of a whole turn: pruning, chains of dependent moves and their wave numbers; the
// hand-over at the end of a turn, and the check of moves received from another device.
#include "common/hooks.h"
#include "core/bar_requests.h"
#include "core/game_info.h"
#include "core/game_step_changes.h"
#include "core/hex_geometry.h"
#include "core/map_marks.h"
#include "core/map_view.h"
#include "core/online_game.h"
#include "platform/engine/clock.h"

#include <algorithm>
#include <map>
#include <vector>

namespace {

// Added to a change's index as the number a move carries until it gets a wave: change 4 holds
// 32773, far above the waves, which count from 1.
constexpr uint16_t k_no_wave_base = 32769;
constexpr int k_no_neighbour = 9999;

using Move_it = std::list<CCell_changes_Move_Wave>::iterator;

CBPT start_of(const CCell_changes_Move_Wave& m) { return CBPT(m.m_from_x, m.m_from_y); }
CBPT end_of(const CCell_changes_Move_Wave& m) { return CBPT(m.m_to_x, m.m_to_y); }
bool same_tile(CBPT a, CBPT b) { return a.x == b.x && a.y == b.y; }
bool is_stay(const CCell_changes_Move_Wave& m) { return same_tile(start_of(m), end_of(m)); }
bool moves_between_tiles(const CCell_changes_Move_Wave& m) { return !is_stay(m); }

// A stay is kept only when a later move enters its tile before any later move leaves it.
bool stay_is_needed(Move_it stay, Move_it end)
{
    const CBPT tile = start_of(*stay);
    for (auto it = std::next(stay); it != end; ++it) {
        // Another stay on the tile does not count as entering it. It meets the next test instead
        // and ends the search, so the first of two stays in a row is dropped.
        if (same_tile(end_of(*it), tile) && !is_stay(*it))
            return true;
        if (same_tile(start_of(*it), tile))
            return false;
    }
    return false;
}

// A bought unit placed away from its entry tile is kept only when it moves on before anything ends there.
bool placed_purchase_is_needed(Move_it move, Move_it end)
{
    const CBPT tile = end_of(*move);
    for (auto it = std::next(move); it != end; ++it) {
        if (same_tile(start_of(*it), tile) && !same_tile(end_of(*it), tile))
            return true;
        if (same_tile(end_of(*it), tile))
            return false;
    }
    return false;
}

// s is the earlier move and q the later one; the tests are not symmetric. q depends on s when it
// enters the tile s left, goes on from the tile s reached, or shares its start while either is of
// kind 4 or 6. In the first two tests the start of a purchase placed elsewhere does not count.
bool connected(const CCell_changes_Move_Wave& s, const CCell_changes_Move_Wave& q)
{
    if (!(s.m_bl_purchase && moves_between_tiles(s)) && same_tile(start_of(s), end_of(q)))
        return true;
    if (moves_between_tiles(q) && !q.m_bl_purchase && same_tile(end_of(s), start_of(q)))
        return true;
    return (q.m_kind == 4 || q.m_kind == 6 || s.m_kind == 4 || s.m_kind == 6) && same_tile(start_of(s), start_of(q));
}

// Readiness of the tiles for the numbering, keyed by x*256 + y.
class Readiness
{
public:
    // From 1 up, the value is the first wave that may use the tile. 0, also given for a tile never
    // set, means no use at all; negative values are land that becomes usable later.
    int at(CBPT t) const
    {
        const auto found = m_values.find(key(t));
        return found != m_values.end() ? found->second : 0;
    }
    void set(CBPT t, int v) { m_values[key(t)] = v; }
    int smallest_ready_neighbour(CBPT t) const
    {
        int best = k_no_neighbour;
        for (int d = 0; d < 6; ++d) {
            const int v = at(neighbour(t, d));
            if (v >= 1 && v <= 32767)
                best = std::min(best, v);
        }
        return best;
    }
    // Every tile of readiness -2 joined to `from` through such tiles, and `from` itself, get v.
    void flood_late_land(CBPT from, int v)
    {
        std::vector<CBPT> todo{from};
        set(from, v);
        while (!todo.empty()) {
            const CBPT t = todo.back();
            todo.pop_back();
            for (int d = 0; d < 6; ++d) {
                const CBPT n = neighbour(t, d);
                // The tile gets v before it is queued, so it is queued once and the loop ends; v
                // itself must therefore not be -2.
                if (at(n) == -2) {
                    set(n, v);
                    todo.push_back(n);
                }
            }
        }
    }

private:
    static int key(CBPT t) { return (uint8_t(t.x) << 8) | uint8_t(t.y); }
    static CBPT neighbour(CBPT t, int d) { return CBPT(t.x + k_hex_dx[d], t.y + k_hex_dy[d]); }
    std::map<int, int> m_values;
};

// Compares the player's provinces before and after the turn. Land held in a province from the
// start gets 1, land that is in one only at the end gets a negative value, and the rest stays 0.
Readiness build_readiness(const CGame_Step_Full& first, const CGame_Step_Full& last, int player)
{
    Readiness r;
    for (int y = 1; y <= CMap::m_h - 2; ++y) {
        // Rows start one column further left every two rows: with a shift of 10, rows 1 to 4 start
        // at 9, 9, 8 and 8.
        const int x0 = CMap::m_x_shift - y + y / 2;
        for (int x = std::max(1, x0); x < x0 + CMap::m_usable_w && x < CMap::m_w; ++x) {
            const bool in_first = first.m_countries_id_map.f_id(x, y) >= 256 && first.m_step.m_map_color.f_at(x, y) == player;
            if (in_first) {
                r.set(CBPT(x, y), 1);
            } else if (last.m_countries_id_map.f_id(x, y) >= 256 && last.m_step.m_map_color.f_at(x, y) == player) {
                // -2 is land that already had the player's colour but no province; it becomes
                // usable together with its joined neighbours. -1 is land taken from another owner,
                // made usable only by a move ending on it.
                r.set(CBPT(x, y), first.m_step.m_map_color.f_at(x, y) == player ? -2 : -1);
            }
        }
    }
    return r;
}

} // namespace

// Copies the changes after from_change, prunes them, links dependent moves into chains and deals
// out wave numbers, so that independent moves can share a wave. A negative from_change takes the
// list from change 0 but leaves it without waves.
void CGame_Step_Changes::f_prepare_user_moves_for_sending(int player, int from_change)
{
    m_moves_list.clear();
    for (int i = std::max(0, from_change + 1); i < int(m_cell_changes.size()); ++i) {
        CCell_changes_Move_Wave entry = m_cell_changes[i];
        entry.m_wave_nr = uint16_t(i + k_no_wave_base);
        m_moves_list.push_back(entry);
    }
    // Stays go before purchases are tested. For a purchase placed on T, a stay on T and a move
    // from T, the stay is dropped first; left in, it would count as a move ending on T and the
    // purchase would be lost.
    for (auto it = m_moves_list.begin(); it != m_moves_list.end();) {
        const bool drop = is_stay(*it) && (it->m_to_y < 0 || !stay_is_needed(it, m_moves_list.end()));
        it = drop ? m_moves_list.erase(it) : std::next(it);
    }
    for (auto it = m_moves_list.begin(); it != m_moves_list.end();) {
        const bool candidate = it->m_bl_purchase && !it->m_bl_owner_changed && moves_between_tiles(*it);
        it = candidate && !placed_purchase_is_needed(it, m_moves_list.end()) ? m_moves_list.erase(it) : std::next(it);
    }
    Readiness ready;
    const int n = int(m_steps_history.size());
    // Without both snapshots the readiness stays empty, no start tile is ready, and the moves keep
    // their base numbers.
    if (n >= 2 && from_change >= 0 && from_change < n && CMap::m_h - 1 >= 2)
        ready = build_readiness(m_steps_history[from_change], m_steps_history[n - 1], player);

    // Chains hold list iterators and chain_of holds element addresses, so nothing may be erased
    // from the list from here on.
    std::vector<std::vector<Move_it>> chains;
    std::map<const CCell_changes_Move_Wave*, size_t> chain_of;
    std::vector<Move_it> earlier;
    for (auto q = m_moves_list.begin(); q != m_moves_list.end(); ++q) {
        size_t chain = chains.size();
        // Only the nearest connected move decides, and chains are never merged: after A to B and C
        // to D, a move B to C joins the chain of C to D.
        for (auto s = earlier.rbegin(); s != earlier.rend(); ++s) {
            if (connected(**s, *q)) {
                chain = chain_of[&**s];
                break;
            }
        }
        if (chain == chains.size())
            chains.emplace_back();
        chains[chain].push_back(q);
        chain_of[&*q] = chain;
        earlier.push_back(q);
    }

    std::vector<size_t> next_in_chain(chains.size(), 0);
    // Each round j is one wave and takes at most the next move of each chain, so numbers rise
    // strictly along a chain.
    for (int j = 1;; ++j) {
        bool numbered = false;
        for (size_t c = 0; c < chains.size(); ++c) {
            if (next_in_chain[c] >= chains[c].size())
                continue;
            CCell_changes_Move_Wave& e = *chains[c][next_in_chain[c]];
            // A move whose start is not ready holds back the rest of its chain; if that never
            // changes, they all keep their base numbers.
            const int start_ready = ready.at(start_of(e));
            if (start_ready < 1 || start_ready > j)
                continue;
            const int t = ready.smallest_ready_neighbour(end_of(e));
            // Land gained in wave j opens in the next one: a move of wave 3 onto a tile of -1 sets
            // it to 4, so a move from there gets wave 4 at the earliest.
            if (ready.at(end_of(e)) < 0 && j >= t)
                ready.flood_late_land(end_of(e), std::max(j, t) + 1);
            if (j >= t && t != k_no_neighbour) {
                e.m_wave_nr = uint16_t(j);
                ++next_in_chain[c];
                numbered = true;
            }
        }
        if (!numbered)
            break;
    }
}

// Ends the turn's calculation: builds the moves list, shrinks the history to the start and the
// current snapshot, and with start_replay hands the turn over and starts its animation.
void CGame_Step_Changes::f_got_a_moves(bool start_replay)
{
    m_bot_progress_total = 0;
    m_bot_progress_done = 0;
    m_bl_bot_thinking = 0;
    gf_if_hooked(g_map_view.m_hide_waiting_overlay, false);
    const CPlayer_Info* p = gpGI ? gpGI->f_player(g_current_Player_nr) : nullptr;
    const bool worth_showing = (p && p->m_bl_human) || int(m_anim_base_ms_others * m_anim_factor) >= 70;
    // Has to run before the history shrinks, since the numbering reads its snapshots. An online
    // game needs the list even when the animation is too short to show.
    if (worth_showing || gf_online_turn().f_online_game_in_progress())
        f_prepare_user_moves_for_sending(g_current_Player_nr, 0);
    else
        m_moves_list.clear();
    g_change_nr_previou = 0;
    const int n = int(m_steps_history.size());
    // With six snapshots and number 4 current, number 4 moves to place 1 and only places 0 and 1
    // remain.
    if (g_change_nr_current_A >= 2 && n >= 3 && g_change_nr_current_A < n) {
        std::swap(m_steps_history[1], m_steps_history[g_change_nr_current_A]);
        m_steps_history.resize(2);
        g_change_nr_current_A = 1;
    } else if (n == 1) {
        g_change_nr_current_A = 0;
    } else if (n == 2) {
        g_change_nr_current_A = 1;
    }
    if (!start_replay)
        return;
    if (gf_online_turn().f_online_game_in_progress())
        f_send_current_ended_turn_moves_to_others_participants(g_current_Player_nr);
    m_animation_mode = 4;
    gf_ask_big_redraw(2);
    // A turn not worth showing gets an end time 1 ms in the past, so its first wave has no waiting
    // time.
    m_wave_end_ms = vx::engine_ms() + (worth_showing ? int64_t(m_anim_base_ms_others) : -1);
    g_bar_requests.m_bl_play_buttons_visibility__asked = 1;
}

void CGame_Step_Changes::f_send_current_ended_turn_moves_to_others_participants(int player)
{
    gf_if_hooked(g_p_online_record_ended_turn, player);
}

bool CGame_Step_Changes::f_is_valid_received_move(const CCell_changes_Move_Wave& m) const
{
    // Coordinates may carry a minus sign, so only their size is tested: (-5, 7) is checked as tile
    // (5, 7).
    auto tile_ok = [](int x, int y) { return CMap::f_is_playable(std::abs(x), std::abs(y)); };
    if (!tile_ok(m.m_from_x, m.m_from_y) || !tile_ok(m.m_to_x, m.m_to_y))
        return false;
    if (m.m_kind < 1 || m.m_kind > 7)
        return false;
    for (const uint8_t t : m.m_unit_types)
        if (t >= EM::k_types_Q)
            return false;
    const int owner = m.m_owner_after;
    // Without game info no player number can be confirmed, and only the no-owner code passes.
    const bool owner_ok = (gpGI && owner >= 1 && owner <= int(gpGI->m_players.size())) || owner == E_map_color::e_no_owner;
    return owner_ok && m.m_bl_owner_changed <= 1 && m.m_bl_purchase <= 1 && m.m_bl_not_purchase <= 1;
}

// All or nothing: one invalid move leaves the present list untouched. An empty vector is accepted
// and empties the list.
bool CGame_Step_Changes::f_take_received_moves(const std::vector<CCell_changes_Move_Wave>& moves)
{
    if (!std::all_of(moves.begin(), moves.end(), [this](const CCell_changes_Move_Wave& m) { return f_is_valid_received_move(m); }))
        return false;
    m_moves_list.assign(moves.begin(), moves.end());
    return true;
}

void CGame_Step_Changes::f_time_left_update(int seconds) { gf_if_hooked(g_bar_hooks.m_show_time_left, seconds); }
