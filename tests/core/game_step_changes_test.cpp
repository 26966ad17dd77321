/*
 * Checks the controller g_GS_Changes, which keeps a history of step snapshots and a parallel list
 * of change records, with global change numbers indexing them. reset() brings it to one snapshot
 * and one zero record, whereas clean() empties both lists, so a reset has to follow before entry 0
 * can be used again. The remaining tests cover the animation factor, start-up values, bot chances
 * and the generation counter that marks visited tiles.
 */
#include "core/map_edit_wrapper.h"
#include "core_fixture.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>

namespace {

using Controller_test = Core_test;

// The state expected after construction and after each reset. A failed ASSERT leaves only this
// helper, not the calling test, but it does keep the reads of entry 0 below from touching an empty
// vector.
void expect_one_empty_game()
{
    const CGame_Step_Changes& gsc = g_GS_Changes;
    ASSERT_EQ(gsc.m_steps_history.size(), 1u);
    ASSERT_EQ(gsc.m_cell_changes.size(), 1u);
    // Room for 20 entries is reserved, so the vectors grow to that length without moving their
    // elements.
    EXPECT_GE(gsc.m_steps_history.capacity(), 20u);
    EXPECT_GE(gsc.m_cell_changes.capacity(), 20u);
    const CCell_changes_Move_Wave zero{};
    // The record is compared byte by byte with a zeroed one, so a field added later is covered
    // too.
    EXPECT_EQ(std::memcmp(&gsc.m_cell_changes[0], &zero, sizeof zero), 0);
    EXPECT_EQ(g_change_nr_current_A, 0);
    EXPECT_EQ(g_change_nr_current_O, 0);
    EXPECT_EQ(g_change_nr_previou, 0);
    EXPECT_EQ(gsc.m_wave_end_ms, 0);
}

TEST_F(Controller_test, initial_values)
{
    const CGame_Step_Changes& gsc = g_GS_Changes;
    expect_one_empty_game();
    EXPECT_EQ(gsc.m_auto_move_kind_running, 6);
    EXPECT_EQ(gsc.m_auto_move_kind_asked, 0);
    EXPECT_EQ(gsc.m_bl_bot_slice_idle, 1);
    EXPECT_EQ(gsc.m_bl_GSC_Timer_idle, 1);
    EXPECT_EQ(gsc.m_hint_resume_step, 1);
    EXPECT_FLOAT_EQ(gsc.m_anim_base_ms_others, 2000);
    EXPECT_FLOAT_EQ(gsc.m_anim_base_ms_human, 2000);
    EXPECT_FLOAT_EQ(gsc.m_anim_factor, 0) << "the speed setting is not applied yet";
    // The chances are indexed by bot level 0 to 5.
    const int chances[6] = {0, 99, 30, 70, 99, 99};
    const int indicators[4] = {0, -1, 0, -1};
    EXPECT_TRUE(std::equal(chances, chances + 6, gsc.m_bot_chance));
    EXPECT_TRUE(std::equal(indicators, indicators + 4, gsc.m_indicators));
}

TEST_F(Controller_test, reset_leaves_one_snapshot_one_zero_record_and_zero_indices)
{
    CGame_Step_Changes& gsc = g_GS_Changes;
    gsc.m_steps_history.resize(4);
    gsc.m_cell_changes.resize(4);
    gsc.m_cell_changes[0].m_kind = 3;
    g_change_nr_current_A = g_change_nr_current_O = g_change_nr_previou = 3;
    gsc.m_wave_end_ms = 500;
    gsc.reset();
    expect_one_empty_game();

    // The lists are made longer again so that clean() has something to remove, and one change
    // number is set to show that the reset after clean() still zeroes it.
    gsc.m_steps_history.resize(3);
    g_change_nr_current_A = 2;
    gsc.clean();
    EXPECT_TRUE(gsc.m_steps_history.empty());
    EXPECT_TRUE(gsc.m_cell_changes.empty());
    EXPECT_EQ(gsc.m_provinces_refresh_Q, 0u);
    gsc.reset();
    expect_one_empty_game();
}

TEST_F(Controller_test, reset_copies_unit_values_and_may_have_from_the_first_archive_step)
{
    gpGI = new CGame_Info();
    g_GS_Changes.reset(); // no archive: nothing to copy
    EXPECT_TRUE(g_GS_Changes.m_steps_history[0].m_step.m_units_own_values[3].empty());

    // A start position is needed first, as create_Game_Step has no archive entry to copy from yet.
    g_p_GSS_start = new CGame_Step_Start();
    ASSERT_TRUE(gpGI->create_Game_Step());
    // The archived value now differs from the rules table, which still allows this unit. A 0 after
    // the reset therefore proves that the copy comes from the archive; the neighbouring type stays
    // 1 as a control.
    gpGI->m_p_GSA_archive[0]->m_may_have[3][EM::e_unit4] = 0;
    g_GS_Changes.reset();
    const CGame_Step_Short& current = g_GS_Changes.m_steps_history[0].m_step;
    EXPECT_EQ(current.m_units_own_values[3].size(), 34u);
    EXPECT_EQ(current.m_may_have[3][EM::e_unit4], 0);
    EXPECT_EQ(current.m_may_have[3][EM::e_unit3], 1);
}

TEST_F(Controller_test, animation_factor_is_capped_online)
{
    CGame_Step_Changes& gsc = g_GS_Changes;
    struct Case { float setting; unsigned char online; float factor; };
    // The setting is capped at 1 offline and at 0.25 online, and a smaller setting passes
    // unchanged: 2.0 becomes 1.0 offline, 1.0 becomes 0.25 online, and 0.125 stays.
    for (const Case c : {Case{0.5f, 0, 0.5f}, Case{2.0f, 0, 1.0f}, Case{1.0f, 1, 0.25f}, Case{0.125f, 1, 0.125f}}) {
        g_new_game_asked_network = c.online;
        gsc.m_anim_factor_setting = c.setting;
        gsc.f_apply_anim_factor_cap();
        EXPECT_FLOAT_EQ(gsc.m_anim_factor, c.factor);
    }
    g_new_game_asked_network = 1;
    gsc.m_anim_factor_setting = 1.0f;
    // Start-up has to apply the cap itself, since the test does not call it again after changing
    // the setting.
    gf_program_init();
    EXPECT_FLOAT_EQ(gsc.m_anim_factor, 0.25f) << "start-up in an online game";
}

TEST_F(Controller_test, start_up_gives_the_players_their_colours_and_order)
{
    for (int k = 1; k <= 8; ++k)
        g__ME.m_players_color[k] = g__ME.m_players_order[k] = -1;
    gf_program_init();
    for (int k = 1; k <= 8; ++k) {
        EXPECT_EQ(g__ME.m_players_color[k], k);
        EXPECT_EQ(g__ME.m_players_order[k], k);
    }
}

TEST_F(Controller_test, construction_touches_no_other_global)
{
    // The odd values 77 and 4 would be lost if building a second controller reset the rules or the
    // change numbers of the running game.
    g_Game_Rules__current.m_units_mods[1][EM::e_unit1].m_price = 77;
    g_change_nr_current_A = 4;
    const auto fresh = std::make_unique<CGame_Step_Changes>();
    EXPECT_EQ(g_Game_Rules__current.m_units_mods[1][EM::e_unit1].m_price, 77);
    EXPECT_EQ(g_change_nr_current_A, 4);
    EXPECT_EQ(fresh->m_steps_history.size(), 1u);
    EXPECT_EQ(fresh->m_cell_changes.size(), 1u);
}

TEST_F(Controller_test, bot_chance_is_read_only_for_levels_0_to_5)
{
    EXPECT_EQ(g_GS_Changes.f_bot_chance(2), 30);
    EXPECT_EQ(g_GS_Changes.f_bot_chance(5), 99);
    // Levels outside the table of six give 0 instead of reading beside the array.
    EXPECT_EQ(g_GS_Changes.f_bot_chance(-1), 0);
    EXPECT_EQ(g_GS_Changes.f_bot_chance(6), 0);
}

TEST_F(Controller_test, visit_generation_wraps_without_overflow_and_restarts_after_minus_2)
{
    CGame_Step_Changes& gsc = g_GS_Changes;
    // Adding 1 to INT_MAX is undefined for a signed int, so the step to INT_MIN must not be a
    // plain increment.
    gsc.m_visit_generation = INT_MAX;
    gsc.f_influence_map__visited_tiles_a_counter_check();
    EXPECT_EQ(gsc.m_visit_generation, INT_MIN);

    // After -2 the counter jumps to 1 and the stamps are cleared. A tile counts as visited when
    // its stamp equals the generation, so -1 and 0 are skipped to keep 0 free for unvisited tiles,
    // and without the clearing, stamps left from the earlier generation 1 would look current.
    gsc.m_visit_generation = -2;
    gsc.m_visited_stamp_map[1234] = -2;
    gsc.f_influence_map__visited_tiles_a_counter_check();
    EXPECT_EQ(gsc.m_visit_generation, 1);
    EXPECT_EQ(gsc.m_visited_stamp_map[1234], 0);

    gsc.m_visited_stamp_map[1234] = 1;
    gsc.f_influence_map__visited_tiles_a_counter_check();
    EXPECT_EQ(gsc.m_visit_generation, 2);
    EXPECT_EQ(gsc.m_visited_stamp_map[1234], 1) << "an ordinary step clears nothing";
}

} // namespace
