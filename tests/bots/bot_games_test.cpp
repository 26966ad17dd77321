#include "../core/files_fixture.h"
#include "core/game_start.h"

#include <cstdlib>

namespace {

// Whole games of bots on generated maps, through the turn cycle.
class Bot_games_test : public Files_test
{
protected:
    // Sets up a generated game of bots of the given levels; false when the start failed.
    static bool start_game(const std::vector<int>& levels, int level_nr)
    {
        gpGI = new CGame_Info();
        g_p_GSS_start = new CGame_Step_Start();
        gpGI->m_players.assign(levels.size(), CPlayer_Info());
        gpGI->m_players_Q = int(levels.size());
        for (size_t i = 0; i < levels.size(); ++i) {
            gpGI->m_players[i].m_bl_human = false;
            gpGI->m_players[i].m_bot_level = levels[i];
        }
        if (!gpGI->create_campaign_game(level_nr, false, "", false))
            return false;
        g_GS_Changes.f_load_current_map_from_archive();
        g_GS_Changes.m_bl_game_start_pending = 1;
        g_current_Player_nr = 1;
        g_GS_Changes.f_game_data_and_map__setup(true);
        g_GS_Changes.m_bl_game_start_pending = 0;
        g_GS_Changes.f_current_Player_Turn__start__for_locals_only(true);
        g_GS_Changes.m_bl_game_running = 1;
        return true;
    }
    // Thinks out the current bot's turn slice by slice; the number of slices, -1 past the limit.
    static int think_turn(int max_slices)
    {
        if (g_GS_Changes.m_steps_history.size() < 2)
            g_GS_Changes.f_collapse_history_to_bot_turn_start();
        g_GS_Changes.f_make_bot_move_Start();
        const bool easy = gpGI->f_player(g_current_Player_nr)->m_bot_level == 1;
        for (int i = 1; i <= max_slices; ++i) {
            if (easy)
                g_GS_Changes.f_make_bot_move__Continue___AI__Easy();
            else
                g_GS_Changes.f_make_bot_move__Continue___AI__NOT_Easy();
            if (g_GS_Changes.m_ai2_step == 0)
                return i;
        }
        return -1;
    }
    // The provinces the commands left are those a fresh rebuild finds.
    static void expect_provinces_as_rebuilt()
    {
        CGame_Step_Full& now = *g_GS_Changes.f_current_step();
        const auto kept = now.m_countries_list;
        now.m_countries_id_map.refresh_countries_list(E_update_provinces_money::e_keep);
        ASSERT_EQ(kept.size(), now.m_countries_list.size());
        for (const auto& [id, province] : kept) {
            ASSERT_TRUE(now.m_countries_list.count(id)) << id;
            EXPECT_EQ(province.m_tiles_Q, now.m_countries_list.at(id).m_tiles_Q) << id;
            EXPECT_EQ(province.m_color, now.m_countries_list.at(id).m_color) << id;
        }
    }
    // Plays whole turns until a winner or the turn limit; the number of turns played.
    static int play(int max_turns)
    {
        int turns = 0;
        while (g_GS_Changes.m_bl_game_running && turns < max_turns) {
            EXPECT_GT(think_turn(100), 0) << "turn " << turns;
            expect_provinces_as_rebuilt();
            g_GS_Changes.f_check_for_loosers(false);
            g_GS_Changes.f_got_a_moves(false);
            g_GS_Changes.f_current_Player_Turn__pass(true);
            ++turns;
        }
        return turns;
    }
};

// Every bot's turn ends, on maps of several sizes, for 2 to 8 bots of mixed levels.
TEST_F(Bot_games_test, EveryTurnOfMixedLevelsEnds)
{
    struct Case
    {
        std::vector<int> levels;
        int level_nr, size_scale;
    };
    const Case cases[] = {{{1, 1}, 30005, 1}, {{1, 3, 5, 2}, 30102, 2}, {{5, 1, 4, 1, 2, 1, 3, 1}, 30203, 4}};
    for (const Case& c : cases) {
        gf_reset_core_globals();
        g_map_size_scale = c.size_scale;
        ASSERT_TRUE(start_game(c.levels, c.level_nr));
        play(40);
        EXPECT_FALSE(HasFailure()) << c.level_nr;
        EXPECT_GE(gpGI->m_p_GSA_archive[0]->m_turn_nr, 1) << c.level_nr;
    }
    g_map_size_scale = 1;
}

} // namespace
