// The weak bots' chance of refusal applies to every purchase: soldiers from the treasury, and farms
// and towers bought on their own tile.
#include "../core/command_fixture.h"

#include <cstdlib>

namespace {

// Player 1, now a bot, holds row 5 from its capital (4,5) to (8,5) with money to spare.
class Bot_purchase_chance : public Command_test
{
protected:
    void SetUp() override
    {
        Command_test::SetUp();
        row(5, 4, 8, 1);
        unit(4, 5, EM::e_capital);
        settle();
        money(4, 5, 1000);
        gpGI->m_players[0].m_bl_human = false;
        g_GS_Changes.f_collapse_history_to_bot_turn_start();
    }
};

struct Purchase
{
    const char* name;
    int type, x, from_x;
};

TEST_F(Bot_purchase_chance, farms_and_towers_are_refused_as_often_as_soldiers)
{
    const Purchase purchases[] = {{"unit1 from the treasury", EM::e_unit1, 6, 0},
                                  {"farm on its tile", EM::e_farm, 6, 6},
                                  {"tower2 on its tile", EM::e_tower2, 7, 7}};
    constexpr int k_seeds = 198;
    const std::vector<CGame_Step_Full> start = g_GS_Changes.m_steps_history;
    for (int level = 2; level <= 5; ++level) {
        gpGI->m_players[0].m_bot_level = level;
        int accepted[3] = {0, 0, 0};
        for (int i = 0; i < 3; ++i) {
            const Purchase& p = purchases[i];
            for (int seed = 1; seed <= k_seeds; ++seed) {
                g_GS_Changes.m_steps_history = start;
                g_GS_Changes.m_cell_changes.assign(2, CCell_changes_Move_Wave());
                g_change_nr_current_A = g_change_nr_current_O = 1;
                g_GS_Changes.m_ai2_refused_buy_tiles.clear();
                std::srand(unsigned(seed));
                const bool bought = cmd(p.type, p.x, 5, p.from_x, p.from_x == 0 ? 0 : 5);
                ASSERT_EQ(bought, unit_on(p.x, 5) == p.type) << p.name;
                ASSERT_EQ(bought, g_GS_Changes.m_ai2_refused_buy_tiles.empty()) << p.name;
                accepted[i] += bought;
            }
        }
        // One draw decides each purchase, so with the same seeds each kind is refused on the same ones.
        EXPECT_EQ(accepted[1], accepted[0]) << "level " << level;
        EXPECT_EQ(accepted[2], accepted[0]) << "level " << level;
        const double expected = g_GS_Changes.f_bot_chance(level) == 99 ? 1.0 : (g_GS_Changes.f_bot_chance(level) + 1) / 99.0;
        EXPECT_NEAR(accepted[0] / double(k_seeds), expected, 0.1) << "level " << level;
        if (level >= 4) {
            EXPECT_EQ(accepted[0], k_seeds) << "level " << level;
        }
    }
}

} // namespace
