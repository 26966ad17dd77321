// From a game on a server map: menu 27 offers the ban menu, whose rows send my vote to the store.
#include "library_fixture.h"

#include "common/screens.h"
#include "core/load_save_wrapper.h"
#include "library/map_votes.h"
#include "shell/navigation.h"
#include "shell/navigation_ban_menu.h"
#include "shell/plain_menus.h"

namespace {

// The game in progress is set to a server map the library has already read, so a menu press can be
// followed through the vote to the store, where the second client reads the result.
class BanMenuVotes : public LibraryDevice {
protected:
    void SetUp() override
    {
        LibraryDevice::SetUp();
        vxt::seed_user_map(*other.database, "-Nmap01", "q4 w20 h15 u1234abcd f0274_20x15_2023-01-02_10.11.12");
        load_at_start();
        go_online();
        // The table must be filled before the loop below, which would otherwise find no entry to
        // mark.
        read_library();
        for (auto& [key, entry] : g__ASW.f_table_in_use())
            entry.m_file_state = 1;
        g__LS.m_s_file_name = "-Nmap01";
        g__LS.m_bl_server_map = 1;
    }
    void TearDown() override
    {
        // These globals describe the running game and outlive the test object, so they are emptied
        // for the next test in the process.
        g__LS.m_s_file_name.clear();
        g__LS.m_bl_server_map = 0;
        g_ban_return_screen = 0;
        LibraryDevice::TearDown();
    }
    // Gives -1 when the stored rate is not an integer, so a missing vote cannot pass for the
    // expected 1.
    int64_t rate_word()
    {
        const vx::db::Value word = vxt::read(*other.database, "maps1/data/-Nmap01/06_rate").value();
        return word.is_int64() ? word.as_int64() : -1;
    }
};

TEST_P(BanMenuVotes, FlagAsNormalSendsTheVoteAndReturnsToTheGame)
{
    EXPECT_TRUE(gf_current_server_map_may_be_rated());
    g__LS.m_s_file_name = "-Nmissing";
    EXPECT_FALSE(gf_current_server_map_may_be_rated()) << "a map not in the table";
    g__LS.m_s_file_name = "-Nmap01";

    g_Scene_now = 27;
    // Row 255 of menu 27 opens screen 34, and row 277 there casts the keep vote.
    ASSERT_TRUE(gf_react_to_menu_row(255));
    ASSERT_EQ(g_Scene_now, 34);
    ASSERT_TRUE(gf_react_to_menu_row(277));
    // The rate is read through the other client, so the write has to land first.
    settle();
    EXPECT_EQ(rate_word(), 1) << "the first keep vote sends +1";
    EXPECT_EQ(g__ASW.f_table_in_use().at("-Nmap01").m_my_vote_state, 3);
    EXPECT_EQ(g_Scene_now, 4);
    EXPECT_EQ(g__ASW.m_state, 17) << "the shown list is refilled";
    // Voted once: the map cannot be rated again, so menu 27 no longer offers the ban menu.
    g__ASW.m_state = 0;
    EXPECT_FALSE(gf_current_server_map_may_be_rated());
}

INSTANTIATE_TEST_SUITE_P(Stores, BanMenuVotes, ::testing::ValuesIn(vxt::game_store_names()),
                         [](const auto& info) { return info.param; });

} // namespace
