#pragma once
// A core fixture that also resets the globals of the game start, the generator and the game files,
// with helpers for a game set-up of a few players.
#include "common/app_globals.h"
#include "core/game_start.h"
#include "core/load_save_wrapper.h"
#include "core_fixture.h"
#include "platform/engine/file_problems.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/main_thread.h"
#include "support/test_folder.h"

#include <cstdlib>

class Files_test : public Core_test
{
protected:
    void SetUp() override
    {
        Core_test::SetUp();
        settle_file_work();
        gf_reset_files_globals();
        // Tests of one binary run as parallel processes: each gets its own game folders.
        g_s_WritablePath = vxt::fresh_test_folder();
        ASSERT_FALSE(g_s_WritablePath.empty());
    }
    void TearDown() override
    {
        settle_file_work();
        Core_test::TearDown();
        gf_reset_files_globals();
    }

    // Waits for the file worker's writes and drops what they reported, so a test sees only the
    // problems of its own file work, whichever tests ran before it in the process.
    static void settle_file_work()
    {
        vx::wait_for_file_work();
        vx::run_main_thread_posts();
        vx::take_file_problems();
    }

    // A game info of `players` players (bit n - 1 of humans makes player n human), alliance n for
    // player n, and an empty start position.
    static void f_make_setup(int players, unsigned humans = 1, int bot_level_setting = 2)
    {
        gpGI = new CGame_Info();
        gpGI->m_players_Q = players;
        gpGI->m_bot_level_setting = bot_level_setting;
        for (int n = 1; n <= players; ++n) {
            CPlayer_Info p;
            p.m_color = n;
            p.m_ally_nr = n;
            p.m_bl_human = (humans >> (n - 1)) & 1u;
            p.m_bot_level = 1 + n % 4;
            gpGI->m_players.push_back(p);
        }
        g_p_GSS_start = new CGame_Step_Start();
    }

    // Usable size and the inner borders a game start sets before generating.
    static void f_set_usable(int w, int h)
    {
        CMap::m_usable_w = w;
        CMap::m_usable_h = h;
        gpGI->create_campaign_game__update_data__before_load();
    }

    static bool f_generate(unsigned seed, bool no_owner)
    {
        std::srand(seed);
        return g_p_GSS_start->m_map_color.f_map_create_2(no_owner);
    }
};
