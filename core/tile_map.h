#pragma once
// A map from tile to value held as one vector sorted by tile: the entries, the order and the
// equivalent keys of a std::map<CBPT, V>, visited and copied without pointer chasing. An entry's
// place moves when an entry before it comes or goes, so iterators and references last only until
// the next insertion or erasure.
#include "core/bpt.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

template <class V>
class CTile_map
{
public:
    using key_type = CBPT;
    using mapped_type = V;
    using value_type = std::pair<CBPT, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;
    using const_reverse_iterator = typename std::vector<value_type>::const_reverse_iterator;

    iterator begin() { return m_entries.begin(); }
    iterator end() { return m_entries.end(); }
    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }
    const_reverse_iterator rbegin() const { return m_entries.rbegin(); }
    const_reverse_iterator rend() const { return m_entries.rend(); }
    size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    void clear() { m_entries.clear(); }

    iterator find(CBPT tile)
    {
        const iterator found = f_lower_bound(tile);
        return found != end() && !(tile < found->first) ? found : end();
    }
    const_iterator find(CBPT tile) const
    {
        const const_iterator found = f_lower_bound(tile);
        return found != end() && !(tile < found->first) ? found : end();
    }
    size_t count(CBPT tile) const { return find(tile) != end() ? 1 : 0; }
    const V& at(CBPT tile) const
    {
        const const_iterator found = find(tile);
        if (found == end())
            throw std::out_of_range("CTile_map::at");
        return found->second;
    }

    // As std::map: an entry equivalent to one already held (same order key) is not added, and the
    // held one keeps its key.
    std::pair<iterator, bool> emplace(CBPT tile, const V& value)
    {
        if (empty() || m_entries.back().first < tile) {
            m_entries.emplace_back(tile, value);
            return {std::prev(end()), true};
        }
        const iterator found = f_lower_bound(tile);
        if (found != end() && !(tile < found->first))
            return {found, false};
        return {m_entries.emplace(found, tile, value), true};
    }
    std::pair<iterator, bool> insert(const value_type& entry) { return emplace(entry.first, entry.second); }
    V& operator[](CBPT tile) { return emplace(tile, V()).first->second; }

    size_t erase(CBPT tile)
    {
        const iterator found = find(tile);
        if (found == end())
            return 0;
        m_entries.erase(found);
        return 1;
    }
    iterator erase(const_iterator entry) { return m_entries.erase(entry); }
    // Removes the entries for which `drop` holds; the number removed.
    template <class Predicate>
    size_t f_erase_if(Predicate drop)
    {
        const auto kept_end = std::remove_if(m_entries.begin(), m_entries.end(), drop);
        const size_t removed = size_t(m_entries.end() - kept_end);
        m_entries.erase(kept_end, m_entries.end());
        return removed;
    }

    friend bool operator==(const CTile_map& a, const CTile_map& b) { return a.m_entries == b.m_entries; }

private:
    iterator f_lower_bound(CBPT tile) { return begin() + f_lower_bound_offset(tile); }
    const_iterator f_lower_bound(CBPT tile) const { return begin() + f_lower_bound_offset(tile); }
    // The place of the first entry not before tile, found by halving without a branch on the
    // comparisons, which a search over tiles cannot predict.
    ptrdiff_t f_lower_bound_offset(CBPT tile) const
    {
        const value_type* first = m_entries.data();
        size_t n = m_entries.size();
        if (n == 0)
            return 0;
        const int key = tile.f_order_key();
        while (n > 1) {
            const size_t half = n / 2;
            first = first[half - 1].first.f_order_key() < key ? first + half : first;
            n -= half;
        }
        return (first - m_entries.data()) + (first->first.f_order_key() < key ? 1 : 0);
    }

    std::vector<value_type> m_entries;
};
