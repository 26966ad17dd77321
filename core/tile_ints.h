#pragma once
// A number per tile held flat by the tile's order key: what a std::map<CBPT, int> holds, tiles of
// one order key sharing one entry as they do there, found and set in constant time and emptied at
// once by moving on to a new generation. It does not keep the order of its tiles.
#include "core/bpt.h"
#include "core/tile_flat_values.h"
#include "core/tile_map.h"

#include <cstddef>

struct CTile_order_key_index
{
    int operator()(CBPT t) const { return t.f_order_key(); }
};

// Order keys run from 0 to 128 * 127 + 128.
class CTile_ints : public CTile_flat_values<int, CTile_order_key_index, 128 * CBPT::k_order_rows + 129>
{
public:
    // As std::map: a tile that has a number keeps it.
    void emplace(CBPT tile, int value)
    {
        if (!f_find(tile))
            f_set(tile, value);
    }
    // The tile's number, made 0 when it had none.
    int& operator[](CBPT tile) { return *f_slot(tile); }
};

// Numbers per tile visited in tile order as in a CTile_map<int>, and found in constant time.
class CTile_ordered_ints
{
public:
    using const_iterator = CTile_map<int>::const_iterator;

    const_iterator begin() const { return m_ordered.begin(); }
    const_iterator end() const { return m_ordered.end(); }
    size_t size() const { return m_ordered.size(); }
    bool empty() const { return m_ordered.empty(); }
    void clear()
    {
        m_ordered.clear();
        m_flat.clear();
    }
    void f_set(CBPT tile, int value)
    {
        m_ordered[tile] = value;
        m_flat[tile] = value;
    }
    size_t erase(CBPT tile)
    {
        m_flat.erase(tile);
        return m_ordered.erase(tile);
    }
    const int* f_find(CBPT tile) const { return m_flat.f_find(tile); }
    int at(CBPT tile) const { return m_flat.at(tile); }

private:
    CTile_map<int> m_ordered;
    CTile_ints m_flat;
};
