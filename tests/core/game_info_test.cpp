/*
 * Exercises the global game-info object: derived rule values, map margins, player order and names,
 * the archive of steps and its deletion. The fixture puts a new gpGI on top of the core set-up,
 * and the tests pass their input through globals such as g__ME, the static sizes of CMap,
 * g_Game_Rules__current and g_p_GSS_start. Many tests set those globals, call one method and read
 * the result back, while the ones on generated maps run create_campaign_game from start to end.
 * Since this state outlives a loop round, the loops that generate several games begin a fresh one
 * each time.
 */
#include "core_fixture.h"

#include "core/current_turn.h"
#include "core/game_start.h"
#include "core/load_save_wrapper.h"
#include "support/generated_game.h"

namespace {

class Game_info_test : public Core_test
{
protected:
    void SetUp() override
    {
        Core_test::SetUp();
        gpGI = new CGame_Info();
    }
    // Appends one player for each flag and leaves the other fields at their defaults, so a player
    // is a bot of level 1 unless a test changes it. The count has to be rewritten from the vector,
    // because a new game info already holds 2 there. Player number n sits at index n - 1.
    void add_players(std::initializer_list<bool> in_game)
    {
        for (bool in : in_game) {
            CPlayer_Info p;
            p.m_bl_in_game = in;
            gpGI->m_players.push_back(p);
        }
        gpGI->m_players_Q = int(gpGI->m_players.size());
    }
    // Players are numbered from 1, so slot 0 is skipped; the end pointer + 9 lies one past slot 8.
    static std::vector<int> order() { return std::vector<int>(g__ME.m_players_order + 1, g__ME.m_players_order + 9); }
};

TEST_F(Game_info_test, initial_values)
{
    const CGame_Info info;
    EXPECT_EQ(info.m_players_Q, 2);
    EXPECT_EQ(info.m_soldier_lookahead_turns, 5);
    EXPECT_EQ(info.m_tower_lookahead_turns, 200);
    EXPECT_EQ(info.m_farm_limit, 200);
    EXPECT_EQ(info.m_view_period_ms, 8000);
    EXPECT_EQ(info.m_bot_level_setting, 1);
    const CPlayer_Info player;
    EXPECT_EQ(player.m_name, "-");
    EXPECT_EQ(player.m_speed, -1);
    EXPECT_EQ(player.m_bot_level, 1);
    EXPECT_TRUE(player.m_bl_local && player.m_bl_in_game && !player.m_bl_human);
}

TEST_F(Game_info_test, derived_values_with_default_and_classic_rules)
{
    g_current_Player_nr = 1;
    gpGI->create_campaign_game__update_data___after_load();
    // These numbers follow from the default unit table: type 5 costs 10 and changes the money by
    // -2, and type 12 brings the highest attack (5) and defence (4). A change to the defaults has
    // to be followed here as well.
    EXPECT_EQ(gpGI->m_soldier_types, (std::vector<uint8_t>{5, 8, 10, 12}));
    EXPECT_EQ(gpGI->m_cheapest_soldier_price, 10);
    EXPECT_EQ(gpGI->m_cheapest_soldier_money_change, -2);
    EXPECT_EQ(gpGI->m_cheapest_tower_type, 23);
    EXPECT_EQ(gpGI->m_cheapest_tower_price, 0);
    EXPECT_EQ(gpGI->m_best_tower_type, 11);
    EXPECT_EQ(gpGI->m_best_tower_defence, 3);
    EXPECT_EQ(gpGI->m_max_attack, 5);
    EXPECT_EQ(gpGI->m_max_defence, 4);
    EXPECT_EQ(gpGI->m_max_move_distance, 4);
    EXPECT_EQ(gpGI->m_max_protect_radius, 1);
    // The period is checked as a range, 64000 to 71999, where a new object holds 8000. The phase
    // must stay under half of it, so below 36000 in any case.
    EXPECT_GE(gpGI->m_view_period_ms, 64000);
    EXPECT_LT(gpGI->m_view_period_ms, 72000);
    EXPECT_LT(gpGI->m_view_phase_ms, gpGI->m_view_period_ms / 2);

    // The order matters: the reset reads the classic flag when it refills the unit table, and the
    // update then derives its values from that table. Type 11 drops out as best tower and type 23
    // as the free cheapest one, which leaves type 9 for both, with price 15 and defence 2.
    g_Game_Rules__current.m_bl_classic_rules = 1;
    g_units_mods_def_reset();
    gpGI->create_campaign_game__update_data___after_load();
    EXPECT_EQ(gpGI->m_cheapest_tower_type, 9);
    EXPECT_EQ(gpGI->m_cheapest_tower_price, 15);
    EXPECT_EQ(gpGI->m_best_tower_type, 9);
    EXPECT_EQ(gpGI->m_best_tower_defence, 2);
}

TEST_F(Game_info_test, outer_margins_from_the_usable_size)
{
    struct Case { int usable, margin; };
    // All four cases agree with (88 - usable) / 2 in whole numbers: 40 gives 24, and 27 gives 61 /
    // 2 = 30, the same as 28. The odd size is there to pin the rounding down.
    for (const Case c : {Case{80, 4}, Case{27, 30}, Case{28, 30}, Case{40, 24}}) {
        CMap::m_usable_w = c.usable;
        CMap::m_usable_h = c.usable;
        gpGI->create_campaign_game__update_data__before_load();
        EXPECT_EQ(CMap::m_border_w__out_screen, c.margin) << c.usable;
        EXPECT_EQ(CMap::m_border_h__out_screen, c.margin) << c.usable;
    }
    EXPECT_EQ(CMap::m_border_w__in__screen, 1);
    EXPECT_EQ(CMap::m_border_h__in__screen, 2);
}

// With the new-game dialog shown, a generated game takes its size (width + 1 by height), its
// "one big province" choice and its classic rules; without it, the size factor counts and the
// rules stay.
TEST_F(Game_info_test, a_generated_game_takes_the_new_game_dialog_choices)
{
    struct Case { bool shown, one_province, classic; int usable_w, usable_h, no_owner_allowed, classic_flag; };
    for (const Case c : {Case{true, true, false, 11, 7, 0, 0}, Case{true, false, true, 11, 7, 1, 1},
                         Case{false, true, true, 15, 10, 1, 0}}) {
        SCOPED_TRACE(testing::Message() << c.shown << c.one_province << c.classic);
        vxt::gf_begin_fresh_game();
        vxt::gf_set_players({0, 0});
        // Both values are set before the game is created so that a kept value can be told from a
        // written one. The third case asks for one province and classic rules but must get 1 and 0
        // back, because its dialog is not shown; the first case must see the 1 turn to 0.
        g_bl_no_owner_tiles_alllowed = 1;
        g_Game_Rules__current.m_bl_classic_rules = 0;
        g_new_game_dialog_choices = {c.shown, 10, 7, c.one_province, c.classic};
        ASSERT_TRUE(gpGI->create_campaign_game(30123, false, "", false));
        EXPECT_EQ(CMap::m_usable_w, c.usable_w);
        EXPECT_EQ(CMap::m_usable_h, c.usable_h);
        EXPECT_EQ(g_bl_no_owner_tiles_alllowed, c.no_owner_allowed);
        EXPECT_EQ(g_Game_Rules__current.m_bl_classic_rules, c.classic_flag);
        // The third rule flag is the opposite of the classic flag, whichever way that flag came
        // about.
        EXPECT_EQ(gpGI->m_bl_rule_flag_3, c.classic_flag == 0);
    }
}

// Before its first measure, a generated map is named after its playable area: the chosen width
// and height, never the one column more of the usable width.
TEST_F(Game_info_test, a_save_name_gives_the_chosen_size_of_a_generated_map)
{
    struct Case { int w, h; const char* size; };
    // The smaller side comes first and is padded to two digits, so 10 x 7 and 7 x 10 both give
    // "_07x10_". Had the usable width of 11 been taken for the first case, the name would hold
    // "_07x11_" instead.
    for (const Case c : {Case{10, 7, "_07x10_"}, Case{7, 10, "_07x10_"}, Case{20, 14, "_14x20_"}, Case{30, 20, "_20x30_"}}) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        vxt::gf_begin_fresh_game();
        vxt::gf_set_players({0, 0});
        g_new_game_dialog_choices = {true, c.w, c.h, false, false};
        ASSERT_TRUE(gpGI->create_campaign_game(30123, false, "", false));
        // A zeroed time keeps the name independent of the clock, and only the size part of it is
        // searched for.
        const std::string name = gf_new_save_file_name(std::tm{});
        EXPECT_NE(name.find(c.size), std::string::npos) << name;
    }
}

