// The map list's rebuild over a library table of 5,000 maps (the sort into the ordered set, then
// the copy into the shown rows), and over 5,000 local file names.
#include "library/map_selection_list.h"
#include "library/stat_s_w.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// Entries go into whichever table g__ASW has in use. It is emptied first, so the count afterwards
// is exactly maps.
void fill_library(int maps)
{
    C_Stat_S_w::Table& table = g__ASW.f_table_in_use();
    table.clear();
    for (int i = 0; i < maps; ++i) {
        char key[32];
        // Padding to 18 digits gives keys of equal length, so their text order is their number
        // order: 42 becomes -N000000000000000042, 20 characters in a buffer of 32.
        std::snprintf(key, sizeof key, "-N%018d", i);
        C_Stat_S_e& e = table[key];
        e.m_players = uint8_t(2 + i % 7);
        // Width runs from 10 to 79 and height from 7 to 79, so the product stays between 70 and
        // 6241 and fits 16 bits.
        e.m_area = uint16_t((10 + i % 70) * (7 + i % 73));
        e.m_name = key;
        // The small moduli make values repeat (maps 0 and 97 both get 0 here), so a sort by such a
        // field meets many ties.
        e.m_starts_per_player = uint64_t(i % 97);
        e.m_time_per_win = uint64_t(i % 1013);
        e.m_my_last_start = uint32_t(i % 3);
        e.m_source_nr = i % 11;
        e.m_rate = C_Stat_S_w::k_kept_mark;
    }
}

void rebuild()
{
    // Set again on every call, so each iteration starts from the same state value whatever the
    // previous pass left in it.
    g__ASW.m_state = 16;
    g__ASW.f_sort_filter_changed();
    g__ASW.f_fill_iterators_vector();
}

void BM_map_list_sort_and_fill_5000_library_maps(benchmark::State& state)
{
    fill_library(5000);
    // 1 here goes with the library table; the local files benchmark sets 0 and fills
    // m_listed_names instead.
    g__LW.m_bl_server = 1;
    for (auto _ : state) {
        rebuild();
        benchmark::DoNotOptimize(g__ASW.m_shown.data());
    }
    // These are globals that outlive the benchmark: left filled, they would hand 5,000 entries to
    // whatever runs next in the process.
    g__LW.m_bl_server = 0;
    g__ASW.f_table_in_use().clear();
    g__ASW.m_shown.clear();
    g__ASW.m_sorted.clear();
}
BENCHMARK(BM_map_list_sort_and_fill_5000_library_maps)->Unit(benchmark::kMillisecond);

void BM_map_list_sort_and_fill_5000_local_files(benchmark::State& state)
{
    g__LW.m_bl_server = 0;
    g__LW.m_listed_names.clear();
    for (int i = 0; i < 5000; ++i) {
        char name[40];
        // The running number at the end keeps names distinct though the sizes repeat: i = 4999
        // gives 3_39x42_2023-01-02_10.11.4999, 29 characters in a buffer of 40.
        std::snprintf(name, sizeof name, "%d_%02dx%02d_2023-01-02_10.11.%04d", 2 + i % 7, 10 + i % 70, 7 + i % 73, i);
        g__LW.m_listed_names.push_back(name);
    }
    for (auto _ : state) {
        rebuild();
        benchmark::DoNotOptimize(g__LW.m_shown_names.data());
    }
    g__LW.m_listed_names.clear();
    g__LW.m_shown_names.clear();
    g__ASW.m_sorted.clear();
}
BENCHMARK(BM_map_list_sort_and_fill_5000_local_files)->Unit(benchmark::kMillisecond);

} // namespace
