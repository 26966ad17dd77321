#pragma once
// What a read, a listener event or a transaction hands over: the key of a node and its value
// at that moment. An invalid snapshot stands for no answer (a failed read).
#include "platform/backend/db_value.h"

#include <string>
#include <string_view>
#include <utility>

namespace vx::db {

class DataSnapshot {
public:
    DataSnapshot() = default;
    DataSnapshot(std::string key, Value value) : m_key(std::move(key)), m_value(std::move(value)), m_valid(true) {}

    bool is_valid() const { return m_valid; }
    // The last key of the node's path ("" for the root).
    const std::string& key() const { return m_key; }
    const Value& value() const { return m_value; }
    bool exists() const { return !m_value.is_null(); }
    bool has_children() const { return m_value.is_map(); }
    std::size_t children_count() const { return m_value.as_map().size(); }
    DataSnapshot child(std::string_view name) const { return DataSnapshot(std::string(name), m_value.child(name)); }

private:
    std::string m_key;
    Value m_value;
    bool m_valid = false;
};

} // namespace vx::db
