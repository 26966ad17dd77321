#pragma once
// A view scroller on a 1000 x 600 screen with the fake clock of the engine driver.
#include "support/engine_driver.h"
#include "view/scr_engine.h"

#include <gtest/gtest.h>

class ScrEngineTest : public ::testing::Test
{
protected:
    // The map of the known answers: a rectangle of 60.5 by 40 world units with limits of 0.3 of
    // the window, as the game start sets them, at zoom 1 and offset (0, 0).
    void set_map_view()
    {
        se.reset__m_viewRect(-0.5f, 0, 60, 40);
        se.reset__m_viewRectIronLimitOffset(0.3f, 0.3f, 0.3f, 0.3f, 0, 0);
        se.m_zoom = 1;
        se.m_show_state = 1;
    }

    // Zoom and offset at once, with no transition pending.
    void set_view(float zoom, int ox, int oy)
    {
        se.m_zoom = zoom;
        se.m_zoom_inv = 1 / zoom;
        se.m_offset = {ox, oy};
        se.m_show_state = 0;
    }

    bool lift(int id, float x, float y, bool strict = true)
    {
        return se.multitouchReleaseEvent(x, y, id, wx, wy, strict);
    }

    void advance(int ms) { driver.clock().advance(ms); }
    int64_t now() const { return vx::engine_ms(); }

    vxt::EngineDriver driver{{1000, 600}};
    CScrEngine se; // built after the driver has set the screen size
    float wx = -1;
    float wy = -1;
};
