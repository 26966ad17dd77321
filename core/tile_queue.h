#pragma once
// Tiles taken one at a time in tile order from a set, without copying it: a place in the set's
// shared vector moves on instead of each taken tile being erased.
#include "core/bpt.h"
#include "core/tile_set.h"

#include <cstddef>

class CTile_queue
{
public:
    CTile_queue& operator=(const CTile_set& tiles)
    {
        m_tiles = tiles;
        m_next = 0;
        return *this;
    }
    bool empty() const { return m_next >= m_tiles.size(); }
    size_t size() const { return m_tiles.size() - m_next; }
    // The first tile not yet taken; only when not empty.
    CBPT front() const { return *(m_tiles.begin() + ptrdiff_t(m_next)); }
    void pop_front() { ++m_next; }
    void clear()
    {
        m_tiles.clear();
        m_next = 0;
    }

private:
    CTile_set m_tiles;
    size_t m_next = 0;
};
