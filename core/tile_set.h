#pragma once
// A set of tiles held as one sorted vector: the same elements in the same order as a
// std::set<CBPT>, but copied with one allocation and visited without pointer chasing. Provinces
// keep their tiles in it, so a snapshot of the game is cheap to copy into the history.
#include "core/bpt.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <set>
#include <utility>
#include <vector>

class CTile_set
{
public:
    using value_type = CBPT;
    using const_iterator = std::vector<CBPT>::const_iterator;
    using iterator = const_iterator;

    CTile_set() = default;

    const_iterator begin() const { return m_tiles.begin(); }
    const_iterator end() const { return m_tiles.end(); }
    size_t size() const { return m_tiles.size(); }
    bool empty() const { return m_tiles.empty(); }
    void clear() { m_tiles.clear(); }
    void reserve(size_t n) { m_tiles.reserve(n); }

    // As std::set: a tile equivalent to one already held (same order key) is not added.
    std::pair<const_iterator, bool> insert(CBPT tile)
    {
        const auto at = std::lower_bound(m_tiles.begin(), m_tiles.end(), tile);
        if (at != m_tiles.end() && !(tile < *at))
            return {at, false};
        return {m_tiles.insert(at, tile), true};
    }
    // Insertion with a hint, for std::inserter; cheap when tiles come in order at the end.
    const_iterator insert(const_iterator hint, CBPT tile)
    {
        if (hint == m_tiles.end() && (m_tiles.empty() || m_tiles.back() < tile)) {
            m_tiles.push_back(tile);
            return std::prev(m_tiles.end());
        }
        return insert(tile).first;
    }
    size_t erase(CBPT tile)
    {
        const auto at = std::lower_bound(m_tiles.begin(), m_tiles.end(), tile);
        if (at == m_tiles.end() || tile < *at)
            return 0;
        m_tiles.erase(at);
        return 1;
    }
    const_iterator find(CBPT tile) const
    {
        const auto at = std::lower_bound(m_tiles.begin(), m_tiles.end(), tile);
        return at != m_tiles.end() && !(tile < *at) ? at : m_tiles.end();
    }
    size_t count(CBPT tile) const { return find(tile) != end() ? 1 : 0; }

    // Bulk filling: tiles appended in any order, then put in order once. Of equivalent tiles the
    // first appended stays, as repeated inserts would keep it.
    void f_append(CBPT tile) { m_tiles.push_back(tile); }
    void f_sort()
    {
        // Tiles of the grid have no negative coordinate nor row 127 and so no equivalent twin: any
        // sort will do.
        const bool twins_possible =
            std::any_of(m_tiles.begin(), m_tiles.end(), [](CBPT t) { return t.x < 0 || t.y < 0 || t.y == 127; });
        if (twins_possible)
            std::stable_sort(m_tiles.begin(), m_tiles.end());
        else if (m_tiles.size() < k_radix_sort_min)
            std::sort(m_tiles.begin(), m_tiles.end(), [](CBPT a, CBPT b) { return a.f_packed_order() < b.f_packed_order(); });
        else
            f_radix_sort();
        m_tiles.erase(std::unique(m_tiles.begin(), m_tiles.end(), [](CBPT a, CBPT b) { return !(a < b) && !(b < a); }),
                      m_tiles.end());
    }

    // This set becomes the union of two sets, as inserting every tile of both would make it.
    void f_assign_union(const CTile_set& a, const CTile_set& b)
    {
        m_tiles.clear();
        m_tiles.reserve(a.size() + b.size());
        std::set_union(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(m_tiles));
    }

    // The tiles as an ordered set, for the searches that take one.
    operator std::set<CBPT>() const { return std::set<CBPT>(m_tiles.begin(), m_tiles.end()); }

    friend bool operator==(const CTile_set& a, const CTile_set& b) { return a.m_tiles == b.m_tiles; }
    friend bool operator==(const CTile_set& a, const std::set<CBPT>& b)
    {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    static constexpr size_t k_radix_sort_min = 64;

    // Two counting passes, by row and then by column: linear in the tiles, for the large floods.
    void f_radix_sort()
    {
        static std::vector<CBPT> buffer;
        buffer.resize(m_tiles.size());
        const auto pass = [](const std::vector<CBPT>& from, std::vector<CBPT>& to, auto byte_of) {
            size_t starts[257] = {};
            for (const CBPT t : from)
                ++starts[byte_of(t) + 1];
            for (int b = 0; b < 256; ++b)
                starts[b + 1] += starts[b];
            for (const CBPT t : from)
                to[starts[byte_of(t)]++] = t;
        };
        pass(m_tiles, buffer, [](CBPT t) { return uint8_t(t.y); });
        pass(buffer, m_tiles, [](CBPT t) { return uint8_t(t.x); });
    }

    std::vector<CBPT> m_tiles;
};
