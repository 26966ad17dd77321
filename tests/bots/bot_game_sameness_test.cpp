// The benchmark's game of eight bots on the largest map, pinned: the same level number must give
// the same game, command for command and slice for slice, whatever is made faster underneath.
// The whole game is played only in optimised builds; every build plays its opening turns and
// compares the layers they leave.
#include "../core/files_fixture.h"
#include "support/bot_game_runner.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::vector<int> k_levels = {5, 2, 4, 3, 5, 2, 4, 3};
constexpr int k_level_nr = 30777;
constexpr int k_size_scale = 9;

struct Pinned_game
{
    int game_turns;
    int bot_turns;
    int commands;
    int slices;
    int winner;
    uint32_t layers_fingerprint;
};

// FNV-1a over both layers of the current snapshot's grid in use.
uint32_t layers_fingerprint()
{
    const CGame_Step_Full* s = g_GS_Changes.f_current_step();
    uint32_t h = 2166136261u;
    if (!s)
        return 0;
    for (int x = 0; x < CMap::m_w; ++x)
        for (int y = 0; y < CMap::m_h; ++y) {
            h = (h ^ s->m_step.m_map_color.f_at(x, y)) * 16777619u;
            h = (h ^ s->m_step.m_map_units.f_at(x, y)) * 16777619u;
        }
    return h;
}

Pinned_game play_benchmark_game(int game_turns_max)
{
    vxt::Bot_game_runner runner;
    if (!runner.start({k_levels, k_level_nr, k_size_scale}))
        return {};
    const vxt::Bot_game_result& r = runner.play(game_turns_max);
    return {r.game_turns, r.player_turns, r.commands, r.slices, r.winner, layers_fingerprint()};
}

void expect_pinned(const Pinned_game& now, const Pinned_game& pinned)
{
    EXPECT_EQ(now.game_turns, pinned.game_turns);
    EXPECT_EQ(now.bot_turns, pinned.bot_turns);
    EXPECT_EQ(now.commands, pinned.commands);
    EXPECT_EQ(now.slices, pinned.slices);
    EXPECT_EQ(now.winner, pinned.winner);
    EXPECT_EQ(now.layers_fingerprint, pinned.layers_fingerprint);
}

using Bot_game_sameness_test = Files_test;

TEST_F(Bot_game_sameness_test, opening_turns_of_the_benchmark_game_are_unchanged)
{
    expect_pinned(play_benchmark_game(12), {12, 96, 892, 233, 0, 2629446941u});
}

TEST_F(Bot_game_sameness_test, whole_benchmark_game_is_unchanged)
{
#ifndef NDEBUG
    GTEST_SKIP() << "the whole game is played by optimised builds only";
#endif
    expect_pinned(play_benchmark_game(400), {210, 1323, 23904, 6226, 7, 3361192457u});
}

// The maps a command's refresh leaves, worked out around the changed tiles, are those a whole
// refresh gives, after every command of the opening turns.
TEST_F(Bot_game_sameness_test, influence_maps_after_each_command_equal_a_whole_refresh)
{
    vxt::Bot_game_runner runner;
    ASSERT_TRUE(runner.start({k_levels, k_level_nr, k_size_scale}));
    auto kept = std::make_unique<CInfluence_maps>();
    int compared = 0;
    int differing = 0;
    runner.m_after_command = [&](int) {
        std::memcpy(kept.get(), &g_GS_Changes.m_influence_maps, sizeof(CInfluence_maps));
        g_GS_Changes.f_influence_refresh_cells(nullptr, nullptr);
        ++compared;
        differing += std::memcmp(kept.get(), &g_GS_Changes.m_influence_maps, sizeof(CInfluence_maps)) != 0;
    };
    runner.play(20);
    EXPECT_GT(compared, 100);
    EXPECT_EQ(differing, 0);
}

// The acting province's record after each command of the opening turns is the one a flood from the
// command's target gives, whether the command flooded or took the record's own tiles.
TEST_F(Bot_game_sameness_test, acting_province_after_each_command_equals_a_flood)
{
    vxt::Bot_game_runner runner;
    ASSERT_TRUE(runner.start({k_levels, k_level_nr, k_size_scale}));
    int compared = 0;
    int joined = 0;
    std::vector<std::string> faults;
    runner.m_after_command = [&](int) {
        CGame_Step_Changes& gsc = g_GS_Changes;
        const CCell_changes_Move_Wave& record = gsc.m_cell_changes[size_t(g_change_nr_current_O)];
        // A downgrade floods from the acting unit's tile and a gift from the capital.
        if (record.m_kind == 6 || record.m_kind == 7)
            return;
        CGame_Step_Full* s = gsc.f_current_step();
        const CBPT to(record.m_to_x, record.m_to_y);
        const uint8_t owner = s->m_step.m_map_color.f_at(to.x, to.y);
        const uint16_t id = s->m_countries_id_map.f_id(to.x, to.y);
        const auto found = s->m_countries_list.find(id);
        if (owner != g_current_Player_nr || found == s->m_countries_list.end())
            return;
        const CCountries_List_E kept = found->second;
        CFlood_province& acc = gsc.m_flood_province;
        acc = CFlood_province();
        acc.m_id = id;
        acc.m_color = owner;
        acc.m_capital = CBPT(id / 256, id % 256);
        acc.m_box.f_take(acc.m_capital.x, acc.m_capital.y);
        gsc.EFUFM_flood_update_Final_Map(uint8_t(to.x), uint8_t(to.y));
        ++compared;
        joined += record.m_bl_owner_changed;
        const bool same = kept.m_tiles == acc.m_province_tiles && kept.m_tiles_and_border == acc.m_tiles_with_border &&
                          kept.m_tiles_Q == acc.m_tiles_Q && kept.m_towers_Q == acc.m_towers_Q &&
                          kept.m_farms_Q == acc.m_farms_Q && kept.m_net_income == acc.m_net_income &&
                          kept.m_box.m_min_x == acc.m_box.m_min_x && kept.m_box.m_min_y == acc.m_box.m_min_y &&
                          kept.m_box.m_max_x == acc.m_box.m_max_x && kept.m_box.m_max_y == acc.m_box.m_max_y &&
                          kept.m_border.size() + kept.m_tiles.size() == kept.m_tiles_and_border.size();
        if (!same)
            faults.push_back("command " + std::to_string(compared) + " of kind " + std::to_string(record.m_kind));
    };
    runner.play(6);
    EXPECT_GT(compared, 100);
    EXPECT_GT(joined, 20);
    EXPECT_TRUE(faults.empty()) << faults.size() << " differing, first: " << faults.front();
}

} // namespace
