// A bot's turn recorded on one device and played back on another: the stories the ended turn
// records here are fed, as the story channel delivers them, into a fresh game of the same start
// whose first player is the peer's; the applied and replayed turn leaves the same game.
#include "online_test_support.h"

#include "core/game_info.h"
#include "core/game_step_changes.h"
#include "online/game_data_codec.h"
#include "online/nmpe2.h"
#include "online/story_wrapper.h"
#include "shell/online_game_data.h"
#include "tests/support/bot_game_runner.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>

namespace {

using Layer = std::vector<uint8_t>;

Layer layer_of(const CMap& layer)
{
    Layer out;
    for (int x = 0; x < CMap::m_w; ++x)
        for (int y = 0; y < CMap::m_h; ++y)
            out.push_back(layer.f_at(x, y));
    return out;
}

// What the turn leaves of one history entry, with or without its provinces' money.
struct Entry_view {
    Layer owners, units;
    std::tuple<int, int, int, int> counters;
    std::map<uint16_t, std::tuple<int, int, int, int>> provinces; // colour, tiles, income, money

    static Entry_view of(const CGame_Step_Full& e, bool with_money)
    {
        Entry_view v;
        v.owners = layer_of(e.m_step.m_map_color);
        v.units = layer_of(e.m_step.m_map_units);
        v.counters = {e.m_step.m_money_spent, e.m_step.m_units_created, e.m_step.m_units_destroyed,
                      e.m_step.m_units_starved};
        for (const auto& [id, p] : e.m_countries_list)
            v.provinces[id] = {p.m_color, p.m_tiles_Q, p.m_net_income, with_money ? p.m_money : 0};
        return v;
    }
    bool operator==(const Entry_view&) const = default;
};

std::vector<std::array<uint8_t, k_move_record_bytes>> records_of(const std::list<CCell_changes_Move_Wave>& moves)
{
    std::vector<std::array<uint8_t, k_move_record_bytes>> out;
    for (const CCell_changes_Move_Wave& m : moves)
        out.push_back(gf_move_record(m));
    return out;
}

struct Recorded_turn {
    int frames_before = 0;            // frames from the game start to this turn's start
    std::vector<std::string> stories; // as the channel hands them over: no version byte, no final 0
    Entry_view start, end, after_pass;
    std::vector<std::array<uint8_t, k_move_record_bytes>> moves;
    int player_after_pass = 0;
};

// Two bots; player 1's turns are followed by player 2's, whose start is the same on every device.
const vxt::Bot_game_setup k_setup{{4, 3}, 30001, 1};
constexpr std::size_t k_moves_wanted = 4;

class TurnRoundTrip : public ::testing::Test {
protected:
    NMPE2 controller;
    void SetUp() override
    {
        vxt::gf_seat_in_a_room_of_two(controller, 1);
    }
    void TearDown() override
    {
        g_p_nmpe_2 = nullptr;
        g__SW = C_story_wrapper();
        g__TD__fastest_participant_0 = -1;
        g__TD__I_am_the_fastest_participant = false;
    }
    void start_online_game(vxt::Bot_game_runner& runner)
    {
        ASSERT_TRUE(runner.start(k_setup));
        g_p_nmpe_2 = &controller;
        g__SW.m_bl_online_game = 1;
    }

    // The first turn of player 1 with a few moves, decided here by its bot and recorded for the
    // others, with the game as the pass to player 2 leaves it.
    Recorded_turn record_a_bot_turn()
    {
        Recorded_turn turn;
        vxt::Bot_game_runner runner;
        start_online_game(runner);
        bool recorded = false;
        int frames = 0, turn_start = 0;
        runner.m_after_turn = [&] {
            if (recorded || g_current_Player_nr != 1 || g_GS_Changes.m_moves_list.size() < k_moves_wanted)
                return;
            recorded = true;
            turn.frames_before = turn_start;
            const C_sw_buffer& sent = g__SW.m_send_sets[size_t(g__SW.m_send_ready)];
            for (int type : {e_story_map_01, e_story_map_01_start, e_story_units_moves})
                if (const auto& b = sent.m_by_type[type]; !b.empty())
                    turn.stories.emplace_back(b.begin() + 1, b.end() - 1);
            const auto& history = g_GS_Changes.m_steps_history;
            EXPECT_EQ(history.size(), 2u);
            turn.start = Entry_view::of(history[0], false);
            turn.end = Entry_view::of(history[1], true);
            turn.moves = records_of(g_GS_Changes.m_moves_list);
        };
        while (!recorded && frames < 2'000'000 && g_GS_Changes.m_bl_game_running) {
            const int player = g_current_Player_nr;
            runner.frame();
            ++frames;
            if (g_current_Player_nr != player)
                turn_start = frames;
        }
        EXPECT_TRUE(recorded);
        turn.player_after_pass = g_current_Player_nr;
        if (const CGame_Step_Full* now = g_GS_Changes.f_current_step())
            turn.after_pass = Entry_view::of(*now, true);
        return turn;
    }
};

TEST_F(TurnRoundTrip, ABotTurnFedBackAsThePeersGivesTheSameGame)
{
    const Recorded_turn sent = record_a_bot_turn();
    ASSERT_EQ(sent.stories.size(), 3u) << "both maps and the moves";
    ASSERT_EQ(sent.player_after_pass, 2);

    // The same game up to that turn's start, where player 1 is the peer's.
    vxt::Bot_game_runner runner;
    start_online_game(runner);
    for (int frame = 0; frame < sent.frames_before; ++frame)
        runner.frame();
    ASSERT_EQ(g_current_Player_nr, 1);
    gpGI->m_players[0].m_bl_local = false;
    g_GS_Changes.f_make_bot_move_Stop_fake();
    // The peer's device, on seat 2, is the fastest: it plays the bots.
    g__TD__fastest_participant_0 = 1;
    gpGI->m_players[1].m_participant_index = 2;
    for (const std::string& story : sent.stories)
        g__SW.f_get_story_data___make_call(2, story);
    gf_tick_received_game_data();

    const auto& history = g_GS_Changes.m_steps_history;
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(g_change_nr_current_A, 1);
    EXPECT_TRUE(Entry_view::of(history[0], false) == sent.start) << "the turn's start";
    EXPECT_TRUE(Entry_view::of(history[1], true) == sent.end) << "the turn's end, provinces and money";
    EXPECT_EQ(records_of(g_GS_Changes.m_moves_list), sent.moves);
    EXPECT_EQ(g_GS_Changes.m_animation_mode, 4) << "the turn is replayed from its start";

    for (int frame = 0; frame < 1000 && g_current_Player_nr == 1; ++frame)
        runner.frame();
    EXPECT_EQ(g_current_Player_nr, 2) << "the replay passes the turn";
    ASSERT_NE(g_GS_Changes.f_current_step(), nullptr);
    EXPECT_TRUE(Entry_view::of(*g_GS_Changes.f_current_step(), true) == sent.after_pass)
        << "player 2's turn starts alike";
    EXPECT_EQ(g__SW.m_last_applied_turn, -1) << "the applied turn is passed once";
}

} // namespace
