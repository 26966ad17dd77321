#pragma once
// Steps counted per tile, held flat over the id grid: set, read and removed in constant time, and
// emptied at once by moving on to a new generation. It holds what an ordered map from tile to steps
// would hold, for tiles without a negative coordinate.
#include "core/bpt.h"
#include "core/countries.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>

class CTile_steps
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

    // The steps of tile, or null when it has none.
    const uint16_t* f_find(CBPT tile) const
    {
        const int i = f_index(tile);
        return i >= 0 && m_stamps[i] == m_generation ? &m_steps[i] : nullptr;
    }
    size_t count(CBPT tile) const { return f_find(tile) ? 1 : 0; }
    uint16_t at(CBPT tile) const
    {
        const uint16_t* steps = f_find(tile);
        if (!steps)
            throw std::out_of_range("CTile_steps::at");
        return *steps;
    }
    int f_value_or(CBPT tile, int absent) const
    {
        const uint16_t* steps = f_find(tile);
        return steps ? *steps : absent;
    }
    // A tile with a negative coordinate holds nothing.
    void f_set(CBPT tile, uint16_t steps)
    {
        const int i = f_index(tile);
        if (i < 0)
            return;
        if (m_stamps[i] != m_generation) {
            m_stamps[i] = m_generation;
            ++m_size;
        }
        m_steps[i] = steps;
    }
    size_t erase(CBPT tile)
    {
        const int i = f_index(tile);
        if (i < 0 || m_stamps[i] != m_generation)
            return 0;
        m_stamps[i] = 0;
        --m_size;
        return 1;
    }

private:
    static int f_index(CBPT t) { return t.x >= 0 && t.y >= 0 ? t.x * CCountries_id_map::k_rows + t.y : -1; }

    static constexpr int k_cells = CCountries_id_map::k_columns * CCountries_id_map::k_rows;
    unsigned m_stamps[k_cells] = {};
    uint16_t m_steps[k_cells] = {};
    unsigned m_generation = 1;
    size_t m_size = 0;
};
