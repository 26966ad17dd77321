// The map story of the largest map (grid 124 by 84, eight players, every province's money):
// recorded for sending, taken into the history as the new game's map, and a whole received turn
// (both maps and its moves) gathered, checked and taken with the rebuild of its provinces.
#include "bench_games.h"
#include "common/screens.h"
#include "core/game_step_changes.h"
#include "online/nmpe2.h"
#include "online/story_wrapper.h"
#include "tests/support/generated_game.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

NMPE2 g_controller;

// The largest generated game of eight humans, seated, with a second history entry.
bool set_up_largest_online_game()
{
    if (!vxt::gf_start_generated_game(std::vector<int>(8, 0), bench_bot_game_level_nr, bench_largest_map_size_scale))
        return false;
    g_controller.m_seats.assign(9, CPI2());
    g_controller.m_my_seat = 1;
    g_p_nmpe_2 = &g_controller;
    g__SW.m_bl_online_game = 1;
    g_Scene_now = 4;
    auto& history = g_GS_Changes.m_steps_history;
    history.resize(1);
    CGame_Step_Full copy = history[0];
    history.push_back(std::move(copy));
    g_change_nr_current_A = 1;
    return true;
}

void tear_down()
{
    g_p_nmpe_2 = nullptr;
    gf_reset_core_globals();
}

// The recorded stories of types 11 to 13 as the story channel hands them over.
std::vector<std::string> recorded_turn()
{
    C_story_wrapper& sw = g__SW;
    sw.m_send_recording = 1;
    sw.f___b__game_data__Map_01___record_for_later_broadcast(1, 1, 1, true);
    sw.f___b__game_data__Map_01___record_for_later_broadcast(0, 1, 1, true);
    sw.f___b__game_data__Units_moves___record_for_later_broadcast(1);
    std::vector<std::string> texts;
    for (int type : {e_story_map_01, e_story_map_01_start, e_story_units_moves}) {
        const auto& b = sw.m_send_sets[1].m_by_type[type];
        texts.emplace_back(b.begin() + 1, b.end() - 1);
    }
    return texts;
}

void BM_record_largest_map_story(benchmark::State& state)
{
    if (!set_up_largest_online_game())
        state.SkipWithError("no game");
    g__SW.m_send_recording = 1;
    for (auto _ : state) {
        g__SW.f___b__game_data__Map_01___record_for_later_broadcast(0, 0, 1, true);
        benchmark::DoNotOptimize(g__SW.m_send_sets[1].m_by_type[e_story_map_01_start].data());
    }
    state.counters["bytes"] = double(g__SW.m_send_sets[1].m_by_type[e_story_map_01_start].size());
    state.counters["grid"] = CMap::m_w * 1000 + CMap::m_h;
    tear_down();
}
BENCHMARK(BM_record_largest_map_story)->Setup(bench_reset_program)->Unit(benchmark::kMicrosecond);

// Read, checked whole and written into entry 0, as on the screen waiting for the new game's map.
void BM_take_largest_map_story(benchmark::State& state)
{
    if (!set_up_largest_online_game())
        state.SkipWithError("no game");
    const std::vector<std::string> turn = recorded_turn();
    g__SW.f_get_story_data___make_call(2, turn[1]);
    g__SW.m_recv_apply = g__SW.m_recv_done;
    for (auto _ : state)
        if (g__SW.f___b__game_data__Map_01___take(0))
            state.SkipWithError("refused");
    tear_down();
}
BENCHMARK(BM_take_largest_map_story)->Setup(bench_reset_program)->Unit(benchmark::kMicrosecond);

// Both maps and the moves received, checked, taken and the provinces of both entries rebuilt.
void BM_take_largest_received_turn(benchmark::State& state)
{
    if (!set_up_largest_online_game())
        state.SkipWithError("no game");
    const std::vector<std::string> turn = recorded_turn();
    for (auto _ : state) {
        for (const std::string& story : turn)
            g__SW.f_get_story_data___make_call(2, story);
        g__SW.m_recv_apply = g__SW.m_recv_done;
        if (g__SW.f___b__game_data__take())
            state.SkipWithError("refused");
    }
    tear_down();
}
BENCHMARK(BM_take_largest_received_turn)->Setup(bench_reset_program)->Unit(benchmark::kMicrosecond);

} // namespace
