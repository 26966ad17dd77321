// Generated maps pinned for a table of seeds, both province modes and sizes up to the largest area:
// the owner and unit layers' fingerprints and the next draw of rand() after the generation. Any
// change to the generator's working sets or loops must keep every row.
#include "files_fixture.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

struct Pinned_map
{
    int w, h, players;
    bool no_owner;
    unsigned seed;
    uint32_t owners_fingerprint;
    uint32_t units_fingerprint;
    int next_rand;
};

// FNV-1a over one layer's bytes of the grid in use, column by column.
uint32_t layer_fingerprint(const CMap& layer)
{
    uint32_t h = 2166136261u;
    for (int x = 0; x < CMap::m_w; ++x)
        for (int y = 0; y < CMap::m_h; ++y)
            h = (h ^ layer.f_at(x, y)) * 16777619u;
    return h;
}

// clang-format off
constexpr Pinned_map k_pinned_maps[] = {
    {15, 10, 2, true,  30001, 528478759u, 3095127984u, 519274417},
    {15, 10, 2, false, 30002, 411746742u, 1323999394u, 1372891843},
    {30, 20, 4, true,  30017, 2642677058u, 1052461317u, 639782770},
    {30, 20, 4, false, 30017, 201676499u, 3681052087u, 793079753},
    {45, 30, 5, true,  30123, 773982269u, 1305578590u, 1638586934},
    {45, 30, 6, false, 30456, 3101619411u, 2021139786u, 62728885},
    {60, 60, 7, true,  31001, 3117484372u, 2718916455u, 421593431},
    {60, 60, 7, false, 31002, 2191957971u, 3534958652u, 760195137},
    {80, 80, 8, true,  30001, 2446353110u, 2538304386u, 925130211},
    {80, 80, 8, false, 30001, 3436581283u, 4215233524u, 1252663252},
    {80, 80, 8, true,  30777, 3671160958u, 4293527415u, 1843493043},
    {80, 80, 8, false, 30778, 4109305283u, 2373378680u, 1358274573},
    {80, 80, 8, true,  32100, 2997051471u, 3753153282u, 1410970217},
    {80, 80, 8, false, 32100, 1111352994u, 3586148157u, 1056836456},
};
// clang-format on

using Map_generator_sameness_test = Files_test;

TEST_F(Map_generator_sameness_test, pinned_maps_keep_their_layers_and_the_next_draw)
{
    for (const Pinned_map& m : k_pinned_maps) {
        gf_reset_core_globals();
        f_make_setup(m.players, 1);
        f_set_usable(m.w, m.h);
        ASSERT_TRUE(f_generate(m.seed, m.no_owner)) << m.w << "x" << m.h << " seed " << m.seed;
        const uint32_t owners = layer_fingerprint(g_p_GSS_start->m_map_color);
        const uint32_t units = layer_fingerprint(g_p_GSS_start->m_map_units);
        const int next = std::rand();
        const bool same = owners == m.owners_fingerprint && units == m.units_fingerprint && next == m.next_rand;
        EXPECT_TRUE(same) << "now {" << m.w << ", " << m.h << ", " << m.players << ", " << (m.no_owner ? "true,  " : "false, ")
                          << m.seed << ", " << owners << "u, " << units << "u, " << next << "},";
    }
}

} // namespace
