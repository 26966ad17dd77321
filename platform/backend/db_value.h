#pragma once
// A value of the realtime database tree: null (absent), bool, 64-bit integer, double, string or
// map. Integers and doubles never merge (9.0 stays a double); strings are byte strings that may
// hold zero bytes; map children are ordered by byte-wise key order.
// Copies are cheap: strings and maps are shared and copied only when a shared one is changed,
// so a snapshot of a large subtree costs one reference.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace vx::db {

enum class ValueType { null, boolean, int64, real, string, map };

class Value {
public:
    using Map = std::map<std::string, Value, std::less<>>;

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool v) : m_data(v) {}
    Value(int v) : m_data(std::int64_t{v}) {}
    Value(long v) : m_data(std::int64_t{v}) {}
    Value(long long v) : m_data(std::int64_t{v}) {}
    Value(double v) : m_data(v) {}
    Value(std::string v);
    Value(std::string_view v) : Value(std::string(v)) {}
    Value(const char* v) : Value(std::string(v)) {}
    Value(Map children);

    ValueType type() const { return static_cast<ValueType>(m_data.index()); }
    bool is_null() const { return type() == ValueType::null; }
    bool is_bool() const { return type() == ValueType::boolean; }
    bool is_int64() const { return type() == ValueType::int64; }
    bool is_double() const { return type() == ValueType::real; }
    bool is_string() const { return type() == ValueType::string; }
    bool is_map() const { return type() == ValueType::map; }

    // The value of that type, or the type's zero for any other type.
    bool as_bool() const;
    std::int64_t as_int64() const;
    double as_double() const;
    const std::string& as_string() const;
    const Map& as_map() const;

    // A direct child; null when absent or when this is not a map.
    const Value& child(std::string_view key) const;

    // The value at a path of segments below this one; null when absent.
    template <typename Segments>
    const Value& at(const Segments& segments) const
    {
        const Value* node = this;
        for (const auto& segment : segments)
            node = &node->child(segment);
        return *node;
    }

    // Sets the value at the path (creating maps on the way and replacing scalars there); a null
    // value removes it, and maps left empty vanish. Shared maps on the way are copied first.
    template <typename Segments>
    void assign(const Segments& segments, Value value)
    {
        assign_below(segments.begin(), segments.end(), std::move(value));
    }

    // Exact comparison: type and value (9 differs from 9.0).
    friend bool operator==(const Value& a, const Value& b);

    static const Value& null_value();

private:
    template <typename It>
    void assign_below(It first, It last, Value value)
    {
        if (first == last) {
            *this = std::move(value);
            return;
        }
        if (!is_map()) {
            if (value.is_null())
                return;
            m_data = std::make_shared<Map>();
        }
        Map& children = mutable_map();
        const std::string_view key(*first);
        auto found = children.find(key);
        if (found == children.end()) {
            if (value.is_null())
                return;
            found = children.emplace(std::string(key), Value()).first;
        }
        found->second.assign_below(std::next(first), last, std::move(value));
        if (found->second.is_null() || (found->second.is_map() && found->second.as_map().empty()))
            children.erase(found);
        if (children.empty())
            *this = Value();
    }

    Map& mutable_map();

    std::variant<std::monostate, bool, std::int64_t, double, std::shared_ptr<const std::string>,
                 std::shared_ptr<Map>>
        m_data;
};

} // namespace vx::db
