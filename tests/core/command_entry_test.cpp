/*
 * Sends commands through cmd() to a small painted map and checks the current snapshot, the
 * history, the change records and the provinces. A test usually paints tiles, calls settle(), sets
 * money and then commands. Refusals are checked by comparing copies of the game from before and
 * after. Tests that loop over cases call SetUp and TearDown themselves for each case, so that no
 * case inherits the map of the one before.
 */
#include "command_fixture.h"

#include <cstdlib>
#include <functional>
#include <set>
#include <vector>

namespace {

// Player 1: row 5 from (4,5), its capital, to (8,5). Player 2: row 6 from (4,6) to (13,6), its
// capital at (10,6) with 20 money. Rows 4 and 7 are sea, so row 6 splits where it is cut.
class Commands : public Command_test
{
protected:
    // money() looks its province up with at(), which throws for a missing one, so it has to come
    // after settle().
    void SetUp() override
    {
        Command_test::SetUp();
        row(5, 4, 8, 1);
        unit(4, 5, EM::e_capital);
        row(6, 4, 13, 2);
        unit(10, 6, EM::e_capital);
        settle();
        money(4, 5, 100);
        money(10, 6, 20);
    }
};

// The mover stands on (5,5) and the target is (6,5). With moves at 0 the mover gets no entry among
// the units able to act. A negative moves_after means that the target tile must have no such entry
// after the command.
struct Own_move_case
{
    const char* name;
    int from_unit, to_unit, moves;
    bool applied;
    int kind, result_unit, moves_after;
};

TEST_F(Commands, moves_and_merges_inside_the_own_province)
{
    const Own_move_case cases[] = {
        {"move onto empty", EM::e_unit1, EM::e_empty, 1, true, 2, EM::e_unit1, -1},
        {"unit1 onto unit1 merges", EM::e_unit1, EM::e_unit1, 1, true, 5, EM::e_unit2, 1},
        {"merge without a move left", EM::e_unit1, EM::e_unit1, 0, false, 0, 0, 0},
        {"two unit3 cannot merge", EM::e_unit3, EM::e_unit3, 1, false, 0, 0, 0},
    };
    for (const Own_move_case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        unit(5, 5, c.from_unit);
        unit(6, 5, c.to_unit);
        if (c.moves > 0)
            can_act(5, 5, 1, c.moves);
        settle();
        const Game_state_copy before = Game_state_copy::f_take();
        ASSERT_EQ(cmd(c.from_unit, 6, 5, 5, 5), c.applied);
        if (!c.applied) {
            EXPECT_TRUE(gf_same_game(before, Game_state_copy::f_take()));
            TearDown();
            continue;
        }
        // An applied command adds one snapshot and one record: both numbers go from 0 to 1 and the
        // history from one entry to two.
        EXPECT_EQ(g_change_nr_current_A, 1);
        EXPECT_EQ(g_change_nr_current_O, 1);
        EXPECT_EQ(g_GS_Changes.m_steps_history.size(), 2u);
        EXPECT_EQ(last_record().m_kind, c.kind);
        EXPECT_EQ(unit_on(5, 5), EM::e_empty);
        EXPECT_EQ(unit_on(6, 5), c.result_unit);
        EXPECT_EQ(step().m_step.m_map_units.f_at(5, 5), c.from_unit) << "the entry before stays as it was";
        // A plain move uses the unit up, so neither tile has an entry afterwards. A merge leaves
        // the new unit with one move and one attack.
        const auto& able = now().m_units_able_to_act;
        EXPECT_FALSE(able.count(CBPT(5, 5)));
        if (c.moves_after < 0) {
            EXPECT_FALSE(able.count(CBPT(6, 5)));
        } else {
            ASSERT_TRUE(able.count(CBPT(6, 5)));
            EXPECT_EQ(able.at(CBPT(6, 5)).m_moves_left, c.moves_after);
            EXPECT_EQ(able.at(CBPT(6, 5)).m_attacks_left, 1);
        }
        TearDown();
    }
    // The framework calls TearDown once more after the body. The last case has already been torn
    // down, so a fresh game is set up for it.
    SetUp();
}

TEST_F(Commands, merge_record_names_both_units_and_the_result)
{
    unit(5, 5, EM::e_unit1);
    unit(6, 5, EM::e_unit1);
    can_act(5, 5, 1, 1);
    settle();
    ASSERT_TRUE(cmd(EM::e_unit1, 6, 5, 5, 5));
    // This refers to an element of the record vector, so read it before another command can make
    // the vector grow.
    const CCell_changes_Move_Wave& r = last_record();
    EXPECT_EQ(r.m_from_x, 5);
    EXPECT_EQ(r.m_to_x, 6);
    EXPECT_EQ(r.m_bl_purchase, 0);
    EXPECT_EQ(r.m_bl_not_purchase, 1);
    EXPECT_EQ(r.m_owner_after, 1);
    // Both merging units come first and the result sits at index 2.
    EXPECT_EQ(r.m_unit_types[0], EM::e_unit1);
    EXPECT_EQ(r.m_unit_types[1], EM::e_unit1);
    EXPECT_EQ(r.m_unit_types[2], EM::e_unit2);
    EXPECT_EQ(r.m_wave_nr, 0);
}

// The price is money_before - money_after. A unit1 on empty land costs 10, while a unit3 put on a
// unit1 costs 20 because the standing unit counts towards it. A tower3 over a tower2 costs 35.
struct Purchase_case
{
    const char* name;
    int standing, bought, money_before, money_after;
};

TEST_F(Commands, purchases_replace_own_units_for_the_difference)
{
    const Purchase_case cases[] = {
        {"unit3 onto unit1", EM::e_unit1, EM::e_unit3, 30, 10},
        {"tower3 onto tower2", EM::e_tower2, EM::e_tower3, 50, 15},
        {"unit1 onto an empty own tile stands there", EM::e_empty, EM::e_unit1, 30, 20},
    };
    for (const Purchase_case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        unit(6, 5, c.standing);
        settle();
        money(4, 5, c.money_before);
        // The source tells the kinds of purchase apart: a bought soldier comes from (0,0), while a
        // building names its target as its own source.
        const int from = gf_is_soldier_type(c.bought) ? 0 : 6;
        ASSERT_TRUE(cmd(c.bought, 6, 5, from, from == 0 ? 0 : 5));
        EXPECT_EQ(unit_on(6, 5), c.bought);
        EXPECT_EQ(province(4, 5).m_money, c.money_after);
        EXPECT_EQ(now().m_step.m_money_spent, c.money_before - c.money_after);
        EXPECT_EQ(now().m_step.m_units_created, 1);
        EXPECT_EQ(last_record().m_bl_purchase, 1);
        // A soldier bought onto an own tile, empty or not, starts there with its type's moves.
        if (gf_is_soldier_type(c.bought)) {
            ASSERT_TRUE(now().m_units_able_to_act.count(CBPT(6, 5)));
            EXPECT_EQ(now().m_units_able_to_act.at(CBPT(6, 5)).m_moves_left, 1);
            EXPECT_EQ(last_record().m_from_x, 6);
        } else {
            EXPECT_FALSE(now().m_units_able_to_act.count(CBPT(6, 5)));
        }
        TearDown();
    }
    SetUp();
}

TEST_F(Commands, capture_splits_the_enemy_province_and_shares_its_money)
{
    unit(7, 5, EM::e_unit2);
    can_act(7, 5, 1, 1);
    settle();
    money(10, 6, 20);
    // Checks the map before the command: with a protection of 2 or more the unit2 would be
    // refused, and the later checks would fail for a reason that has nothing to do with splitting.
    ASSERT_LT(protection(7, 6), 2);
    ASSERT_TRUE(cmd(EM::e_unit2, 7, 6, 7, 5));
    EXPECT_EQ(owner_on(7, 6), 1);
    EXPECT_EQ(unit_on(7, 6), EM::e_unit2);
    // A province's id is derived from its capital's tile, so the captured tile must now carry the
    // id of (4,5).
    EXPECT_EQ(id_on(7, 6), gf_province_id(4, 5));
    EXPECT_EQ(last_record().m_kind, 3);
    EXPECT_EQ(last_record().m_bl_owner_changed, 1);
    // Parts of 3 tiles (4..6) and 6 tiles (8..13): 20 * 3 / 9 and 20 * 6 / 9, truncated.
    EXPECT_EQ(province(10, 6).m_money, 13);
    EXPECT_EQ(province(10, 6).m_tiles_Q, 6);
    EXPECT_EQ(unit_on(5, 6), EM::e_capital) << "the centre of the part without a capital";
    // The shares are 13 and 6, so one of the 20 coins is lost to truncation.
    EXPECT_EQ(province(5, 6).m_money, 6);
    EXPECT_EQ(province(5, 6).m_tiles_Q, 3);
    EXPECT_EQ(id_on(4, 6), gf_province_id(5, 6));
    EXPECT_EQ(province(4, 5).m_tiles_Q, 6);
}

// The parts of a divided province border on their own tiles' neighbours alone, as a fresh reading
// of the provinces gives them, whether a part keeps the capital or gets a new one.
TEST_F(Commands, each_part_of_a_divided_province_has_its_own_border)
{
    // The attacker stands on (attacker_x, 5) and strikes the tile with the same x in row 6. parts
    // names the capital expected in each remaining part.
    const struct
    {
        const char* name;
        int capital_x, attacker_x, attacker;
        CBPT parts[2];
    } cases[] = {
        {"the capital stays in one part", 10, 7, EM::e_unit2, {CBPT(10, 6), CBPT(5, 6)}},
        {"the capital falls", 6, 6, EM::e_unit4, {CBPT(10, 6), CBPT(4, 6)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // Clear first, then place: in the first case both lines hit (10,6), and the other order
        // would leave player 2 without a capital.
        unit(10, 6, EM::e_empty);
        unit(c.capital_x, 6, EM::e_capital);
        unit(c.attacker_x, 5, c.attacker);
        can_act(c.attacker_x, 5, 1, 1);
        settle();
        ASSERT_TRUE(cmd(uint8_t(c.attacker), uint8_t(c.attacker_x), 6, uint8_t(c.attacker_x), 5));
        // These are copies, because the refresh below works on the very list they come from.
        std::vector<CCountries_List_E> after;
        for (const CBPT part : c.parts)
            after.push_back(now().m_countries_list.at(id_on(part.x, part.y)));
        // The provinces are read again from the map here, and the result is what the command's own
        // update must match.
        now().m_countries_id_map.refresh_countries_list(E_update_provinces_money::e_keep);
        for (size_t i = 0; i < after.size(); ++i) {
            const CCountries_List_E& fresh = now().m_countries_list.at(id_on(c.parts[i].x, c.parts[i].y));
            // Compared as sets, so the order in which the two ways collect the tiles does not
            // matter.
            EXPECT_EQ(std::set<CBPT>(after[i].m_border), std::set<CBPT>(fresh.m_border)) << "part " << i;
            EXPECT_EQ(std::set<CBPT>(after[i].m_tiles_and_border), std::set<CBPT>(fresh.m_tiles_and_border)) << "part " << i;
        }
        TearDown();
    }
    SetUp();
}

TEST_F(Commands, protected_target_refuses_and_leaves_everything)
{
    unit(7, 5, EM::e_unit2);
    unit(8, 6, EM::e_tower2);
    can_act(7, 5, 1, 1);
    settle();
    // The tower2 on (8,6) also covers its neighbour (7,6). Without that the attack would succeed
    // and the refusal would not be tested.
    ASSERT_GE(protection(7, 6), 2);
    const Game_state_copy before = Game_state_copy::f_take();
    EXPECT_FALSE(cmd(EM::e_unit2, 7, 6, 7, 5));
    EXPECT_TRUE(gf_same_game(before, Game_state_copy::f_take()));
}

TEST_F(Commands, capturing_the_capital_gives_every_larger_part_a_new_capital)
{
    // Player 2 gets its capital at (6,6) next to a unit4 of player 1; parts 4..5 and 7..13 remain.
    unit(10, 6, EM::e_empty);
    // The base map's capital on (10,6) was cleared just before, so the capital found there later
    // can only be one the command placed.
    unit(6, 6, EM::e_capital);
    unit(6, 5, EM::e_unit4);
    can_act(6, 5, 1, 1);
    settle();
    money(6, 6, 18);
    ASSERT_TRUE(cmd(EM::e_unit4, 6, 6, 6, 5));
    // The id belongs to the fallen capital's tile, so the old province must leave the list and not
    // live on as one of the parts.
    EXPECT_FALSE(now().m_countries_list.count(gf_province_id(6, 6)));
    EXPECT_EQ(unit_on(10, 6), EM::e_capital);
    EXPECT_EQ(province(10, 6).m_tiles_Q, 7);
    // The parts share the fallen province's money by size: 18 * 7 / 9 and 18 * 2 / 9.
    EXPECT_EQ(province(10, 6).m_money, 14);
    // For the tie, (4,6) gives 4 * 256 + 6 = 1030 and (5,6) gives 1286, so (4,6) wins.
    EXPECT_EQ(unit_on(4, 6), EM::e_capital) << "a tie of two tiles goes to the lower x*256 + y";
    EXPECT_EQ(unit_on(5, 6), EM::e_empty);
    EXPECT_EQ(province(4, 6).m_tiles_Q, 2);
    EXPECT_EQ(province(4, 6).m_money, 4);
}

TEST_F(Commands, close_attacks_capture_or_downgrade_and_the_attacker_stays)
{
    // Under this rule the target changes hands with its farm intact and the unit2 stays on (7,5),
    // where an ordinary capture would move it onto the target.
    rule(e_rule_close_attack_captures, true);
    unit(7, 5, EM::e_unit2);
    unit(7, 6, EM::e_farm);
    can_act(7, 5, 1, 1);
    settle();
    ASSERT_LT(protection(7, 6), 2);
    ASSERT_TRUE(cmd(EM::e_unit2, 7, 6, 7, 5));
    EXPECT_EQ(last_record().m_kind, 4);
    EXPECT_EQ(owner_on(7, 6), 1);
    EXPECT_EQ(unit_on(7, 6), EM::e_farm);
    EXPECT_EQ(unit_on(7, 5), EM::e_unit2);

    SetUp();
    // Under this rule the defender drops one level, from unit4 to unit3, and the tile keeps its
    // owner. The hit still counts as one unit destroyed.
    rule(e_rule_close_attack_downgrades, true);
    unit(7, 5, EM::e_unit4);
    unit(7, 6, EM::e_unit4);
    can_act(7, 5, 1, 1);
    settle();
    ASSERT_LT(protection(7, 6), 5);
    ASSERT_TRUE(cmd(EM::e_unit4, 7, 6, 7, 5));
    EXPECT_EQ(last_record().m_kind, 6);
    EXPECT_EQ(unit_on(7, 6), EM::e_unit3);
    EXPECT_EQ(owner_on(7, 6), 2);
    EXPECT_EQ(unit_on(7, 5), EM::e_unit4);
    EXPECT_EQ(now().m_step.m_units_destroyed, 1);
}

TEST_F(Commands, a_downgrade_is_paid_like_any_command_and_both_provinces_count_their_units_anew)
{
    struct Case
    {
        const char* name;
        bool bought;
        int cost;
    };
    const Case cases[] = {{"soldier moved in", false, 0}, {"soldier bought next to the enemy", true, 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        gpGI->m_players[1].m_bl_human = true; // its turn start below needs no bot
        rule(e_rule_close_attack_downgrades, true);
        unit(7, 6, EM::e_unit3);
        if (!c.bought) {
            unit(7, 5, EM::e_unit4);
            can_act(7, 5, 1, 1);
        }
        settle();
        money(4, 5, 100);
        money(10, 6, 5);
        // Incomes and counters are read before the command, so the checks below test the change
        // and do not depend on the map's absolute values.
        const int own_income = province(4, 5).m_net_income;
        const int victim_income = province(10, 6).m_net_income;
        const int spent = now().m_step.m_money_spent;
        const int created = now().m_step.m_units_created;
        // Without a source the command is a purchase, and the unit4 is placed on an entry tile of
        // player 1 from which it strikes.
        ASSERT_TRUE(c.bought ? cmd(EM::e_unit4, 7, 6) : cmd(EM::e_unit4, 7, 6, 7, 5));
        ASSERT_EQ(last_record().m_kind, 6);
        EXPECT_EQ(unit_on(7, 6), EM::e_unit2);
        EXPECT_EQ(province(4, 5).m_money, 100 - c.cost);
        EXPECT_EQ(now().m_step.m_money_spent, spent + c.cost);
        // The comparison adds 1 for the paid case and 0 for the move, which creates no unit.
        EXPECT_EQ(now().m_step.m_units_created, created + (c.cost != 0));
        // Upkeep: a unit3 costs 18 and a unit2 6; a bought unit4 costs 54 on its entry tile.
        EXPECT_EQ(province(10, 6).m_net_income, victim_income + 12);
        EXPECT_EQ(province(4, 5).m_net_income, own_income - (c.bought ? 54 : 0));
        // The victim can pay its upkeep, so its soldier lives on through its next turn start.
        g_current_Player_nr = 2;
        g_GS_Changes.f_current_Player_Turn__start__for_locals_only(false);
        EXPECT_EQ(unit_on(7, 6), EM::e_unit2);
        EXPECT_EQ(now().m_step.m_units_starved, 0);
        g_current_Player_nr = 1;
        TearDown();
    }
    SetUp();
}

TEST_F(Commands, a_rich_provinces_money_is_shared_by_size_without_overflow)
{
    unit(7, 5, EM::e_unit2);
    can_act(7, 5, 1, 1);
    settle();
    // 2000000000 * 6 is 12000000000, far above INT_MAX, so multiplying before dividing needs a
    // type wider than 32 bits.
    money(10, 6, 2000000000);
    ASSERT_TRUE(cmd(EM::e_unit2, 7, 6, 7, 5));
    // Parts of 6 and 3 tiles share 2e9 by 6/9 and 3/9.
    EXPECT_EQ(province(10, 6).m_money, 1333333333);
    EXPECT_EQ(province(5, 6).m_money, 666666666);
}

TEST_F(Commands, destroying_a_tree_pays_and_queues_one_coin)
{
    for (const bool reward_on : {true, false}) {
        SCOPED_TRACE(reward_on);
        SetUp();
        // The flag switches the payment and the coin together: 3 money and one queued coin, or
        // neither.
        gpGI->m_bl_rule_flag_3 = reward_on;
        unit(5, 5, EM::e_unit1);
        unit(6, 5, EM::e_tree);
        can_act(5, 5, 1, 1);
        settle();
        money(4, 5, 10);
        ASSERT_TRUE(cmd(EM::e_unit1, 6, 5, 5, 5));
        EXPECT_EQ(province(4, 5).m_money, reward_on ? 13 : 10);
        EXPECT_EQ(g_GS_Changes.m_coins_from.size(), reward_on ? 1u : 0u);
        if (reward_on) {
            // The low 16 bits hold the tile where the tree stood, the high 16 bits the capital
            // that receives the money.
            EXPECT_EQ(g_GS_Changes.m_coins_from.front().m_cell, uint32_t(CBPT(6, 5).f_packed()) | (uint32_t(CBPT(4, 5).f_packed()) << 16));
        }
        TearDown();
    }
    SetUp();
}

TEST_F(Commands, a_soldier_moved_into_an_allys_land_is_a_gift_and_the_land_stays_the_allys)
{
    rule(e_rule_gift_to_ally, true);
    row(4, 5, 8, 3); // player 3, the ally of player 1, with its capital at (8,4)
    unit(8, 4, EM::e_capital);
    unit(5, 5, EM::e_unit1);
    can_act(5, 5, 1, 1);
    settle();
    const Game_state_copy before = Game_state_copy::f_take();
    // The capital is tried first, while the unit still has its move, so the refusal is not due to
    // a lack of moves.
    EXPECT_FALSE(cmd(EM::e_unit1, 8, 4, 5, 5)) << "an ally's capital is never a gift";
    EXPECT_TRUE(gf_same_game(before, Game_state_copy::f_take()));
    ASSERT_TRUE(cmd(EM::e_unit1, 6, 4, 5, 5));
    EXPECT_EQ(last_record().m_kind, 7);
    EXPECT_EQ(owner_on(6, 4), 3);
    EXPECT_EQ(unit_on(6, 4), EM::e_unit1);
    EXPECT_EQ(unit_on(5, 5), EM::e_empty);
    EXPECT_EQ(id_on(6, 4), gf_province_id(8, 4));
    // The gift is the ally's now: the giver cannot command it again.
    EXPECT_FALSE(now().m_units_able_to_act.count(CBPT(6, 4)));
    // A second copy is needed because the accepted gift has changed the game since the first one.
    const Game_state_copy after_gift = Game_state_copy::f_take();
    // The first command stays inside the ally's land and the second goes back to the giver's, so
    // neither direction may work.
    EXPECT_FALSE(cmd(EM::e_unit1, 7, 4, 6, 4));
    EXPECT_FALSE(cmd(EM::e_unit1, 5, 5, 6, 4));
    EXPECT_TRUE(gf_same_game(after_gift, Game_state_copy::f_take()));
}

TEST_F(Commands, bought_soldier_enters_from_a_neighbouring_empty_tile)
{
    // No source is given, so the command itself has to find an own empty tile next to the target.
    // The unit2 costs 20, taken from player 1's 100.
    ASSERT_TRUE(cmd(EM::e_unit2, 7, 6));
    EXPECT_EQ(owner_on(7, 6), 1);
    EXPECT_EQ(unit_on(7, 6), EM::e_unit2);
    const CCell_changes_Move_Wave& r = last_record();
    EXPECT_EQ(r.m_bl_purchase, 1);
    // Checking the row alone leaves open which of the tiles in row 5 the command picks.
    EXPECT_EQ(r.m_from_y, 5) << "entered from the own row";
    EXPECT_EQ(province(4, 5).m_money, 80);
}

TEST_F(Commands, refusals_that_come_late_leave_the_game_exactly_as_it_was)
{
    // Two applied commands, one undone: the redo branch must survive every refusal below.
    unit(5, 5, EM::e_unit1);
    can_act(5, 5, 1, 1);
    settle();
    ASSERT_TRUE(cmd(EM::e_unit1, 6, 5, 5, 5));
    ASSERT_TRUE(cmd(EM::e_unit1, 7, 5));
    // Now the current snapshot is entry 1 of three. Entry 2 is the redo branch, which a refusal
    // must neither drop nor alter.
    ASSERT_TRUE(g_GS_Changes.f_undo_last_command());
    // Wrapped in functions so that each command runs between its own pair of copies, not while the
    // list is being built.
    const std::vector<std::function<bool()>> refused = {
        [] { return cmd(EM::e_unit1, 12, 3); },                 // no entry tile next to the target
        [] { return cmd(EM::e_unit1, 8, 5, 6, 5); },            // the unit has no move left
        [] { return cmd(EM::e_unit3, 200, 5, 6, 5); },          // outside the grid
        [] { return cmd(40, 6, 5); },                           // no such type
    };
    for (size_t i = 0; i < refused.size(); ++i) {
        SCOPED_TRACE(i);
        const Game_state_copy before = Game_state_copy::f_take();
        EXPECT_FALSE(refused[i]());
        EXPECT_TRUE(gf_same_game(before, Game_state_copy::f_take()));
    }
    // The final redo shows that the branch can still be used, beyond comparing equal.
    EXPECT_TRUE(g_GS_Changes.f_redo_next_command());
    EXPECT_EQ(unit_on(7, 5), EM::e_unit1);
}

TEST_F(Commands, refused_purchase_after_a_reward_drops_its_coin)
{
    // A creep on an own tile rewards before the entry-tile search refuses: the coin goes too.
    row(8, 9, 9, 1);
    unit(9, 8, EM::e_tree);
    settle();
    const Game_state_copy before = Game_state_copy::f_take();
    EXPECT_FALSE(cmd(EM::e_unit1, 9, 8));
    EXPECT_TRUE(gf_same_game(before, Game_state_copy::f_take()));
    // Game copies hold just the number of coins, so the queue itself is checked as well.
    EXPECT_TRUE(g_GS_Changes.m_coins_from.empty());
}

TEST_F(Commands, bot_purchase_refused_on_a_tile_stays_refused_without_a_new_draw)
{
    gpGI->m_players[0].m_bl_human = false;
    gpGI->m_players[0].m_bot_level = 2;
    g_GS_Changes.f_collapse_history_to_bot_turn_start();
    g_GS_Changes.m_ai2_refused_buy_tiles.insert(CBPT(6, 5));
    // Seeding twice gives the value that the next draw must return. If the refused command drew a
    // number, rand() would return the second value of the sequence.
    std::srand(7);
    const int next = std::rand();
    std::srand(7);
    EXPECT_FALSE(cmd(EM::e_unit1, 6, 5));
    EXPECT_EQ(std::rand(), next);
    EXPECT_EQ(g_change_nr_current_A, 1);
    EXPECT_EQ(g_GS_Changes.m_steps_history.size(), 2u);
    // A level-4 bot always places: the command works on entry 1, entry 0 keeps the turn's start.
    gpGI->m_players[0].m_bot_level = 4;
    // This goes to (7,5), a tile that is not in the refused set.
    ASSERT_TRUE(cmd(EM::e_unit1, 7, 5));
    EXPECT_EQ(g_GS_Changes.m_steps_history[1].m_step.m_map_units.f_at(7, 5), EM::e_unit1);
    EXPECT_EQ(g_GS_Changes.m_steps_history[0].m_step.m_map_units.f_at(7, 5), EM::e_empty);
    // The record number moves on to 2, although the snapshot that was changed is still entry 1.
    EXPECT_EQ(g_change_nr_current_O, 2);
}

TEST_F(Commands, undo_to_the_start_and_redo_reproduce_every_snapshot)
{
    unit(5, 5, EM::e_unit1);
    can_act(5, 5, 1, 1);
    settle();
    // seen[k] is the snapshot after k commands and seen[0] the start, so an undo from k must match
    // seen[k - 1].
    std::vector<CGame_Step_Full> seen{now()};
    ASSERT_TRUE(cmd(EM::e_unit1, 6, 5, 5, 5));
    seen.push_back(now());
    ASSERT_TRUE(cmd(EM::e_unit2, 7, 6));
    seen.push_back(now());
    ASSERT_TRUE(cmd(EM::e_farm, 8, 5, 8, 5));
    seen.push_back(now());
    for (int k = 3; k > 0; --k) {
        ASSERT_TRUE(g_GS_Changes.f_undo_last_command());
        EXPECT_EQ(g_change_nr_current_A, k - 1);
        EXPECT_EQ(g_change_nr_current_O, k - 1);
        EXPECT_TRUE(gf_same_snapshot(now(), seen[k - 1])) << k;
    }
    // At entry 0 there is nothing left to undo, and the call reports that by returning false.
    EXPECT_FALSE(g_GS_Changes.f_undo_last_command());
    for (int k = 1; k <= 3; ++k) {
        ASSERT_TRUE(g_GS_Changes.f_redo_next_command());
        EXPECT_TRUE(gf_same_snapshot(now(), seen[k])) << k;
    }
    EXPECT_FALSE(g_GS_Changes.f_redo_next_command());
    // A new command after an undo drops the redo branch.
    ASSERT_TRUE(g_GS_Changes.f_undo_last_command());
    ASSERT_TRUE(cmd(EM::e_tower2, 8, 5, 8, 5));
    // The undo went back to entry 2 and the tower2 took the place of the farm's entry 3, so the
    // size is four again, not five.
    EXPECT_EQ(g_GS_Changes.m_steps_history.size(), 4u);
    EXPECT_FALSE(g_GS_Changes.f_redo_next_command());
}

TEST_F(Commands, undo_and_redo_of_a_last_capitals_capture_give_the_player_its_turns_back_and_take_them_again)
{
    // Player 4 holds (9,5) with its only capital and (10,5); player 2 keeps an alliance of its own.
    gpGI->m_players[1].m_ally_nr = 2;
    land(9, 5, 4, EM::e_capital);
    land(10, 5, 4);
    unit(8, 5, EM::e_unit2);
    settle();
    // Player 3 owns no land on this map, so it starts out of the game. The presses below must not
    // bring it back together with player 4.
    for (CPlayer_Info& p : gpGI->m_players)
        p.m_bl_in_game = p.m_color != 3;
    g_current_Player_nr = 1;
    // No can_act() is called in this test: starting the turn is what lets the unit2 act.
    g_GS_Changes.f_current_Player_Turn__start__for_locals_only(false);
    ASSERT_LT(protection(9, 5), 2);
    ASSERT_TRUE(cmd(EM::e_unit2, 9, 5, 8, 5));
    // The flags are read after the animation has been ended, here and after each press below.
    g_GS_Changes.f_Animation_end_now();
    ASSERT_TRUE(g_GS_Changes.m_bl_game_running);
    EXPECT_FALSE(gpGI->m_players[3].m_bl_in_game);

    const struct
    {
        const char* name;
        // Undo and redo share one signature, so a member pointer lets a single loop run both
        // through the same checks.
        bool (CGame_Step_Changes::*press)();
        bool player_4_in_game;
    } presses[] = {{"undo", &CGame_Step_Changes::f_undo_last_command, true},
                   {"redo", &CGame_Step_Changes::f_redo_next_command, false},
                   {"undo again", &CGame_Step_Changes::f_undo_last_command, true}};
    for (const auto& p : presses) {
        SCOPED_TRACE(p.name);
        ASSERT_TRUE((g_GS_Changes.*p.press)());
        g_GS_Changes.f_Animation_end_now();
        EXPECT_EQ(gpGI->m_players[3].m_bl_in_game, p.player_4_in_game);
        EXPECT_FALSE(gpGI->m_players[2].m_bl_in_game) << "out since the turn start";
        EXPECT_TRUE(gpGI->m_players[1].m_bl_in_game);
    }
    // With its turns back, player 4 is not passed over.
    g_GS_Changes.f_current_Player_Turn__pass(true);
    EXPECT_EQ(g_current_Player_nr, 2);
}

} // namespace