TEST_F(Game_info_test, editor_order_with_reset)
{
    add_players({true, true, false, true});
    // The values 11 to 18 are no player numbers here, so a slot that still holds one was not
    // written.
    for (int k = 1; k <= 8; ++k)
        g__ME.m_players_order[k] = static_cast<signed char>(10 + k);
    EXPECT_EQ(gpGI->f_refresh_edit_players_order__ret_Players_q_with_provinces(true), 3);
    // Players in the game come first, then the one out of it as a negative number: 1, 2, 4, -3.
    // With four players only four slots are written, and slots 5 to 8 keep 15 to 18. The returned
    // 3 counts the players in the game.
    EXPECT_EQ(order(), (std::vector<int>{1, 2, 4, -3, 15, 16, 17, 18}));
}

TEST_F(Game_info_test, editor_order_keeps_the_old_order_of_players_still_in_the_game)
{
    add_players({true, true, true, false});
    // The old order is 3, 4, 1, 2 and player 4 has left. Without a reset the others keep their
    // sequence 3, 1, 2, and -4 moves behind them.
    const signed char old_order[9] = {0, 3, 4, 1, 2, 0, 0, 0, 0};
    std::copy(old_order, old_order + 9, g__ME.m_players_order);
    EXPECT_EQ(gpGI->f_refresh_edit_players_order__ret_Players_q_with_provinces(false), 3);
    EXPECT_EQ(order(), (std::vector<int>{3, 1, 2, -4, 0, 0, 0, 0}));
}

