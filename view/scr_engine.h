#pragma once
// The view scroller: the world rectangle the map view shows and how it moves there. For now only
// what the game start sets when it fits the view to a new map.

class CScrEngine
{
public:
    CScrEngine() = default;

    // The world rectangle to show: x, y, width, height (a cell is 1 wide, rows 0.857 apart).
    void reset__m_viewRect(float x, float y, float w, float h);
    // Border limits of the view as shares of the window (left, right, top, bottom) and the two
    // equalising flags.
    void reset__m_viewRectIronLimitOffset(float left, float right, float top, float bottom, int equalise_x, int equalise_y);

    float m_view_rect[4] = {0, 0, 0, 0};
    float m_iron_limit_offset[4] = {0, 0, 0, 0};
    int m_iron_limit_equalise[2] = {0, 0};
    // 1: the next frame plans a transition to the new view.
    int m_show_state = 0;
    float m_zoom = 1;
};

// The one scroller; null until the map screen builds it.
extern CScrEngine* gpSE;
