// Received game data gathered by turn and player, and the moves of an ended turn as a story.
#include "online_test_support.h"

#include "core/current_turn.h"
#include "core/game_info.h"
#include "core/game_step_changes.h"
#include "core/map.h"
#include "online/game_data_codec.h"
#include "online/nmpe2.h"
#include "online/story_wrapper.h"

#include <gtest/gtest.h>

namespace {

// Feeds story texts straight into the global g__SW, with no network between, and reads back the
// receive sets, the send sets and g_GS_Changes. All of that state is global, so SetUp builds it
// afresh for each test and TearDown puts it back.
class ReceiveSets : public ::testing::Test {
protected:
    NMPE2 controller;
    void SetUp() override
    {
        // A fresh wrapper starts m_recv_done at 0, and the tests count from there: the first
        // gathered story moves it to 1.
        g__SW = C_story_wrapper();
        g_p_nmpe_2 = &controller;
        vxt::gf_seat_in_a_room_of_two(controller, 1);
        gpGI = new CGame_Info();
        gpGI->m_players.resize(2);
        // Both players are bots, played by the fastest device: the peer's, on seat 2.
        gpGI->m_players[1].m_participant_index = 2;
        // Players are counted from 0 here but seats from 1 in m_participant_index, so 1 names the
        // same player as seat 2 above.
        g__TD__fastest_participant_0 = 1;
        // Stories are gathered only while the history has an entry;
        // NothingIsGatheredWithoutAHistory removes this one.
        g_GS_Changes.m_steps_history.resize(1);
        g_change_nr_current_A = 0;
        g_current_Player_nr = 1;
    }
    void TearDown() override
    {
        g__TD__fastest_participant_0 = -1;
        // The controller is a member and dies with the fixture, so the global pointer must let go
        // of it first.
        g_p_nmpe_2 = nullptr;
        g__SW = C_story_wrapper();
        delete gpGI;
        gpGI = nullptr;
        g_GS_Changes.m_steps_history.clear();
        g_GS_Changes.m_moves_list.clear();
    }
    // Builds a story as it arrives: the sender's reserved first byte is gone, which leaves seven
    // header bytes before the body.
    static std::string story(int type, int turn, int player, uint8_t flag, const std::string& body = "xy")
    {
        const auto h = gf_story_header(type, turn, player, flag);
        return std::string(h.begin() + 1, h.end()) + body;
    }
    const C_sw_recv_set& filled() const { return g__SW.m_recv_sets[g__SW.m_recv_done]; }
};

TEST_F(ReceiveSets, PartsOfOneTurnGatherAndALaterTurnStartsAgain)
{
    const int base = gf__get_current_turn_nr();
    g__SW.f_get_story_data___make_call(2, story(11, base + 5, 2, 1));
    g__SW.f_get_story_data___make_call(2, story(12, base + 5, 2, 1));
    ASSERT_EQ(g__SW.m_recv_done, 1);
    EXPECT_FALSE(filled().m_buffer.m_by_type[11].empty());
    EXPECT_FALSE(filled().m_buffer.m_by_type[12].empty());
    EXPECT_EQ(filled().m_bl_more_parts, 1);
    EXPECT_GT(g__SW.m_ms_parts_deadline, 0);
    // The gathered buffer drops one more leading byte and gains a closing zero: for the body "xy"
    // that is 6 + 2 + 1 = 9 bytes.
    const auto& buffer = filled().m_buffer.m_by_type[12];
    EXPECT_EQ(std::string(buffer.begin(), buffer.end()), story(12, base + 5, 2, 1).substr(1) + std::string(1, '\0'));

    g__SW.f_get_story_data___make_call(2, story(13, base + 6, 1, 0));
    EXPECT_TRUE(filled().m_buffer.m_by_type[11].empty()) << "a later turn empties the set first";
    EXPECT_EQ(filled().m_turn, base + 6);
    EXPECT_EQ(filled().m_bl_more_parts, 0);

    // With player 2 to move at turn base, a story of player 1 for that same turn is already past,
    // so the set of base + 6 must stay as it is.
    g_current_Player_nr = 2;
    g__SW.f_get_story_data___make_call(2, story(11, base, 1, 0));
    EXPECT_EQ(filled().m_turn, base + 6) << "a player before mine at my turn is dropped";
    EXPECT_TRUE(filled().m_buffer.m_by_type[11].empty());
}

TEST_F(ReceiveSets, NothingIsGatheredWithoutAHistory)
{
    g_GS_Changes.m_steps_history.clear();
    g__SW.f_get_story_data___make_call(2, story(11, gf__get_current_turn_nr() + 1, 1, 0));
    EXPECT_EQ(g__SW.m_recv_done, 0);
}

TEST_F(ReceiveSets, EndedTurnRecordsItsMovesInTheSetNotBeingPublished)
{
    CCell_changes_Move_Wave m;
    m.m_kind = 5;
    m.m_from_x = 4;
    // 258 is 1 * 256 + 2, so it survives the round trip only if both of its bytes are written and
    // read.
    m.m_wave_nr = 258;
    g_GS_Changes.m_moves_list = {m, m};
    g_GS_Changes.m_steps_history.resize(2);
    // Set 1 counts as being published, so the moves must go to set 2 and leave the other alone.
    g__SW.m_send_publishing = 1;
    g_GS_Changes.f_send_current_ended_turn_moves_to_others_participants(2);
    EXPECT_EQ(g__SW.m_send_ready, 2);
    const auto& sent = g__SW.m_send_sets[2].m_by_type[13];
    ASSERT_GT(sent.size(), 9u);
    EXPECT_EQ(sent[3], 13);
    // The header stores the flag plus one, so 31 goes out as 32.
    EXPECT_EQ(sent[7], 32) << "flag 31";
    EXPECT_EQ(sent.back(), 0);
    std::vector<CCell_changes_Move_Wave> back;
    // The text lies between the eight header bytes and the closing zero; either of them left in
    // would spoil the base64.
    ASSERT_TRUE(gf_read_moves_story_text(std::string(sent.begin() + 8, sent.end() - 1), 10, back));
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].m_wave_nr, 258);
}

