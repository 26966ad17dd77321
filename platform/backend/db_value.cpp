#include "platform/backend/db_value.h"

namespace vx::db {
namespace {

const std::string& empty_string()
{
    static const std::string empty;
    return empty;
}

const Value::Map& empty_map()
{
    static const Value::Map empty;
    return empty;
}

} // namespace

Value::Value(std::string v) : m_data(std::make_shared<const std::string>(std::move(v))) {}

Value::Value(Map children)
{
    // Null children mean absent, and an empty map is no value at all.
    for (auto it = children.begin(); it != children.end();)
        it = it->second.is_null() ? children.erase(it) : std::next(it);
    if (!children.empty())
        m_data = std::make_shared<Map>(std::move(children));
}

bool Value::as_bool() const
{
    return is_bool() && std::get<bool>(m_data);
}

std::int64_t Value::as_int64() const
{
    return is_int64() ? std::get<std::int64_t>(m_data) : 0;
}

double Value::as_double() const
{
    return is_double() ? std::get<double>(m_data) : 0.0;
}

const std::string& Value::as_string() const
{
    return is_string() ? *std::get<std::shared_ptr<const std::string>>(m_data) : empty_string();
}

const Value::Map& Value::as_map() const
{
    return is_map() ? *std::get<std::shared_ptr<Map>>(m_data) : empty_map();
}

const Value& Value::child(std::string_view key) const
{
    if (!is_map())
        return null_value();
    const Map& children = as_map();
    const auto found = children.find(key);
    return found == children.end() ? null_value() : found->second;
}

const Value& Value::null_value()
{
    static const Value null;
    return null;
}

Value::Map& Value::mutable_map()
{
    auto& shared = std::get<std::shared_ptr<Map>>(m_data);
    // Copy-on-write: a map that a snapshot still holds is copied before it changes.
    if (shared.use_count() > 1)
        shared = std::make_shared<Map>(*shared);
    return *shared;
}

bool operator==(const Value& a, const Value& b)
{
    if (a.type() != b.type())
        return false;
    switch (a.type()) {
    case ValueType::null:
        return true;
    case ValueType::boolean:
        return a.as_bool() == b.as_bool();
    case ValueType::int64:
        return a.as_int64() == b.as_int64();
    case ValueType::real:
        return a.as_double() == b.as_double();
    case ValueType::string:
        return a.as_string() == b.as_string();
    case ValueType::map: {
        const auto& x = std::get<std::shared_ptr<Value::Map>>(a.m_data);
        const auto& y = std::get<std::shared_ptr<Value::Map>>(b.m_data);
        return x == y || *x == *y;
    }
    }
    return false;
}

} // namespace vx::db
