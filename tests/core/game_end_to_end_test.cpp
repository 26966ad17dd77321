#include "command_fixture.h"
#include "common/screens.h"

namespace {

// Two local humans play to the end through commands and passes alone. Player 1: row 5 from
// (4,5), its capital, to (10,5). Player 2: row 6 from (10,6) to (13,6), its capital at (12,6).
class End_to_end : public Command_test
{
protected:
    void SetUp() override
    {
        Command_test::SetUp();
        gpGI->m_players.resize(2);
        gpGI->m_players_Q = 2;
        for (CPlayer_Info& p : gpGI->m_players) {
            p.m_bl_human = true;
            p.m_ally_nr = 0;
        }
        gpGI->m_players[0].m_name = "A";
        gpGI->m_players[1].m_name = "B";
        row(5, 4, 10, 1);
        unit(4, 5, EM::e_capital);
        row(6, 10, 13, 2);
        unit(12, 6, EM::e_capital);
        settle();
        money(4, 5, 100);
        money(12, 6, 10);
        g_current_Player_nr = 1;
    }
    void TearDown() override
    {
        g_Scene_now = 0;
        Command_test::TearDown();
    }

    // History and record indices advance together, and a fresh rebuild of the provinces finds
    // the ids, money and counts the commands left.
    static void expect_invariants()
    {
        EXPECT_EQ(g_change_nr_current_A, g_change_nr_current_O);
        EXPECT_EQ(int(g_GS_Changes.m_steps_history.size()), g_change_nr_current_A + 1);
        const CGame_Step_Full kept = now();
        now().m_countries_id_map.refresh_countries_list(E_update_provinces_money::e_keep);
        const CGame_Step_Full& fresh = now();
        // A command marks a cut-off tile 0 where a rebuild writes 1: both mean no province.
        auto province_of = [](uint16_t id) { return id >= 257 ? id : 0; };
        for (int i = 0; i < CCountries_id_map::k_columns * CCountries_id_map::k_rows; ++i) {
            ASSERT_EQ(province_of(kept.m_countries_id_map.m_ids[i]), province_of(fresh.m_countries_id_map.m_ids[i]))
                << i / CCountries_id_map::k_rows << "," << i % CCountries_id_map::k_rows;
        }
        // The automatic save keeps its start-money entry under id 0 in the list; no rebuild makes it.
        const size_t saved_entry = kept.m_countries_list.count(0);
        ASSERT_EQ(kept.m_countries_list.size() - saved_entry, fresh.m_countries_list.size());
        for (const auto& [id, p] : fresh.m_countries_list) {
            SCOPED_TRACE(id);
            ASSERT_TRUE(kept.m_countries_list.count(id));
            const CCountries_List_E& k = kept.m_countries_list.at(id);
            EXPECT_EQ(k.m_money, p.m_money);
            EXPECT_EQ(k.m_tiles_Q, p.m_tiles_Q);
            EXPECT_EQ(k.m_farms_Q, p.m_farms_Q);
            EXPECT_EQ(k.m_towers_Q, p.m_towers_Q);
            EXPECT_EQ(k.m_net_income, p.m_net_income);
            EXPECT_EQ(k.m_tiles, p.m_tiles);
        }
        for (const auto& [tile, pts] : kept.m_units_able_to_act) {
            EXPECT_TRUE(gf_is_soldier_type(kept.m_step.m_map_units.f_at(tile.x, tile.y)));
            EXPECT_EQ(kept.m_step.m_map_color.f_at(tile.x, tile.y), g_current_Player_nr);
        }
        now() = kept;
    }
    static void play(int type, int tx, int ty, int fx = 0, int fy = 0)
    {
        ASSERT_TRUE(cmd(type, tx, ty, fx, fy)) << type << " to " << tx << "," << ty;
        expect_invariants();
    }
    static void pass(int next_player)
    {
        g_GS_Changes.f_pass_the_turn();
        g_GS_Changes.f_current_Player_Turn__pass(true);
        g_GS_Changes.m_bl_pass_asked = 0;
        ASSERT_EQ(g_current_Player_nr, next_player);
        expect_invariants();
    }
};

TEST_F(End_to_end, two_humans_play_until_one_wins)
{
    expect_invariants();
    play(EM::e_unit2, 10, 6);             // bought, walks in from row 5 and takes a tile
    play(EM::e_farm, 5, 5, 5, 5);
    EXPECT_EQ(province(4, 5).m_money, 100 - 20 - 12);
    pass(2);
    EXPECT_EQ(province(12, 6).m_money, 10) << "no income in the first game turn";
    pass(1);
    EXPECT_EQ(gpGI->m_p_GSA_archive[0]->m_turn_nr, 1);
    const int income = province(4, 5).m_net_income;
    EXPECT_EQ(province(4, 5).m_money, 68 + income);
    ASSERT_TRUE(now().m_units_able_to_act.count(CBPT(10, 6)));
    play(EM::e_unit2, 11, 6, 10, 6);
    EXPECT_TRUE(g_GS_Changes.m_bl_game_running);
    play(EM::e_unit3, 12, 6);             // the capital falls; the last tile of player 2 has no province
    EXPECT_EQ(id_on(13, 6), 0);
    EXPECT_FALSE(g_GS_Changes.m_bl_game_running);
    EXPECT_FALSE(gpGI->m_players[1].m_bl_in_game);
    EXPECT_EQ(g_Scene_now, 16);
    EXPECT_EQ(g_GS_Changes.m_s_winners_text.rfind("Player “A” is the winner!", 0), 0u) << g_GS_Changes.m_s_winners_text;
}

} // namespace
