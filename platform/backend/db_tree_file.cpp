#include "platform/backend/db_tree_file.h"

#include "platform/backend/db_rules.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <vector>

namespace vx::db {
namespace {

// Builds the tree straight from the parser's events, refusing on the first thing that breaks a
// rule, so a hostile file never nests deeper than the tree may.
class TreeBuilder : public nlohmann::json_sax<nlohmann::json> {
public:
    bool null() override { return put(Value()); }
    bool boolean(bool v) override { return put(Value(v)); }
    bool number_integer(number_integer_t v) override { return put(Value(static_cast<std::int64_t>(v))); }
    bool number_unsigned(number_unsigned_t v) override
    {
        if (v > static_cast<number_unsigned_t>(INT64_MAX))
            return refuse("integer beyond 64 bits");
        return put(Value(static_cast<std::int64_t>(v)));
    }
    bool number_float(number_float_t v, const string_t& text) override
    {
        // An integer too large for the parser's types arrives here; it is not a double.
        if (text.find_first_of(".eE") == string_t::npos)
            return refuse("integer beyond 64 bits");
        if (!std::isfinite(v))
            return refuse("number out of range");
        return put(Value(static_cast<double>(v)));
    }
    bool string(string_t& v) override
    {
        if (v.size() > max_string_bytes || !is_valid_utf8(v))
            return refuse("string too long or not UTF-8");
        return put(Value(std::move(v)));
    }
    bool binary(binary_t&) override { return refuse("binary value"); }
    bool start_object(std::size_t) override
    {
        // The keys of an object opened inside k others sit k + 1 keys deep.
        if (m_open.size() >= max_depth)
            return refuse("nested too deep");
        if (!m_open.empty() && !m_open.back().has_key)
            return refuse("object without a key");
        m_open.push_back({});
        return true;
    }
    bool key(string_t& v) override
    {
        if (!is_valid_segment(v))
            return refuse("invalid key");
        if (m_open.back().children.count(v) != 0)
            return refuse("repeated key");
        m_open.back().key = std::move(v);
        m_open.back().has_key = true;
        return true;
    }
    bool end_object() override
    {
        Value done(std::move(m_open.back().children));
        m_open.pop_back();
        return put(std::move(done));
    }
    bool start_array(std::size_t) override { return refuse("array"); }
    bool end_array() override { return refuse("array"); }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override
    {
        return refuse("not JSON (at byte " + std::to_string(position) + ")");
    }

    std::optional<Value> take(std::string* error)
    {
        if (!m_error.empty() || !m_done) {
            if (error != nullptr)
                *error = m_error.empty() ? std::string("not a JSON object") : m_error;
            return std::nullopt;
        }
        return std::move(m_result);
    }

private:
    struct Open {
        Value::Map children;
        std::string key;
        bool has_key = false;
    };

    bool put(Value v)
    {
        if (m_open.empty()) {
            // The whole text must be one object (or null: an empty tree).
            if (!v.is_map() && !v.is_null())
                return refuse("the top level is not an object");
            m_result = std::move(v);
            m_done = true;
            return true;
        }
        Open& parent = m_open.back();
        if (!parent.has_key)
            return refuse("value without a key");
        parent.has_key = false;
        parent.children.emplace(std::move(parent.key), std::move(v));
        return true;
    }

    bool refuse(std::string why)
    {
        if (m_error.empty())
            m_error = std::move(why);
        return false;
    }

    std::vector<Open> m_open;
    Value m_result;
    std::string m_error;
    bool m_done = false;
};

void append_string(std::string& out, const std::string& text)
{
    out += '"';
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20 || c == 0x7F) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                out += escaped;
            } else {
                out += ch;
            }
        }
    }
    out += '"';
}

void append_double(std::string& out, double v)
{
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
    const std::string_view text(digits, static_cast<std::size_t>(end - digits));
    out += text;
    if (text.find_first_of(".e") == std::string_view::npos)
        out += ".0";
}

void append_value(std::string& out, const Value& value)
{
    switch (value.type()) {
    case ValueType::null:
        out += "null";
        break;
    case ValueType::boolean:
        out += value.as_bool() ? "true" : "false";
        break;
    case ValueType::int64:
        out += std::to_string(value.as_int64());
        break;
    case ValueType::real:
        append_double(out, value.as_double());
        break;
    case ValueType::string:
        append_string(out, value.as_string());
        break;
    case ValueType::map: {
        out += '{';
        bool first = true;
        for (const auto& [key, child] : value.as_map()) {
            if (!first)
                out += ',';
            first = false;
            append_string(out, key);
            out += ':';
            append_value(out, child);
        }
        out += '}';
        break;
    }
    }
}

} // namespace

std::optional<Value> parse_tree_json(std::string_view text, std::string* error)
{
    TreeBuilder builder;
    nlohmann::json::sax_parse(text.begin(), text.end(), &builder, nlohmann::json::input_format_t::json, true);
    return builder.take(error);
}

std::optional<Value> read_tree_json_file(const std::string& path, std::string* error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error != nullptr)
            *error = "cannot be opened";
        return std::nullopt;
    }
    TreeBuilder builder;
    nlohmann::json::sax_parse(in, &builder, nlohmann::json::input_format_t::json, true);
    if (in.bad()) {
        if (error != nullptr)
            *error = "read error";
        return std::nullopt;
    }
    return builder.take(error);
}

std::string tree_to_json(const Value& value)
{
    if (!value.is_map())
        return "{}";
    std::string out;
    append_value(out, value);
    return out;
}

} // namespace vx::db
