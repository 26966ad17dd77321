#pragma once
// Tiles taken one at a time in tile order: a place in a sorted copy moves on instead of each taken
// tile being erased.
#include "core/bpt.h"
#include "core/tile_set.h"

#include <cstddef>
#include <vector>

class CTile_queue
{
public:
    CTile_queue& operator=(const CTile_set& tiles)
    {
        m_tiles.assign(tiles.begin(), tiles.end());
        m_next = 0;
        return *this;
    }
    // Tiles already in tile order.
    CTile_queue& operator=(const std::vector<CBPT>& tiles)
    {
        m_tiles = tiles;
        m_next = 0;
        return *this;
    }
    bool empty() const { return m_next >= m_tiles.size(); }
    size_t size() const { return m_tiles.size() - m_next; }
    // The first tile not yet taken; only when not empty.
    CBPT front() const { return m_tiles[m_next]; }
    void pop_front() { ++m_next; }
    void clear()
    {
        m_tiles.clear();
        m_next = 0;
    }

private:
    std::vector<CBPT> m_tiles;
    size_t m_next = 0;
};