TEST_F(Game_info_test, editor_order_gives_players_out_of_the_game_a_bot_level)
{
    add_players({true, false, false});
    gpGI->m_bot_level_setting = 5;
    gpGI->f_refresh_edit_players_order__ret_Players_q_with_provinces(true);
    EXPECT_EQ(gpGI->m_players[1].m_bot_level, 4) << "at most 4";
    // With setting 0 the level is only held to the range 1 to 4, so the call is repeated to give a
    // value outside it a chance to show up.
    gpGI->m_bot_level_setting = 0;
    for (int round = 0; round < 20; ++round) {
        gpGI->f_refresh_edit_players_order__ret_Players_q_with_provinces(true);
        EXPECT_GE(gpGI->m_players[2].m_bot_level, 1);
        EXPECT_LE(gpGI->m_players[2].m_bot_level, 4);
    }
}

TEST_F(Game_info_test, players_are_named_humans_and_bots_apart_in_list_or_editor_order)
{
    add_players({true, true, false, true});
    gpGI->m_players[0].m_bl_human = true;
    gpGI->m_players[3].m_bl_human = true;
    // Humans and bots have separate counters, and a player out of the game gets no name and uses
    // up no number. Player 4 is therefore Human-2, although two other players stand between the
    // humans.
    gpGI->f_refresh_all_players_name();
    auto names = [] {
        std::vector<std::string> n;
        for (const CPlayer_Info& p : gpGI->m_players)
            n.push_back(p.m_name);
        return n;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"Human-1", "Bot-1", "", "Human-2"}));

    g__ME.m_bl_in_editor = 1;
    // In the editor the numbers are given in the sequence of this list: 4 becomes Human-1, -3 is
    // out of the game, 9 is no player of this game of four and is passed over, 2 becomes Bot-1 and
    // 1 becomes Human-2.
    const signed char editor_order[9] = {0, 4, -3, 9, 2, 1, 0, 0, 0};
    std::copy(editor_order, editor_order + 9, g__ME.m_players_order);
    gpGI->f_refresh_all_players_name();
    EXPECT_EQ(names(), (std::vector<std::string>{"Human-2", "Bot-1", "", "Human-1"}));
}

TEST_F(Game_info_test, bot_level_is_bounded)
{
    add_players({true, true});
    gpGI->m_players[0].m_bot_level = 3;
    gpGI->m_players[1].m_bot_level = 9;
    // The argument is a player number from 1, not an index. A stored level of 9 is out of bounds
    // and reads as 0, as do the numbers 0 and 3, which belong to no player here.
    EXPECT_EQ(gpGI->f_bot_level(1), 3);
    EXPECT_EQ(gpGI->f_bot_level(2), 0);
    EXPECT_EQ(gpGI->f_bot_level(0), 0);
    EXPECT_EQ(gpGI->f_bot_level(3), 0);
}

TEST_F(Game_info_test, create_game_step_needs_a_source)
{
    // A step is copied from the start position or else from the last archive entry. With neither,
    // or with a null last entry, the call fails and must leave the archive as long as it was.
    EXPECT_FALSE(gpGI->create_Game_Step());
    EXPECT_TRUE(gpGI->m_p_GSA_archive.empty());
    gpGI->m_p_GSA_archive.push_back(nullptr);
    EXPECT_FALSE(gpGI->create_Game_Step());
    EXPECT_EQ(gpGI->m_p_GSA_archive.size(), 1u);
}

