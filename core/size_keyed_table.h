#pragma once
// A table worked out from the map's sizes and kept until they change: the lookups that searches
// make at every step read it instead of the geometry.

template <class Key, class Table>
class CSize_keyed_table
{
public:
    // The table for `key`, made by make(table) first when it was made for other sizes or not yet.
    template <class Make>
    const Table& f_for(const Key& key, Make make)
    {
        if (!m_made || key != m_key) {
            make(m_table);
            m_key = key;
            m_made = true;
        }
        return m_table;
    }

private:
    Key m_key{};
    bool m_made = false;
    Table m_table{};
};
