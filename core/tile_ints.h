#pragma once
// A number per tile held flat by the tile's order key: what a std::map<CBPT, int> holds, tiles of
// one order key sharing one entry as they do there, found and set in constant time and emptied at
// once by moving on to a new generation. It does not keep the order of its tiles.
#include "core/bpt.h"
#include "core/tile_map.h"

#include <cstddef>
#include <cstring>
#include <stdexcept>

class CTile_ints
{
public:
    void clear()
    {
        m_size = 0;
        if (++m_generation == 0) {
            std::memset(m_stamps, 0, sizeof m_stamps);
            m_generation = 1;
        }
    }
    bool empty() const { return m_size == 0; }
    size_t size() const { return m_size; }

    // The tile's number, or null when it has none.
    const int* f_find(CBPT tile) const
    {
        const int i = tile.f_order_key();
        return m_stamps[i] == m_generation ? &m_values[i] : nullptr;
    }
    size_t count(CBPT tile) const { return f_find(tile) ? 1 : 0; }
    int at(CBPT tile) const
    {
        const int* value = f_find(tile);
        if (!value)
            throw std::out_of_range("CTile_ints::at");
        return *value;
    }
    // As std::map: a tile that has a number keeps it.
    void emplace(CBPT tile, int value)
    {
        if (!f_find(tile))
            (*this)[tile] = value;
    }
    size_t erase(CBPT tile)
    {
        const int i = tile.f_order_key();
        if (m_stamps[i] != m_generation)
            return 0;
        m_stamps[i] = 0;
        --m_size;
        return 1;
    }
    // The tile's number, made 0 when it had none.
    int& operator[](CBPT tile)
    {
        const int i = tile.f_order_key();
        if (m_stamps[i] != m_generation) {
            m_stamps[i] = m_generation;
            m_values[i] = 0;
            ++m_size;
        }
        return m_values[i];
    }

private:
    // Order keys run from 0 to 128 * 127 + 128.
    static constexpr int k_keys = 128 * CBPT::k_order_rows + 129;
    unsigned m_stamps[k_keys] = {};
    int m_values[k_keys] = {};
    unsigned m_generation = 1;
    size_t m_size = 0;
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
