#pragma once

#include <algorithm>
#include <climits>

// A rectangle of cells, columns x0..x1 and rows y0..y1; the whole grid by default.
struct CCell_area
{
    int m_x0 = 0;
    int m_y0 = 0;
    int m_x1 = INT_MAX;
    int m_y1 = INT_MAX;
    void f_take(int x, int y)
    {
        m_x0 = std::min(m_x0, x);
        m_y0 = std::min(m_y0, y);
        m_x1 = std::max(m_x1, x);
        m_y1 = std::max(m_y1, y);
    }
    static CCell_area f_none() { return {INT_MAX, INT_MAX, INT_MIN, INT_MIN}; }
};
