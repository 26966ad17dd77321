// The effect formulas at chosen instants, and the sine table they read.
#include "common/sine_table.h"
#include "view/map_effects.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class Map_effect_formulas_test : public ::testing::Test
{
protected:
    // The sine table is a global filled at run time, so it is filled before each test and none
    // relies on another having run first.
    void SetUp() override { gf_fill_sine_table(); }
};

TEST_F(Map_effect_formulas_test, SineTableKnownEntries)
{
    // The table holds 4096 steps to a period plus a closing entry, so index 1024 is a quarter of
    // the wave and 512 an eighth.
    EXPECT_EQ(g_f_a_sin[0], 0.0f);
    EXPECT_EQ(g_f_a_sin[1024], 1.0f);
    EXPECT_NEAR(g_f_a_sin[2048], 0.0f, 1e-6);
    EXPECT_EQ(g_f_a_sin[3072], -1.0f);
    EXPECT_EQ(g_f_a_sin[4096], 0.0f); // a full period reads 0
    EXPECT_NEAR(g_f_a_sin[512], std::sqrt(0.5f), 1e-6);
}

TEST_F(Map_effect_formulas_test, TargetPulseSwingsBetween191And255)
{
    // The values fit 191 + 64 * sin over half a wave of 2000 ms: at 500 ms, 64 * 0.7071 = 45.25
    // gives 236. 13000 is six and a half periods, hence the peak.
    const struct {
        int64_t ms;
        int opacity;
    } cases[] = {{0, 191}, {500, 236}, {1000, 255}, {1500, 236}, {2000, 191}, {13000, 255}};
    for (const auto& c : cases)
        EXPECT_EQ(gf_target_pulse_opacity(c.ms), c.opacity) << c.ms;
}

TEST_F(Map_effect_formulas_test, MoveRingsTurnForwardOrFasterBackward)
{
    EXPECT_FLOAT_EQ(gf_move_ring_angle(0, 3), 0);
    EXPECT_FLOAT_EQ(gf_move_ring_angle(24321, 3), 0);
    // The integer half is 12160 ms, just short of half a turn (about 179.993 degrees), so the
    // check needs its tolerance.
    EXPECT_NEAR(gf_move_ring_angle(24321 / 2, 3), 180, 0.01);
    // A negative range takes 12160 ms a turn: 3040 ms is a quarter, and below the full turn in
    // 12160 + 6080 drops out.
    EXPECT_FLOAT_EQ(gf_move_ring_angle(3040, -2), -90);
    EXPECT_FLOAT_EQ(gf_move_ring_angle(12160 + 6080, -1), -180);
}

TEST_F(Map_effect_formulas_test, BounceRisesAndFallsEvery800Ms)
{
    EXPECT_EQ(gf_bounce_sine(0), 0.0f);
    EXPECT_NEAR(gf_bounce_sine(200), std::sqrt(0.5f), 1e-6);
    EXPECT_EQ(gf_bounce_sine(400), 1.0f);
    EXPECT_NEAR(gf_bounce_sine(600), std::sqrt(0.5f), 1e-6);
    EXPECT_GT(gf_bounce_sine(799), 0.0f);
    EXPECT_LT(gf_bounce_sine(799), 0.01f);
    // The phase counts from the start and stays within the period, also before the start.
    EXPECT_EQ(gf_effect_phase(5000, 1000, 800), 0);
    EXPECT_EQ(gf_effect_phase(5399, 1000, 800), 399);
    // 100 ms before the start wraps to 800 - 100 = 700, where a plain remainder would be negative.
    EXPECT_EQ(gf_effect_phase(900, 1000, 800), 700);
    EXPECT_EQ(gf_effect_phase(900, 0, 0), 0);
}

TEST_F(Map_effect_formulas_test, WobbleIsATriangleOfAnEighth)
{
    EXPECT_FLOAT_EQ(gf_wobble(1000, 1000, 1600), -0.125f);
    EXPECT_FLOAT_EQ(gf_wobble(1400, 1000, 1600), 0);
    EXPECT_FLOAT_EQ(gf_wobble(1800, 1000, 1600), 0.125f);
    EXPECT_FLOAT_EQ(gf_wobble(2200, 1000, 1600), 0);
    EXPECT_FLOAT_EQ(gf_wobble(2600, 1000, 1600), -0.125f);
    // A period of 0 yields no offset instead of a division by zero.
    EXPECT_FLOAT_EQ(gf_wobble(2600, 1000, 0), 0);
}

TEST_F(Map_effect_formulas_test, IconValueCountsOwnProtectionAndDanger)
{
    // An own tile adds 1, protection adds twice its value capped at 4 (so 7 adds 8), and danger
    // adds 16 a step.
    EXPECT_EQ(gf_icon_value(true, 2, 0, 3), 1 + 4);   // own: the reach does not count
    EXPECT_EQ(gf_icon_value(false, 0, 2, 5), 16 * 4); // foreign: the reach, capped at 4
    EXPECT_EQ(gf_icon_value(true, 7, 1, 0), 1 + 8 + 16);
    EXPECT_EQ(gf_icon_value(true, 0, 0, 0), 1);
    EXPECT_EQ(gf_icon_value(false, 0, 0, 0), 0);
}

TEST_F(Map_effect_formulas_test, IconShowFadesInHoldsAndFadesOut)
{
    using P = CIcon_show_step;
    // Each phase includes its last millisecond: 1000 still fades in and 1001 holds. A time before
    // the start counts as the start.
    const struct {
        int64_t t;
        P::E_phase phase;
        int opacity;
    } cases[] = {
        {0, P::e_fade_in, 0},     {500, P::e_fade_in, 127},   {1000, P::e_fade_in, 255}, {1001, P::e_hold, 255},
        {2000, P::e_hold, 255},   {2500, P::e_fade_out, 128}, {3000, P::e_fade_out, 0},  {3001, P::e_ended, 0},
        {-50, P::e_fade_in, 0},
    };
    for (const auto& c : cases) {
        const CIcon_show_step s = gf_icon_show_step(7000 + c.t, 7000, 1000, 1000, 1000);
        EXPECT_EQ(s.m_phase, c.phase) << c.t;
        EXPECT_EQ(s.m_opacity, c.opacity) << c.t;
    }
    // Without a fade-in time the icons are opaque at once.
    EXPECT_EQ(gf_icon_show_step(7000, 7000, 0, 1000, 1000).m_opacity, 255);
}

TEST_F(Map_effect_formulas_test, SeaPulsesOrTakesTheColourValues)
{
    // With c as half of sea_0, the still rows fit c + 63 and c * sea_1 / 255: 100 and 51 give 113
    // and 10.
    const struct {
        int64_t now;
        bool pulsing;
        int sea_0, sea_1;
        int first, second;
    } cases[] = {
        {0, false, 255, 255, 190, 127},
        {0, false, 100, 51, 113, 10},
        {0, false, 600, 255, 255, 255}, // c is 255 above 511; the first opacity stays within a byte
        {4000, true, 0, 0, 191, 64},    // the second period at its peak, the first at its start
        {20000, true, 0, 0, 191, 64},
        {12000, true, 0, 0, 63, 0},     // the second period at its trough
    };
    for (const auto& c : cases) {
        const CSea_opacities o = gf_sea_opacities(c.now, c.pulsing, 8000, 4000, 16000, c.sea_0, c.sea_1);
        EXPECT_EQ(o.m_first, c.first) << c.now << " " << c.sea_0;
        EXPECT_EQ(o.m_second, c.second) << c.now << " " << c.sea_0;
    }
}

} // namespace
