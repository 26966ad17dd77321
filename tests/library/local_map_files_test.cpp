/*
 * Checks the listing of saved games in the local folder: which paths the listing callback keeps,
 * and the flags it raises for the menu and the list. Two tests hand made-up paths straight to the
 * callback; the third goes through the engine, where request flag, running listing and posted
 * answer follow one another. All of them share g__LW, which holds both the listing state and the
 * result.
 */
#include "library/local_map_files.h"

#include "../core/files_fixture.h"
#include "library/map_selection_list.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/main_thread.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Local_map_files_test = Files_test;

TEST_F(Local_map_files_test, callback_keeps_long_names_ending_in_the_extension)
{
    g__LW.m_folder = "/d/vlx_files/";
    g__LW.m_bl_listing = 1;
    g__LW.m_longest_name_row = 4;
    // Marks and longest row belong to the previous list, so they start filled to show that the
    // callback drops them.
    g__LW.m_mark_bits.assign(3, true);
    gf_listFilesAsync__callback({
        "/d/vlx_files/abcdefghijk.vlx",      // 11 characters: too short
        "/d/vlx_files/abcdefghijkl.vlx",     // 12 characters
        "/d/vlx_files/3_15x20_game.vlx.bak", // another extension behind
        "/d/vlx_files/abcdefghijkl.vlx.vlx", // the extension twice
        "/d/vlx_files/some_folder_name/",
        "/elsewhere/abcdefghijklmnop.vlx",   // not in the folder
    });
    // Folder and one extension are cut off, so the doubled extension leaves abcdefghijkl.vlx as a
    // name.
    EXPECT_EQ(g__LW.m_listed_names, (std::vector<std::string>{"abcdefghijkl", "abcdefghijkl.vlx"}));
    EXPECT_TRUE(g__LW.m_mark_bits.empty());
    EXPECT_EQ(g__LW.m_longest_name_row, -1);
    EXPECT_EQ(g__LW.m_bl_listing, 0);
    EXPECT_EQ(g__LW.m_bl_listed_for_menu, 1);
    EXPECT_EQ(g__LW.m_bl_listed_for_list, 1);
}

TEST_F(Local_map_files_test, empty_folder_still_hands_over_a_list)
{
    g__LW.m_listed_names = {"old_name_of_a_map"};
    gf_listFilesAsync__callback({});
    EXPECT_TRUE(g__LW.m_listed_names.empty());
    EXPECT_EQ(g__LW.m_bl_listed_for_menu, 1);
    EXPECT_EQ(g__LW.m_bl_listed_for_list, 1);
}

TEST_F(Local_map_files_test, listing_through_the_engine_finds_saved_games)
{
    const std::string folder = g_s_WritablePath + "games/local/vlx_files/";
    ASSERT_TRUE(vx::create_folder(folder));
    ASSERT_TRUE(vx::write_file(folder + "2_10x15_2024-01-01_10.00.00.vlx", std::string("x")));
    ASSERT_TRUE(gf_list_local_map_files_if_asked());
    EXPECT_EQ(g_bl_need_to_call__listFilesAsync__local_files, 0);
    EXPECT_EQ(g__LW.m_bl_listing, 1);
    g_bl_need_to_call__listFilesAsync__local_files = 1;
    EXPECT_FALSE(gf_list_local_map_files_if_asked()); // one listing at a time
    // The result arrives through a main-thread post, so the file work must end before the posts
    // are run.
    vx::wait_for_file_work();
    vx::run_main_thread_posts();
    EXPECT_EQ(g__LW.m_bl_listing, 0);
    EXPECT_EQ(g__LW.m_folder, folder);
    const auto& names = g__LW.m_listed_names;
    EXPECT_NE(std::find(names.begin(), names.end(), "2_10x15_2024-01-01_10.00.00"), names.end());
}

} // namespace
