// Commands per second on the largest map (an 80 by 80 playable area, eight players in blocks of
// land), and one full game turn of eight local humans passing in turn.
#include "core/game_info.h"
#include "core/game_rules.h"
#include "core/game_step_changes.h"
#include "core/load_save_wrapper.h"
#include "core/map.h"
#include "shell/program_init.h"

#include "bench_games.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

constexpr int k_block = 8;

// Blocks of land of the eight players, one capital each, some soldiers and farms; no sea, so that
// every block stays one province.
void paint_eight_player_map(CGame_Step_Short& s)
{
    for (int x = 0; x < CMap::k_columns; ++x) {
        for (int y = 0; y < CMap::k_rows; ++y) {
            uint8_t owner = E_map_color::e_outside;
            uint8_t unit = EM::e_empty;
            if (CMap::f_is_playable(x, y)) {
                owner = bench_block_owner(x, y, k_block);
                if ((x + y) % 11 == 0)
                    unit = EM::e_unit1;
                else if ((x * 3 + y) % 17 == 0)
                    unit = EM::e_farm;
                if ((x - y / 2) % k_block == 3 && y % k_block == 3)
                    unit = EM::e_capital;
            }
            s.m_map_color.f_at(x, y) = owner;
            s.m_map_units.f_at(x, y) = unit;
        }
    }
}

// A game of eight local humans on the largest map, player 1 to play, every province rich.
void set_up_game()
{
    gf_program_init();
    bench_set_largest_map();
    gpGI = new CGame_Info();
    gpGI->m_players.resize(8);
    gpGI->m_players_Q = 8;
    for (int i = 0; i < 8; ++i) {
        gpGI->m_players[i].m_color = i + 1;
        gpGI->m_players[i].m_bl_human = true;
    }
    g_current_Player_nr = 1;
    CGame_Step_Full& current = g_GS_Changes.m_steps_history[0];
    paint_eight_player_map(current.m_step);
    std::memcpy(current.m_step.m_may_have, g_Game_Rules__current.m_may_have, sizeof current.m_step.m_may_have);
    current.m_countries_id_map.refresh_countries_list(E_update_provinces_money::e_keep);
    for (auto& [id, province] : current.m_countries_list)
        province.m_money = 1000000;
    gpGI->m_p_GSA_archive.push_back(new CGame_Step_Short(current.m_step));
    g_current_archive_nr = 0;
    g_GS_Changes.m_bl_game_running = 1;
    g_GS_Changes.CInfluence_on_cells_map__f_refresh();
}

void tear_down_game()
{
    delete gpGI;
    gpGI = nullptr;
    g_GS_Changes.reset();
    g_current_Player_nr = 0;
}

// An empty own tile next to an empty own tile, both in player 1's first province.
bool find_own_move(CBPT& from, CBPT& to)
{
    const CGame_Step_Full& s = g_GS_Changes.m_steps_history[0];
    for (int x = 1; x < CMap::m_w - 1; ++x)
        for (int y = 2; y < CMap::m_h - 2; ++y)
            if (s.m_step.m_map_color.f_at(x, y) == 1 && s.m_step.m_map_color.f_at(x + 1, y) == 1 &&
                s.m_step.m_map_units.f_at(x, y) == EM::e_empty && s.m_step.m_map_units.f_at(x + 1, y) == EM::e_empty &&
                s.m_countries_id_map.f_id(x, y) >= 257 && s.m_countries_id_map.f_id(x, y) == s.m_countries_id_map.f_id(x + 1, y)) {
                from = CBPT(x, y);
                to = CBPT(x + 1, y);
                return true;
            }
    return false;
}

// One human command (a soldier's move, or a farm bought) and its undo, as a player tries moves.
void BM_command_and_undo_largest_map(benchmark::State& state)
{
    set_up_game();
    CBPT from, to;
    if (!find_own_move(from, to)) {
        state.SkipWithError("no move found");
        tear_down_game();
        return;
    }
    const bool purchase = state.range(0) == 1;
    CGame_Step_Full& start = g_GS_Changes.m_steps_history[0];
    if (!purchase) {
        start.m_step.m_map_units.f_at(from.x, from.y) = EM::e_unit1;
        start.m_units_able_to_act[from] = CAM_pts{1, 1};
    }
    int64_t applied = 0;
    for (auto _ : state) {
        const bool ok = purchase ? g_GS_Changes.f_user_command(EM::e_farm, uint8_t(to.x), uint8_t(to.y), uint8_t(to.x), uint8_t(to.y))
                                 : g_GS_Changes.f_user_command(EM::e_unit1, uint8_t(to.x), uint8_t(to.y), uint8_t(from.x), uint8_t(from.y));
        applied += ok;
        g_GS_Changes.f_undo_last_command();
    }
    state.SetItemsProcessed(applied);
    state.counters["applied"] = double(applied) / double(std::max<int64_t>(1, state.iterations()));
    tear_down_game();
}
BENCHMARK(BM_command_and_undo_largest_map)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Eight passes: every player's turn end and start (income, upkeep, refilled units), the losers
// check of each hand-over and the game-turn start with its spreading.
void BM_full_turn_pass_8_players(benchmark::State& state)
{
    set_up_game();
    for (auto _ : state) {
        for (int p = 0; p < 8; ++p) {
            g__LS.m_bl_skip_next_autosave = 1;
            g_GS_Changes.f_current_Player_Turn__pass(true);
        }
    }
    state.counters["turn_nr"] = double(gpGI->m_p_GSA_archive[0]->m_turn_nr);
    tear_down_game();
}
BENCHMARK(BM_full_turn_pass_8_players)->Unit(benchmark::kMillisecond);

} // namespace