TEST_F(Game_info_test, create_game_step_copies_the_start_position_and_the_unit_table)
{
    g_p_GSS_start = new CGame_Step_Start();
    g_p_GSS_start->m_turn_nr = 4;
    g_p_GSS_start->m_units_starved = 2;
    g_p_GSS_start->m_map_color.f_at(3, 4) = 7;
    g_p_GSS_start->m_map_units.f_at(3, 4) = EM::e_farm;
    g_Game_Rules__current.m_units_mods[2][EM::e_unit2].m_unit.m_attack = 9; // undone by the reset
    ASSERT_TRUE(gpGI->create_Game_Step());
    ASSERT_EQ(gpGI->m_p_GSA_archive.size(), 1u);
    const CGame_Step_Short& step = *gpGI->m_p_GSA_archive[0];
    EXPECT_EQ(step.m_turn_nr, 4);
    EXPECT_EQ(step.m_units_starved, 2);
    EXPECT_EQ(step.m_map_color.f_at(3, 4), 7);
    EXPECT_EQ(step.m_map_units.f_at(3, 4), EM::e_farm);
    for (int row = 0; row < CGame_Step_Short::k_rows; ++row) {
        EXPECT_EQ(step.m_units_own_values[row].size(), 34u);
        EXPECT_EQ(step.m_may_have[row][0], 0);
        for (int t = 1; t < EM::k_types_Q; ++t) {
            // Unit values are keyed by a position with x = 0 and the unit type as y, and the types
            // begin at 1.
            EXPECT_EQ(step.m_units_own_values[row].at(CBPT(0, t)), g_Game_Rules__current.m_units_mods[row][t].m_unit);
            EXPECT_EQ(step.m_may_have[row][t], g_Game_Rules__current.m_may_have[row][t]);
        }
    }
    // The loop above compares with the rules table itself and would also pass if both sides still
    // held 9, so the default attack of 2 is checked as a fixed number.
    EXPECT_EQ(step.m_units_own_values[2].at(CBPT(0, EM::e_unit2)).m_attack, 2);

    // Without a start position the layers of the last entry are copied, the header is not.
    delete g_p_GSS_start;
    g_p_GSS_start = nullptr;
    ASSERT_TRUE(gpGI->create_Game_Step());
    const CGame_Step_Short& next = *gpGI->m_p_GSA_archive[1];
    EXPECT_EQ(next.m_turn_nr, 0);
    EXPECT_EQ(next.m_map_units.f_at(3, 4), EM::e_farm);
}

TEST_F(Game_info_test, current_turn_number_from_the_archive)
{
    EXPECT_EQ(gf__get_current_turn_nr(), 0) << "empty archive";
    gpGI->m_p_GSA_archive.push_back(new CGame_Step_Short());
    gpGI->m_p_GSA_archive[0]->m_turn_nr = 6;
    gpGI->m_p_GSA_archive.push_back(nullptr);
    g_current_archive_nr = 0;
    // The turn being played is one after the archived one: 6 + 1 = 7.
    EXPECT_EQ(gf__get_current_turn_nr(), 7);
    g_current_archive_nr = 1;
    EXPECT_EQ(gf__get_current_turn_nr(), 0) << "missing entry";
    g_current_archive_nr = 2;
    EXPECT_EQ(gf__get_current_turn_nr(), 0) << "past the end";
    g_current_archive_nr = -1;
    EXPECT_EQ(gf__get_current_turn_nr(), 0) << "negative";
    // The index points at the valid entry again, so the 0 that follows can come only from the
    // absent game info.
    g_current_archive_nr = 0;
    delete gpGI;
    gpGI = nullptr;
    EXPECT_EQ(gf__get_current_turn_nr(), 0) << "no game info";
}

TEST_F(Game_info_test, deleting_the_old_game_info_frees_the_start_position_and_cleans_the_controller)
{
    g_p_GSS_start = new CGame_Step_Start();
    ASSERT_TRUE(gpGI->create_Game_Step());
    add_players({true, true});
    gpGI->delete_old_game_info();
    EXPECT_EQ(g_p_GSS_start, nullptr);
    EXPECT_TRUE(gpGI->m_p_GSA_archive.empty());
    EXPECT_TRUE(gpGI->m_players.empty());
    // A reset controller would hold one entry in each vector; here both must be empty, which is
    // the state after clean().
    EXPECT_TRUE(g_GS_Changes.m_steps_history.empty());
    EXPECT_TRUE(g_GS_Changes.m_cell_changes.empty());
}

} // namespace
