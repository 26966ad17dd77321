#pragma once
// A value per tile held flat in an array, each with a generation stamp: set, read and removed in
// constant time, and emptied at once by moving on to a new generation. `Index` gives a tile's place
// in the array, below 0 for a tile that holds nothing.
#include "core/bpt.h"

#include <cstddef>
#include <cstring>
#include <stdexcept>

template <class V, class Index, int Cells>
class CTile_flat_values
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

    // The tile's value, or null when it has none.
    const V* f_find(CBPT tile) const
    {
        const int i = Index()(tile);
        return i >= 0 && m_stamps[i] == m_generation ? &m_values[i] : nullptr;
    }
    size_t count(CBPT tile) const { return f_find(tile) ? 1 : 0; }
    V at(CBPT tile) const
    {
        const V* value = f_find(tile);
        if (!value)
            throw std::out_of_range("a tile without a value");
        return *value;
    }
    // A tile that holds nothing is left so.
    void f_set(CBPT tile, V value)
    {
        if (V* slot = f_slot(tile))
            *slot = value;
    }
    size_t erase(CBPT tile)
    {
        const int i = Index()(tile);
        if (i < 0 || m_stamps[i] != m_generation)
            return 0;
        m_stamps[i] = 0;
        --m_size;
        return 1;
    }

protected:
    // The tile's value, made V() when it had none; null for a tile that holds nothing.
    V* f_slot(CBPT tile)
    {
        const int i = Index()(tile);
        if (i < 0)
            return nullptr;
        if (m_stamps[i] != m_generation) {
            m_stamps[i] = m_generation;
            m_values[i] = V();
            ++m_size;
        }
        return &m_values[i];
    }

private:
    unsigned m_stamps[Cells] = {};
    V m_values[Cells] = {};
    unsigned m_generation = 1;
    size_t m_size = 0;
};
