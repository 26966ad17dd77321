/*
 * Builds a running game on top of Small_map_test and gives tests a short vocabulary for painting,
 * commanding and reading. Painting goes through step() and reading through now(), which follows
 * g_change_nr_current_A and so shows the right entry after an undo or redo. To prove a refusal,
 * take a Game_state_copy before the command and another after it, and pass both to gf_same_game().
 * All of this works on global state.
 */
#pragma once
// Commands on the small hand-painted map: a game that is running, helpers to paint rows of land,
// to issue commands and to compare the whole game state before and after.
#include "small_map_fixture.h"
#include "core/bar_requests.h"

#include <cstring>
#include <vector>

// The parts of the game a command may change, taken as plain copies.
struct Game_state_copy
{
    std::vector<CGame_Step_Full> history;
    std::vector<CCell_changes_Move_Wave> records;
    int current_A = 0, current_O = 0, previous = 0;
    // Holds the length of the coin queue and not its content, so two queues of equal length count
    // as the same.
    size_t coins = 0;
    uint8_t coin_sound = 0;

    static Game_state_copy f_take()
    {
        Game_state_copy c;
        c.history = g_GS_Changes.m_steps_history;
        c.records = g_GS_Changes.m_cell_changes;
        c.current_A = g_change_nr_current_A;
        c.current_O = g_change_nr_current_O;
        c.previous = g_change_nr_previou;
        c.coins = g_GS_Changes.m_coins_from.size();
        c.coin_sound = g_GS_Changes.m_bl_coin_sound_asked;
        return c;
    }
};

// Compares the parts listed here, not whole objects: a province counts as equal when its money and
// tiles match, while its border and net income are not looked at.
inline bool gf_same_snapshot(const CGame_Step_Full& a, const CGame_Step_Full& b)
{
    const CGame_Step_Short& s = a.m_step;
    const CGame_Step_Short& t = b.m_step;
    if (std::memcmp(s.m_map_color.m_cells, t.m_map_color.m_cells, sizeof s.m_map_color.m_cells) ||
        std::memcmp(s.m_map_units.m_cells, t.m_map_units.m_cells, sizeof s.m_map_units.m_cells) ||
        std::memcmp(a.m_countries_id_map.m_ids, b.m_countries_id_map.m_ids, sizeof a.m_countries_id_map.m_ids))
        return false;
    if (s.m_money_spent != t.m_money_spent || s.m_units_created != t.m_units_created ||
        s.m_units_destroyed != t.m_units_destroyed || s.m_units_starved != t.m_units_starved)
        return false;
    for (int row = 0; row < CGame_Step_Short::k_rows; ++row)
        if (s.m_units_own_values[row] != t.m_units_own_values[row])
            return false;
    // Equal sizes are checked first, so finding each id of a in b is enough to prove that both
    // hold the same provinces. The units able to act are compared in the same way.
    if (a.m_countries_list.size() != b.m_countries_list.size() || a.m_capitals_able_to_buy != b.m_capitals_able_to_buy)
        return false;
    for (const auto& [id, p] : a.m_countries_list) {
        const auto q = b.m_countries_list.find(id);
        if (q == b.m_countries_list.end() || q->second.m_money != p.m_money || q->second.m_tiles != p.m_tiles)
            return false;
    }
    if (a.m_units_able_to_act.size() != b.m_units_able_to_act.size())
        return false;
    for (const auto& [tile, pts] : a.m_units_able_to_act) {
        const auto q = b.m_units_able_to_act.find(tile);
        if (q == b.m_units_able_to_act.end() || q->second.m_moves_left != pts.m_moves_left ||
            q->second.m_attacks_left != pts.m_attacks_left)
            return false;
    }
    return true;
}

inline bool gf_same_game(const Game_state_copy& a, const Game_state_copy& b)
{
    // The sizes must match before the loop indexes both histories and before memcmp reads equally
    // many records from both sides.
    if (a.history.size() != b.history.size() || a.records.size() != b.records.size() || a.current_A != b.current_A ||
        a.current_O != b.current_O || a.previous != b.previous || a.coins != b.coins || a.coin_sound != b.coin_sound)
        return false;
    for (size_t i = 0; i < a.history.size(); ++i)
        if (!gf_same_snapshot(a.history[i], b.history[i]))
            return false;
    return std::memcmp(a.records.data(), b.records.data(), a.records.size() * sizeof(CCell_changes_Move_Wave)) == 0;
}

class Command_test : public Small_map_test
{
protected:
    void SetUp() override
    {
        Small_map_test::SetUp();
        // The archive gets its own copy of the starting step, made after the base SetUp has
        // created the game, and index 0 then names it.
        gpGI->m_p_GSA_archive.push_back(new CGame_Step_Short(step().m_step));
        g_current_archive_nr = 0;
        g_GS_Changes.m_bl_game_running = 1;
        g__LS.m_bl_skip_next_autosave = 1;
    }
    void TearDown() override
    {
        // The requests are global, so leftovers of one test would otherwise reach the next.
        g_bar_requests = CBar_requests();
        Small_map_test::TearDown();
    }
    // The reference points into the history vector. A command that adds a snapshot may move the
    // entries, so call this again afterwards and do not keep the result.
    static CGame_Step_Full& now() { return g_GS_Changes.m_steps_history[g_change_nr_current_A]; }
    // Both ends are included: row(5, 4, 8, 1) paints five tiles.
    static void row(int y, int x0, int x1, int owner)
    {
        for (int x = x0; x <= x1; ++x)
            land(x, y, owner);
    }
    static void unit(int x, int y, int type) { step().m_step.m_map_units.f_at(x, y) = uint8_t(type); }
    static int unit_on(int x, int y) { return now().m_step.m_map_units.f_at(x, y); }
    static int owner_on(int x, int y) { return now().m_step.m_map_color.f_at(x, y); }
    static uint16_t id_on(int x, int y) { return now().m_countries_id_map.f_id(x, y); }
    // Takes the tile of the capital, since the id is made from it. Any other tile of the province
    // gives an id that at() does not find, and it throws.
    static CCountries_List_E& province(int cx, int cy) { return now().m_countries_list.at(gf_province_id(cx, cy)); }
    static void money(int cx, int cy, int m) { step().m_countries_list.at(gf_province_id(cx, cy)).m_money = m; }
    // Arguments are narrowed to uint8_t, so a test for a tile outside the grid must use a value up
    // to 255, such as 200.
    static bool cmd(int type, int tx, int ty, int fx = 0, int fy = 0)
    {
        return g_GS_Changes.f_user_command(uint8_t(type), uint8_t(tx), uint8_t(ty), uint8_t(fx), uint8_t(fy));
    }
    // After an undo this is the record of the command that is now current, not the last element of
    // the vector.
    static const CCell_changes_Move_Wave& last_record() { return g_GS_Changes.m_cell_changes[g_change_nr_current_O]; }
    // Two human players without allies: player 1 holds row 5 from its capital (4,5) to (8,5),
    // player 2 its capital on (10,6). Provinces are not settled yet.
    static void two_humans_with_capitals()
    {
        // The player count is stored apart from the vector, so both are set together. Call
        // settle() afterwards, before using province() or money().
        gpGI->m_players.resize(2);
        gpGI->m_players_Q = 2;
        for (CPlayer_Info& p : gpGI->m_players) {
            p.m_bl_human = true;
            p.m_ally_nr = 0;
        }
        row(5, 4, 8, 1);
        unit(4, 5, EM::e_capital);
        land(10, 6, 2, EM::e_capital);
    }
};
