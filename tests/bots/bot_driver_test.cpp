#include "../core/small_map_fixture.h"
#include "bots/bot_driver.h"
#include "platform/engine/clock.h"

#include <cstdlib>

namespace {

// A clock that moves on by a fixed step at every reading, as if each unit of work took that long.
class Ticking_clock : public vx::Clock
{
public:
    explicit Ticking_clock(int64_t step_ms) : m_step(step_ms) {}
    int64_t engine_ms() const override { return m_now += m_step; }
    int64_t epoch_ms() const override { return m_now; }
    int64_t now() const { return m_now; }

private:
    int64_t m_step;
    mutable int64_t m_now = 1000;
};

// Player 2 is a bot. It owns a strip of 4 tiles with its capital at (5,4), a strip of 3 tiles with
// its capital at (4,7) and a lone tile at (9,7). Player 1 owns (9,4) and its capital (10,4).
class Bot_driver_test : public Small_map_test
{
protected:
    void SetUp() override
    {
        Small_map_test::SetUp();
        for (int x = 5; x <= 8; ++x)
            land(x, 4, 2);
        for (int x = 4; x <= 6; ++x)
            land(x, 7, 2);
        land(9, 7, 2);
        land(9, 4, 1);
        land(5, 4, 2, EM::e_capital);
        land(4, 7, 2, EM::e_capital);
        land(10, 4, 1, EM::e_capital);
        settle();
        g_current_Player_nr = 2;
        for (int x = 6; x <= 8; ++x)
            can_act(x, 4, 1, 1);
        can_act(5, 7, 1, 1);
        can_act(6, 7, 1, 1);
    }
    void TearDown() override
    {
        vx::set_clock(nullptr);
        Small_map_test::TearDown();
    }
    static CPlayer_Info& bot() { return *gpGI->f_player(2); }
    static void make_bot(int level)
    {
        bot().m_bl_human = false;
        bot().m_bot_level = level;
    }
    // Runs slices until the turn is finished; the number of slices, or -1 past the limit.
    static int play_turn(int max_slices)
    {
        for (int i = 1; i <= max_slices; ++i) {
            g_GS_Changes.f_make_bot_move__Continue___AI__NOT_Easy();
            if (g_GS_Changes.m_ai2_step == 0)
                return i;
        }
        return -1;
    }
};

TEST_F(Bot_driver_test, StartSetsEachLevelsLimits)
{
    struct Case
    {
        bool human;
        int level, grab, cycles;
    };
    const Case cases[] = {{false, 1, 1, 1}, {false, 2, 2, 1}, {false, 3, 3, 3}, {false, 4, 4, 5},
                          {false, 5, 200, 15}, {false, 7, 200, 1}, {true, 3, 200, 1}};
    for (const Case& c : cases) {
        bot().m_bl_human = c.human;
        bot().m_bot_level = c.level;
        g_GS_Changes.f_make_bot_move_Start();
        EXPECT_EQ(g_GS_Changes.m_ai2_grab_distance_max, c.grab) << c.level;
        EXPECT_EQ(g_GS_Changes.m_ai2_cycles_max, c.cycles) << c.level;
        EXPECT_EQ(g_GS_Changes.m_ai2_step, 1);
        EXPECT_EQ(g_GS_Changes.m_bl_bot_thinking, c.human ? 0 : 1);
        EXPECT_FLOAT_EQ(g_GS_Changes.m_bot_progress_total, 10.0f);
    }
}

TEST_F(Bot_driver_test, StartKeepsUnitsByTheLevelsChance)
{
    const auto units = step().m_units_able_to_act;
    for (int level : {2, 3, 4, 5}) {
        step().m_units_able_to_act = units;
        make_bot(level);
        std::srand(7);
        std::map<CBPT, CAM_pts> expected;
        const int chance = g_GS_Changes.m_bot_chance[level];
        for (const auto& entry : units)
            if (chance == 99 || std::rand() % 99 <= chance)
                expected.insert(entry);
        std::srand(7);
        g_GS_Changes.f_make_bot_move_Start();
        EXPECT_EQ(step().m_units_able_to_act.size(), expected.size()) << level;
        for (const auto& [tile, pts] : expected)
            EXPECT_TRUE(step().m_units_able_to_act.count(tile)) << level;
    }
}

TEST_F(Bot_driver_test, StartFillsTerritoryDistances)
{
    make_bot(3);
    g_GS_Changes.f_make_bot_move_Start();
    EXPECT_EQ(g_GS_Changes.m_ai2_tiles_distance.at(CBPT(6, 4)), 0);
    EXPECT_EQ(g_GS_Changes.m_ai2_tiles_distance.at(CBPT(9, 4)), 1);
    EXPECT_FALSE(g_GS_Changes.m_ai2_tiles_distance.count(CBPT(10, 4)));
}

TEST_F(Bot_driver_test, ProvinceSetHoldsOwnProvincesOfTwoTilesOrMore)
{
    make_bot(3);
    const uint16_t first = 5 * 256 + 4;
    const uint16_t second = 4 * 256 + 7;
    g_GS_Changes.f_fill__m_ai2___provinces_execute_left_set(0);
    EXPECT_EQ(g_GS_Changes.m_ai2___provinces_execute_left_set, (std::set<uint16_t>{first, second}));
    g_GS_Changes.f_fill__m_ai2___provinces_execute_left_set(second);
    EXPECT_EQ(g_GS_Changes.m_ai2___provinces_execute_left_set, (std::set<uint16_t>{second}));
    g_GS_Changes.f_fill__m_ai2___provinces_execute_left_set(10 * 256 + 4); // another player's
    EXPECT_TRUE(g_GS_Changes.m_ai2___provinces_execute_left_set.empty());
    bot().m_bl_local = false;
    g_GS_Changes.f_fill__m_ai2___provinces_execute_left_set(0);
    EXPECT_TRUE(g_GS_Changes.m_ai2___provinces_execute_left_set.empty());
}

TEST_F(Bot_driver_test, EveryLevelsTurnEndsWithProgressDone)
{
    for (int level : {2, 3, 4, 5}) {
        make_bot(level);
        g_GS_Changes.f_make_bot_move_Start();
        EXPECT_GT(play_turn(50), 0) << level;
        EXPECT_EQ(g_GS_Changes.m_bot_progress_done, g_GS_Changes.m_bot_progress_total);
        EXPECT_TRUE(g_GS_Changes.m_ai2___provinces_execute_left_set.empty());
    }
}

// Progress counted without a successful command (a refused one) does not repeat a run.
TEST_F(Bot_driver_test, ProgressWithoutASuccessfulCommandEndsTheRun)
{
    make_bot(5);
    g_GS_Changes.f_make_bot_move_Start();
    EXPECT_TRUE(g_GS_Changes.f_ai2_refill_after_progress(0)); // the first run of a step
    g_GS_Changes.m_ai2_progress_count += 1;
    EXPECT_FALSE(g_GS_Changes.f_ai2_progress_since_fill());
    EXPECT_FALSE(g_GS_Changes.f_ai2_refill_after_progress(0));
    ++g_change_nr_current_O; // a command went through
    EXPECT_TRUE(g_GS_Changes.f_ai2_refill_after_progress(0));
    --g_change_nr_current_O;
}

TEST_F(Bot_driver_test, SlicesKeepToTheirBudgetAndTheTurnStillEnds)
{
    make_bot(5);
    for (int64_t per_read : {10, 60}) {
        Ticking_clock clock(per_read);
        vx::set_clock(&clock);
        g_GS_Changes.f_make_bot_move_Start();
        int slices = 0;
        while (g_GS_Changes.m_ai2_step != 0 && slices < 200) {
            g_GS_Changes.f_make_bot_move__Continue___AI__NOT_Easy();
            ++slices;
            // One unit of work reads the clock once; a slice may overrun by that much only.
            EXPECT_LE(clock.now() - g_GS_Changes.m_ai2_slice_start_ms, bot_driver::k_slice_budget_ms + per_read);
        }
        EXPECT_EQ(g_GS_Changes.m_ai2_step, 0) << per_read;
        EXPECT_GT(slices, 1) << per_read;
        vx::set_clock(nullptr);
    }
}

TEST_F(Bot_driver_test, StopLeavesNothingPendingAndKeepsTheHighestStep)
{
    make_bot(3);
    g_GS_Changes.f_make_bot_move_Start();
    g_GS_Changes.m_ai2_step = 6;
    g_GS_Changes.m_hint_resume_step = 4;
    g_GS_Changes.f_make_bot_move_Stop_fake();
    EXPECT_EQ(g_GS_Changes.m_hint_resume_step, 6);
    EXPECT_EQ(g_GS_Changes.m_ai2_step, 0);
    EXPECT_EQ(g_GS_Changes.m_bot_progress_total, 0);
    EXPECT_EQ(g_GS_Changes.m_bl_bot_thinking, 0);
    g_GS_Changes.f_make_bot_move__Continue___AI__NOT_Easy();
    EXPECT_EQ(g_GS_Changes.m_ai2_step, 0);
}

// Player 2, a level-2 bot without soldiers, owns row 4 from its capital (5,4) to (9,4) and has money
// for a farm; player 4's "unit1" on (9,5) threatens (9,4), which nothing protects.
class Uncovered_threat_turn : public Small_map_test
{
protected:
    void SetUp() override
    {
        Small_map_test::SetUp();
        g_current_Player_nr = 2;
        gpGI->f_player(2)->m_bl_human = false;
        gpGI->f_player(2)->m_bot_level = 2;
        for (int x = 5; x <= 9; ++x)
            land(x, 4, 2);
        land(5, 4, 2, EM::e_capital);
        for (int x = 8; x <= 11; ++x)
            land(x, 5, 4);
        land(11, 5, 4, EM::e_capital);
        land(9, 5, 4, EM::e_unit1);
        settle();
        CCountries_List_E& province = step().m_countries_list.at(5 * 256 + 4);
        province.m_money = 30;
        province.m_farm_allowance = 4;
        // The purchase chance is set aside, so that the farm is not refused by the draw.
        g_GS_Changes.m_bot_chance[2] = 99;
    }
    void TearDown() override
    {
        g_GS_Changes.m_bot_chance[2] = 30;
        Small_map_test::TearDown();
    }
};

// Step 6 finds the uncovered tile (mode 2) and asks for another pass over the provinces without a
// command; that pass holds the mode, so step 7 buys the farm in the first and only cycle.
TEST_F(Uncovered_threat_turn, a_level_2_bot_buys_a_farm_in_its_first_cycle)
{
    ASSERT_GT(threat(9, 4), protection(9, 4));
    g_GS_Changes.f_collapse_history_to_bot_turn_start();
    g_GS_Changes.f_make_bot_move_Start();
    for (int i = 0; i < 50 && g_GS_Changes.m_ai2_step != 0; ++i)
        g_GS_Changes.f_make_bot_move__Continue___AI__NOT_Easy();
    EXPECT_EQ(g_GS_Changes.m_ai2_step, 0);
    EXPECT_EQ(g_GS_Changes.m_ai2_cycle, 2) << "one cycle";
    EXPECT_EQ(g_GS_Changes.m_ai2_uncovered_mode, 3);
    EXPECT_EQ(g_GS_Changes.f_get_unit_type__on_map(6, 4), EM::e_farm);
}

// Player 1 is the local human here; its automatic moves run over its one province of 2 tiles.
class Auto_moves_test : public Bot_driver_test
{
protected:
    void SetUp() override
    {
        Bot_driver_test::SetUp();
        g_current_Player_nr = 1;
    }
    static void run_kind(int kind, uint16_t selected)
    {
        g_map_marks.m_selected_province.m_id = selected;
        g_GS_Changes.m_auto_move_kind_asked = kind;
        g_GS_Changes.m_auto_move_kind_running = kind;
        g_GS_Changes.f_move_current_human_units_automatically_like_at_bot_turn____Start____Continue(true);
        for (int i = 0; i < 20 && g_GS_Changes.m_auto_move_kind_asked != 0; ++i)
            g_GS_Changes.f_move_current_human_units_automatically_like_at_bot_turn____Start____Continue(false);
    }
};

TEST_F(Auto_moves_test, EachKindEndsAndMarksItsValue)
{
    const uint16_t province = 10 * 256 + 4;
    for (int kind = 1; kind <= 5; ++kind) {
        g_GS_Changes.m_animation_mode = 0;
        run_kind(kind, 0);
        EXPECT_EQ(g_GS_Changes.m_auto_move_kind_asked, 0) << kind;
        EXPECT_EQ(g_GS_Changes.m_animation_mode, 5) << kind;
        EXPECT_EQ(g_GS_Changes.f_current_step()->m_auto_move_values[kind], 3) << kind;
        EXPECT_EQ(g_GS_Changes.m_bl_ai2_second_pass, kind >= 4 ? 1 : 0) << kind;
        run_kind(kind, province);
        EXPECT_EQ(g_GS_Changes.f_current_step()->m_countries_list.at(province).m_auto_move_values[kind], 3) << kind;
    }
    EXPECT_EQ(g_GS_Changes.m_bl_ai2_occupied_targets_only, 1);
}

TEST_F(Auto_moves_test, ABotsUnitsAreNotMovedAutomatically)
{
    g_current_Player_nr = 2;
    make_bot(3);
    run_kind(1, 0);
    EXPECT_EQ(g_GS_Changes.m_auto_move_kind_asked, 1);
    EXPECT_EQ(step().m_auto_move_values[1], 0);
}

} // namespace
