#pragma once
// A per-tile visit mark that clears in constant time: a tile counts as marked when its stamp equals
// the current generation. One instance per search that may run while another is in progress.
#include "core/countries.h"

#include <cstring>

class CTile_stamps
{
public:
    // Starts a new search: no tile is marked.
    void f_begin()
    {
        if (++m_generation == 0) {
            std::memset(m_stamps, 0, sizeof m_stamps);
            m_generation = 1;
        }
    }
    void f_mark(int x, int y) { m_stamps[f_index(x, y)] = m_generation; }
    bool f_marked(int x, int y) const { return m_stamps[f_index(x, y)] == m_generation; }
    // The same by the tile's cell number, x * CCountries_id_map::k_rows + y.
    void f_mark_cell(int cell) { m_stamps[cell] = m_generation; }
    bool f_marked_cell(int cell) const { return m_stamps[cell] == m_generation; }

private:
    static constexpr int f_index(int x, int y) { return x * CCountries_id_map::k_rows + y; }
    unsigned m_stamps[CCountries_id_map::k_columns * CCountries_id_map::k_rows] = {};
    unsigned m_generation = 0;
};
