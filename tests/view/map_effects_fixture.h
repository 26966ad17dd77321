#pragma once
// The small map drawn headless with the map effects' start-up values and a clock set by hand.
#include "common/sine_table.h"
#include "map_renderer_fixture.h"
#include "view/game_screen_play.h"
#include "view/map_effects.h"

class Map_effects_test : public Map_renderer_test
{
protected:
    void SetUp() override
    {
        Map_renderer_test::SetUp();
        gf_fill_sine_table();
        CGameScreen_Map& m = g_G_Screen_Map;
        m.m_bounce_period_ms = 800;
        m.m_wobble_period_ms = 1600;
        m.m_AD_icons_fade_in_ms = m.m_AD_icons_hold_ms = m.m_AD_icons_fade_out_ms = 1000;
        g_G_Screen_Play.m_visual_settings = {}; // bounce and sea pulse on, whatever a test before left
        // As at start-up: the remembered mode differs, so the first draw asks for the icons.
        EGGI::g_button_icon_EYE_mode = 2;
        EGGI::g_button_icon_EYE_mode__old = 0;
    }
    void TearDown() override
    {
        EGGI::g_button_icon_EYE_mode = 1;
        EGGI::g_button_icon_EYE_mode__old = 0;
        g_G_Screen_Play.m_visual_settings = {};
        Map_renderer_test::TearDown();
    }

    // Moves the fake clock to engine time `ms`.
    void at(int64_t ms) { m_driver->clock().advance(ms - vx::engine_ms()); }
    void draw_at(int64_t ms)
    {
        at(ms);
        draw();
    }
    static vx::Vec2 centre(int x, int y)
    {
        const std::array<float, 2> c = CGameScreen_Map::f_cell_centre(x, y);
        return {c[0], c[1]};
    }
};

#define EXPECT_AT(point, ex, ey)                                                                                       \
    do {                                                                                                               \
        EXPECT_NEAR((point).x, (ex), 1e-4);                                                                            \
        EXPECT_NEAR((point).y, (ey), 1e-4);                                                                            \
    } while (0)
