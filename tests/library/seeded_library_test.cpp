// The library seed of a trial on one machine: the same tree each time, and a device reading it
// finds the maps, their plays and votes, and the operator's thresholds.
#include "library_fixture.h"

#include "library/map_votes.h"
#include "tools/seed_library/seed_library.h"
#include "support/child_process.h"

namespace {

class SeededLibrary : public LibraryDevice {
protected:
    // The returned list says what a device should find for each map. A failed seeding prints its
    // reason but does not stop the test, so callers must cope with an empty list.
    std::vector<C_seeded_map> seed()
    {
        std::string why;
        std::vector<C_seeded_map> maps = gf_seed_library(why);
        EXPECT_FALSE(maps.empty()) << why;
        return maps;
    }
};

TEST_F(SeededLibrary, SeedingAgainLeavesTheSameTree)
{
    const std::vector<C_seeded_map> first = seed();
    const vx::db::Value tree = vxt::read(*other.database, "").value();
    // Without this check, two reads that both found nothing would compare equal below.
    ASSERT_TRUE(tree.is_map());
    const std::vector<C_seeded_map> second = seed();
    EXPECT_EQ(vxt::read(*other.database, "").value(), tree);
    // Equal sizes are required before the loop, which indexes both lists with the same i.
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(first[i].m_file_name, second[i].m_file_name);
    EXPECT_EQ(g_p_nmpe_2->m_bl_initialised, 0) << "the device's own controller is left alone";
}

TEST_F(SeededLibrary, ADeviceReadsTheMapsWithTheirPlaysAndVotes)
{
    const std::vector<C_seeded_map> maps = seed();
    ASSERT_GE(maps.size(), 10u);
    load_at_start();
    go_online();
    g__gsfs.f_request_Server_settings(0);
    // The field is 0 after a reset, so 20 can only have come from the seeded settings. The library
    // is read after they have arrived.
    EXPECT_TRUE(vxt::pump_until([] { return g__gsfs.maps_Q_allowed_to_upload_to_Server == 20; })) << "the operator's profile";
    read_library();
    std::size_t shown = 0, kept = 0;
    std::set<int> players;
    for (const C_seeded_map& map : maps) {
        // A missing key ends the test here with its name; at() on the next line would throw
        // instead.
        ASSERT_EQ(g__ASW.f_table_in_use().count(map.m_key), 1u) << map.m_key;
        const C_Stat_S_e& entry = g__ASW.f_table_in_use().at(map.m_key);
        EXPECT_EQ(gf_map_shown_by_votes(entry), map.m_shown) << map.m_key;
        EXPECT_GE(entry.m_started_q, 1u) << map.m_key;
        EXPECT_GE(entry.m_wins_q + entry.m_losses_q, entry.m_started_q) << map.m_key;
        EXPECT_EQ(entry.m_name, map.m_file_name) << "the own name until the texts are read";
        shown += map.m_shown;
        // The comparison binds tighter than +=, so this adds 1 for an entry that carries the mark
        // and 0 otherwise.
        kept += entry.m_rate == C_Stat_S_w::k_kept_mark;
        players.insert(map.m_players);
    }
    // More than three quarters, without division: of 12 maps, 10 shown give 40 > 36 and pass,
    // while 9 give 36 > 36 and fail.
    EXPECT_GT(shown * 4, maps.size() * 3) << "most maps are shown";
    EXPECT_LT(shown, maps.size());
    EXPECT_EQ(kept, 1u);
    EXPECT_GE(players.size(), 4u);
}

// The seeding program answers --help with its usage and refuses an unknown argument, writing
// nothing into the data folder either way.
TEST(SeedLibraryProgram, HelpAndUnknownArgumentsTouchNoFolder)
{
    const std::string folder = vxt::fresh_test_folder();
    ASSERT_FALSE(folder.empty());
    // This path is only named, not created. It and the two other places passed in the environment
    // lie under the fresh folder, so anything the program writes there makes the final emptiness
    // check fail.
    const std::string data = folder + "data/";
    struct Case { std::vector<std::string> arguments; int status; const char* first_line; };
    const Case cases[] = {
        {{"--help"}, 0, "usage: velonix_seed_library"},
        {{"-h"}, 0, "usage: velonix_seed_library"},
        {{"--seed"}, 2, "velonix_seed_library: unknown argument \"--seed\""},
        {{"/tmp/elsewhere"}, 2, "velonix_seed_library: unknown argument"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> argv{VELONIX_SEED_LIBRARY};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        auto program = vxt::ChildProcess::start_program(argv, {"VELONIX_DATA_DIR=" + data, "XDG_DATA_HOME=" + folder + "xdg",
                                                              "HOME=" + folder + "home"});
        ASSERT_TRUE(program);
        // The result is not used, because two of the cases are meant to end with status 2; the
        // status is compared by itself on the next line.
        program->exited_well(20000);
        EXPECT_EQ(program->exit_status(), c.status) << c.arguments[0];
        program->poll();
        // rfind with position 0 can match only at the very start, so this tests a prefix. Any
        // output after the expected text is accepted.
        EXPECT_EQ(program->output().rfind(c.first_line, 0), 0u) << program->output();
        EXPECT_TRUE(std::filesystem::is_empty(folder)) << c.arguments[0] << ": nothing written";
    }
}

} // namespace
