// When the main tick applies a received turn: all its parts at once, a part announcing no more at
// once, the maps alone after the wait for the moves; never while a local player is to move.
#include "online_test_support.h"

#include "common/screens.h"
#include "core/current_turn.h"
#include "core/game_info.h"
#include "core/game_step_changes.h"
#include "game_story_texts.h"
#include "online/nmpe2.h"
#include "platform/engine/clock.h"
#include "shell/online_game_data.h"
#include "tests/support/generated_game.h"

#include <gtest/gtest.h>

namespace {

// The two counts differ from each other and from 0, so the count in a history entry tells which
// story filled it, or that none did.
constexpr int k_counter_of_start = 5; // units created in the turn-start story
constexpr int k_counter_of_end = 9;   // ... and in the turn-end story

// The count is split over the high field and the one after it; 5 and 9 fit in the second, so the
// high field is left alone.
void set_units_created(C_map_story& s, int n) { s.m_fields[size_t(e_story_units_created_high) + 1] = n; }

// Runs a generated game on a fake clock, hands g__SW the map and move stories of one turn, and
// lets gf_tick_received_game_data decide when they are applied. Receiving only gathers; the
// history, the moves list and the animation mode change in the tick. Player 1 belongs to the peer
// and is to move, so its stories are the ones expected.
class ReceivedTurns : public ::testing::Test {
protected:
    vx::FakeClock clock;
    NMPE2 controller;
    int turn = 0;

