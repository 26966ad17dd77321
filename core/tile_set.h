#pragma once
// A set of tiles held as one sorted vector: the same elements in the same order as a
// std::set<CBPT>, visited without pointer chasing. Copies share the vector until one of them
// changes: provinces keep their tiles in it, so the history's snapshots hold the tiles of a
// province once as long as the province stays as it was.
#include "core/bpt.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <set>
#include <utility>
#include <vector>

class CTile_set
{
public:
    using value_type = CBPT;
    using const_iterator = std::vector<CBPT>::const_iterator;
    using iterator = const_iterator;
    using const_reverse_iterator = std::vector<CBPT>::const_reverse_iterator;

    CTile_set() = default;
    CTile_set(const CTile_set&) = default;
    CTile_set(CTile_set&&) = default;
    CTile_set& operator=(const CTile_set&) = default;
    CTile_set& operator=(CTile_set&&) = default;
    // The tiles of an ordered set, in its order.
    CTile_set& operator=(const std::set<CBPT>& tiles)
    {
        clear();
        if (!tiles.empty())
            f_own().assign(tiles.begin(), tiles.end());
        return *this;
    }

    const_iterator begin() const { return f_tiles().begin(); }
    const_iterator end() const { return f_tiles().end(); }
    const_reverse_iterator rbegin() const { return f_tiles().rbegin(); }
    const_reverse_iterator rend() const { return f_tiles().rend(); }
    size_t size() const { return f_tiles().size(); }
    bool empty() const { return f_tiles().empty(); }
    // A vector shared with copies is left to them; one of this set's own keeps its room.
    void clear()
    {
        if (m_tiles && m_tiles.use_count() == 1)
            m_tiles->clear();
        else
            m_tiles.reset();
    }
    void reserve(size_t n) { f_own().reserve(n); }

    // As std::set: a tile equivalent to one already held (same order key) is not added.
    std::pair<const_iterator, bool> insert(CBPT tile)
    {
        const auto found = std::lower_bound(begin(), end(), tile);
        if (found != end() && !(tile < *found))
            return {found, false};
        const auto offset = found - begin();
        std::vector<CBPT>& tiles = f_own();
        return {tiles.insert(tiles.begin() + offset, tile), true};
    }
    // Insertion with a hint, for std::inserter; cheap when tiles come in order at the end.
    const_iterator insert(const_iterator hint, CBPT tile)
    {
        if (hint == end() && (empty() || f_tiles().back() < tile)) {
            std::vector<CBPT>& tiles = f_own();
            tiles.push_back(tile);
            return std::prev(tiles.end());
        }
        return insert(tile).first;
    }
    size_t erase(CBPT tile)
    {
        const auto found = std::lower_bound(begin(), end(), tile);
        if (found == end() || tile < *found)
            return 0;
        const auto offset = found - begin();
        std::vector<CBPT>& tiles = f_own();
        tiles.erase(tiles.begin() + offset);
        return 1;
    }
    // Removes the tiles for which `drop` holds; the number removed.
    template <class Predicate> size_t f_erase_if(Predicate drop)
    {
        if (std::none_of(begin(), end(), drop))
            return 0;
        std::vector<CBPT>& tiles = f_own();
        const auto kept_end = std::remove_if(tiles.begin(), tiles.end(), drop);
        const size_t removed = size_t(tiles.end() - kept_end);
        tiles.erase(kept_end, tiles.end());
        return removed;
    }
    const_iterator find(CBPT tile) const
    {
        const auto found = std::lower_bound(begin(), end(), tile);
        return found != end() && !(tile < *found) ? found : end();
    }
    size_t count(CBPT tile) const { return find(tile) != end() ? 1 : 0; }

    // Bulk filling: tiles appended in any order, then put in order once. Of equivalent tiles the
    // first appended stays, as repeated inserts would keep it.
    void f_append(CBPT tile) { f_own().push_back(tile); }
    void f_sort()
    {
        if (empty())
            return;
        std::vector<CBPT>& tiles = f_own();
        // Tiles of the grid have no negative coordinate nor row 127 and so no equivalent twin: any
        // sort will do.
        const bool twins_possible =
            std::any_of(tiles.begin(), tiles.end(), [](CBPT t) { return t.x < 0 || t.y < 0 || t.y == 127; });
        if (twins_possible)
            std::stable_sort(tiles.begin(), tiles.end());
        else if (tiles.size() < k_radix_sort_min)
            std::sort(tiles.begin(), tiles.end(), [](CBPT a, CBPT b) { return a.f_packed_order() < b.f_packed_order(); });
        else
            f_radix_sort(tiles);
        tiles.erase(std::unique(tiles.begin(), tiles.end(), [](CBPT a, CBPT b) { return !(a < b) && !(b < a); }),
                      tiles.end());
    }

    // The set becomes the `n` tiles that fill(out) writes to out[0] .. out[n - 1], in tile order
    // and without equivalent tiles.
    template <class Fill> void f_fill_in_order(size_t n, Fill fill)
    {
        clear();
        if (n == 0)
            return;
        std::vector<CBPT>& tiles = f_own();
        tiles.resize(n);
        fill(tiles.data());
    }

    // This set becomes the union of two sets, as inserting every tile of both would make it.
    void f_assign_union(const CTile_set& a, const CTile_set& b)
    {
        clear();
        std::vector<CBPT>& tiles = f_own();
        tiles.reserve(a.size() + b.size());
        std::set_union(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(tiles));
    }

    // The tiles as an ordered set, for the searches that take one.
    operator std::set<CBPT>() const { return std::set<CBPT>(begin(), end()); }

    friend bool operator==(const CTile_set& a, const CTile_set& b) { return a.f_tiles() == b.f_tiles(); }
    friend bool operator==(const CTile_set& a, const std::set<CBPT>& b)
    {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    static constexpr size_t k_radix_sort_min = 64;

    // Two counting passes, by row and then by column: linear in the tiles, for the large floods.
    static void f_radix_sort(std::vector<CBPT>& tiles)
    {
        static std::vector<CBPT> buffer;
        buffer.resize(tiles.size());
        const auto pass = [](const std::vector<CBPT>& from, std::vector<CBPT>& to, auto byte_of) {
            size_t starts[257] = {};
            for (const CBPT t : from)
                ++starts[byte_of(t) + 1];
            for (int b = 0; b < 256; ++b)
                starts[b + 1] += starts[b];
            for (const CBPT t : from)
                to[starts[byte_of(t)]++] = t;
        };
        pass(tiles, buffer, [](CBPT t) { return uint8_t(t.y); });
        pass(buffer, tiles, [](CBPT t) { return uint8_t(t.x); });
    }

    static const std::vector<CBPT>& f_no_tiles()
    {
        static const std::vector<CBPT> none;
        return none;
    }
    const std::vector<CBPT>& f_tiles() const { return m_tiles ? *m_tiles : f_no_tiles(); }
    // The vector this set may change: its own, copied from the one it shared.
    std::vector<CBPT>& f_own()
    {
        if (!m_tiles)
            m_tiles = std::make_shared<std::vector<CBPT>>();
        else if (m_tiles.use_count() > 1)
            m_tiles = std::make_shared<std::vector<CBPT>>(*m_tiles);
        return *m_tiles;
    }

    std::shared_ptr<std::vector<CBPT>> m_tiles;
};
