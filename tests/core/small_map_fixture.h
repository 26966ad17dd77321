/*
 * Sets up a small painted game on the engine's globals and gives tests short helpers to change and
 * read it. SetUp fills entry 0 of the step history, and the painting helpers write to that same
 * entry. A test paints tiles first, then calls settle, which rebuilds the provinces and influence
 * maps from the painted step. The readers at the end only look up stored numbers, so they show a
 * later change only after another settle.
 */
#pragma once
// A 12 by 8 playable area of sea (rows 2..9) with a game info of four players: player 1 (current,
// human, local) and player 3 are allies, players 2 and 4 are alone. Tiles are painted by hand.
#include "core_fixture.h"
#include "core/map_marks.h"

#include <cstring>

class Small_map_test : public Core_test
{
protected:
    void SetUp() override
    {
        Core_test::SetUp();
        g_map_marks.f_reset_selection_and_highlights();
        // The size has to be set before the painting loop below, which asks f_is_playable for each
        // tile.
        gf_set_map_size(12, 8);
        gpGI = new CGame_Info();
        gpGI->m_players.resize(4);
        gpGI->m_players_Q = 4;
        // Player numbers start at 1 and indexes at 0, so player 3 sits at index 2.
        for (int i = 0; i < 4; ++i)
            gpGI->m_players[i].m_color = i + 1;
        gpGI->m_players[0].m_bl_human = true;
        gpGI->m_players[0].m_ally_nr = 1;
        gpGI->m_players[2].m_ally_nr = 1;
        g_current_Player_nr = 1;
        CGame_Step_Short& s = step().m_step;
        std::memset(s.m_map_units.m_cells, EM::e_empty, sizeof s.m_map_units.m_cells);
        for (int x = 0; x < CMap::k_columns; ++x)
            for (int y = 0; y < CMap::k_rows; ++y)
                s.m_map_color.f_at(x, y) = CMap::f_is_playable(x, y) ? E_map_color::e_sea : E_map_color::e_outside;
        // The step holds its own copy, so a later change to the current rules' m_may_have does not
        // reach it.
        std::memcpy(s.m_may_have, g_Game_Rules__current.m_may_have, sizeof s.m_may_have);
        g_tapped_new_x = g_tapped_new_y = 0;
    }
    void TearDown() override
    {
        g_map_marks.f_reset_selection_and_highlights();
        g_tapped_new_x = g_tapped_new_y = 0;
        Core_test::TearDown();
    }

    static CGame_Step_Full& step() { return g_GS_Changes.m_steps_history[0]; }
    // A failed ASSERT_TRUE leaves only this helper, before anything is written, and the calling
    // test runs on. Painting a tile again without a unit removes the unit that stood there.
    static void land(int x, int y, int owner, int unit = EM::e_empty)
    {
        ASSERT_TRUE(CMap::f_is_playable(x, y)) << x << "," << y;
        step().m_step.m_map_color.f_at(x, y) = static_cast<uint8_t>(owner);
        step().m_step.m_map_units.f_at(x, y) = static_cast<uint8_t>(unit);
    }
    static void can_act(int x, int y, int attacks, int moves)
    {
        step().m_units_able_to_act[CBPT(x, y)] = CAM_pts{uint8_t(attacks), uint8_t(moves)};
    }
    static void rule(E_rule_switch s, bool on) { g_Game_Rules__current.m_switches[s] = on; }
    // Provinces and influence maps after painting, as a command leaves them.
    static void settle()
    {
        step().m_countries_id_map.refresh_countries_list(E_update_provinces_money::e_keep);
        g_GS_Changes.CInfluence_on_cells_map__f_refresh();
    }
    static int protection(int x, int y) { return g_GS_Changes.m_influence_maps.m_protection[CInfluence_maps::f_index(x, y)]; }
    static int protection_by_objects(int x, int y)
    {
        return g_GS_Changes.m_influence_maps.m_protection_by_objects[CInfluence_maps::f_index(x, y)];
    }
    static int threat(int x, int y) { return g_GS_Changes.m_influence_maps.m_threat[CInfluence_maps::f_index(x, y)]; }
    static int reach(int x, int y) { return g_GS_Changes.m_influence_maps.m_reach[CInfluence_maps::f_index(x, y)]; }
};