    void SetUp() override
    {
        vx::set_clock(&clock);
        clock.advance(10'000);
        // Player 1 is the peer's human, player 2 this device's.
        ASSERT_TRUE(vxt::gf_start_generated_game({0, 0}, 30001, 1, [] { gpGI->m_players[0].m_bl_local = false; }));
        ASSERT_EQ(g_current_Player_nr, 1);
        vxt::gf_seat_in_a_room_of_two(controller, 2);
        gpGI->m_players[0].m_participant_index = 1;
        gpGI->m_players[1].m_participant_index = 2;
        g_p_nmpe_2 = &controller;
        g__SW.m_bl_online_game = 1;
        g__TD__fastest_participant_0 = 1;
        g_Scene_now = 4;
        turn = gf__get_current_turn_nr();
        // One placeholder move shows whether the list was rebuilt: a size of 1 means it was left
        // alone, unless the story itself brought one move.
        g_GS_Changes.m_moves_list.assign(1, CCell_changes_Move_Wave());
    }
    void TearDown() override
    {
        g_p_nmpe_2 = nullptr;
        g__TD__fastest_participant_0 = -1;
        gf_reset_core_globals();
        g_Scene_now = 0;
        // The clock is a member of the fixture, so the global pointer must be cleared before it is
        // destroyed.
        vx::set_clock(nullptr);
    }
    std::string start_map(int player, uint8_t flag)
    {
        return vxt::gf_map_story_text(0, e_story_map_01_start, turn, player, flag,
                                      [](C_map_story& s) { set_units_created(s, k_counter_of_start); });
    }
    std::string end_map(int player, uint8_t flag)
    {
        return vxt::gf_map_story_text(0, e_story_map_01, turn, player, flag,
                                      [](C_map_story& s) { set_units_created(s, k_counter_of_end); });
    }
    std::string moves(int player, std::vector<CCell_changes_Move_Wave> list)
    {
        return vxt::gf_moves_story_text(turn, player, gf_moves_story_text(list));
    }
    // Passes the stories on in the given order as sent from seat 1. No tick runs in between, so a
    // test can have a whole turn gathered before anything is applied.
    static void receive(const std::vector<std::string>& stories)
    {
        for (const std::string& s : stories)
            g__SW.f_get_story_data___make_call(1, s);
    }
    static int units_created(int entry) { return g_GS_Changes.m_steps_history[size_t(entry)].m_step.m_units_created; }
    // Mode 4 is what the tick leaves behind once it has applied a set.
    static bool applied() { return g_GS_Changes.m_animation_mode == 4; }
};

TEST_F(ReceivedTurns, OnlyTheMapsAfterTheWaitGiveTheStartEntryAndNoMoves)
{
    // Both maps carry flag 1, which announces more parts, so the set is held back for the moves.
    // The end map comes first to show that the order of arrival does not matter.
    receive({end_map(1, 1), start_map(1, 1)});
    gf_tick_received_game_data();
    clock.advance(3999);
    gf_tick_received_game_data();
    EXPECT_FALSE(applied()) << "the moves are waited for";
    EXPECT_EQ(units_created(0), 0);

    // 3999 + 2 = 4001 ms, just past the wait of 4000 ms.
    clock.advance(2);
    gf_tick_received_game_data();
    ASSERT_TRUE(applied());
    ASSERT_EQ(g_GS_Changes.m_steps_history.size(), 1u);
    // The end map was received too, but without the moves that lead to it only the start map is
    // used, so the count is 5 and not 9.
    EXPECT_EQ(units_created(0), k_counter_of_start) << "the turn-start story alone";
    EXPECT_EQ(g_GS_Changes.m_moves_list.size(), 1u) << "the moves list is not rebuilt";
    EXPECT_EQ(g__SW.m_last_applied_turn, turn);
    EXPECT_EQ(g__SW.m_last_applied_player, 1);
    EXPECT_TRUE(g__SW.f_online_game_in_progress());
}

// Each row is applied in the first tick, with no time passing on the clock. An empty moves story
// still counts as the missing part and empties the list, while a lone map with flag 0 needs no
// moves and leaves the placeholder in place.
TEST_F(ReceivedTurns, ACompleteTurnAppliesAtOnce)
{
    const CCell_changes_Move_Wave stay = vxt::gf_stay_on_a_capital(1);
    const struct {
        const char* what;
        std::vector<std::string> stories;
        std::size_t entries, moves;
        int end_entry;
    } table[] = {
        {"both maps and the moves", {end_map(1, 1), start_map(1, 1), moves(1, {stay, stay})}, 2, 2, 1},
        {"both maps and an empty moves story", {end_map(1, 1), start_map(1, 1), moves(1, {})}, 2, 0, 1},
        {"a turn without moves: one map, no more parts", {end_map(1, 0)}, 1, 1, 0},
    };
    for (const auto& k : table) {
        // The fixture already ran SetUp before the first row and will run TearDown after the last,
        // so both are called twice in a row and must stand it.
        SetUp();
        receive(k.stories);
        gf_tick_received_game_data();
        EXPECT_TRUE(applied()) << k.what;
        EXPECT_EQ(g_GS_Changes.m_steps_history.size(), k.entries) << k.what;
        EXPECT_EQ(units_created(k.end_entry), k_counter_of_end) << k.what;
        EXPECT_EQ(g_GS_Changes.m_moves_list.size(), k.moves) << k.what;
        // The current change is the entry of the turn's end: 1 when a start entry comes before it,
        // 0 when the end map stands alone.
        EXPECT_EQ(g_change_nr_current_A, k.end_entry) << k.what;
        TearDown();
    }
}

TEST_F(ReceivedTurns, NothingAppliesWhileALocalPlayerIsToMove)
{
    // Player 2 is played from the peer's seat, and here until the turn is handed over.
    gpGI->m_players[1].m_participant_index = 1;
    g_current_Player_nr = 2;
    receive({end_map(2, 1), start_map(2, 1), moves(2, {vxt::gf_stay_on_a_capital(2)})});
    // 5000 ms is past the wait for the moves, so what holds the set back can only be the local
    // player.
    clock.advance(5000);
    gf_tick_received_game_data();
    EXPECT_FALSE(applied());
    EXPECT_EQ(g_GS_Changes.m_steps_history.size(), 1u);

    // Handing the turn over is the only change; no story is sent again, so the set must have been
    // kept through the refused tick.
    gpGI->m_players[1].m_bl_local = false;
    gf_tick_received_game_data();
    EXPECT_TRUE(applied()) << "the set waited for its turn";
    EXPECT_EQ(units_created(1), k_counter_of_end);
}

TEST_F(ReceivedTurns, MovesAloneAreNeverApplied)
{
    receive({moves(1, {vxt::gf_stay_on_a_capital(1)})});
    // The wait has run out, yet unlike the maps the moves cannot be applied alone.
    clock.advance(5000);
    gf_tick_received_game_data();
    EXPECT_FALSE(applied());
    EXPECT_EQ(g_GS_Changes.m_moves_list.size(), 1u);
}

} // namespace