TEST_F(ReceiveSets, ReceivedMovesAreTakenOnlyWhenEveryRecordFits)
{
    // With 4 land tiles at most 8 moves are allowed, so the row of 9 is one too many.
    CMap::m_land_tiles_Q = 4;
    CCell_changes_Move_Wave off_grid;
    off_grid.m_kind = 1;
    off_grid.m_from_x = off_grid.m_to_x = 100;
    off_grid.m_from_y = off_grid.m_to_y = 100;
    const struct {
        const char* what;
        std::string text;
        bool refused;
    } table[] = {
        {"a record of no known kind", gf_moves_story_text({CCell_changes_Move_Wave()}), true},
        {"more moves than twice the land", gf_moves_story_text(std::vector<CCell_changes_Move_Wave>(9)), true},
        {"a million moves", std::string(1'000'000 / 3 * 52, 'A'), true},
        {"broken base64", "BQYD!AQGBQYFAQUCAQ==", true},
        {"a move off the grid", gf_moves_story_text({off_grid}), true},
    };
    for (const auto& k : table) {
        // The single entry is a marker: a refused text must leave the old list alone, so its size
        // stays 1.
        g_GS_Changes.m_moves_list.assign(1, CCell_changes_Move_Wave());
        g__SW.f_reset_data__all(false);
        g__SW.f_get_story_data___make_call(2, story(13, gf__get_current_turn_nr() + 1, 1, 30, k.text));
        // No tick runs here to choose the set to apply, so the test points the take at the one
        // just gathered.
        g__SW.m_recv_apply = g__SW.m_recv_done;
        EXPECT_EQ(g__SW.f___b__game_data__Units_moves___take(), k.refused) << k.what;
        EXPECT_EQ(g_GS_Changes.m_moves_list.size(), k.refused ? 1u : 0u) << k.what;
    }
    // This is a static member that TearDown does not touch, so later tests would see the 4.
    CMap::m_land_tiles_Q = 0;
}

} // namespace
