#include "view/scr_engine.h"

CScrEngine* gpSE = nullptr;

void CScrEngine::reset__m_viewRect(float x, float y, float w, float h)
{
    m_view_rect[0] = x;
    m_view_rect[1] = y;
    m_view_rect[2] = w;
    m_view_rect[3] = h;
}

void CScrEngine::reset__m_viewRectIronLimitOffset(float left, float right, float top, float bottom, int equalise_x, int equalise_y)
{
    m_iron_limit_offset[0] = left;
    m_iron_limit_offset[1] = right;
    m_iron_limit_offset[2] = top;
    m_iron_limit_offset[3] = bottom;
    m_iron_limit_equalise[0] = equalise_x;
    m_iron_limit_equalise[1] = equalise_y;
}
