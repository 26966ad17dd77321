#include "platform/backend/db_rules.h"

#include <cmath>
#include <cstring>

namespace vx::db {
namespace {

bool is_continuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

// Length of the UTF-8 sequence starting at `text[i]`, 0 when it is malformed, overlong, a
// surrogate or beyond U+10FFFF.
std::size_t utf8_sequence_length(std::string_view text, std::size_t i)
{
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80)
        return 1;
    std::size_t length = 0;
    std::uint32_t code = 0;
    if ((c & 0xE0) == 0xC0) {
        length = 2;
        code = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        length = 3;
        code = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        length = 4;
        code = c & 0x07;
    } else {
        return 0;
    }
    if (i + length > text.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if (!is_continuation(next))
            return 0;
        code = (code << 6) | (next & 0x3F);
    }
    static constexpr std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

bool is_forbidden_key_byte(unsigned char c)
{
    return c < 0x20 || c == 0x7F || c == '/' || c == '.' || c == '#' || c == '$' || c == '[' || c == ']';
}

} // namespace

bool is_valid_utf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        // Runs of plain ASCII (most of a map's file) are passed eight bytes at a time.
        std::uint64_t eight = 0;
        if (i + 8 <= text.size() && (std::memcpy(&eight, text.data() + i, 8), (eight & 0x8080808080808080u) == 0)) {
            i += 8;
            continue;
        }
        const std::size_t length = utf8_sequence_length(text, i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

bool is_valid_segment(std::string_view segment)
{
    if (segment.empty() || segment.size() > max_segment_bytes || !is_valid_utf8(segment))
        return false;
    for (const char c : segment)
        if (is_forbidden_key_byte(static_cast<unsigned char>(c)))
            return false;
    // C1 control characters (U+0080..U+009F) are two bytes: C2 80..C2 9F.
    for (std::size_t i = 0; i + 1 < segment.size(); ++i)
        if (static_cast<unsigned char>(segment[i]) == 0xC2 && static_cast<unsigned char>(segment[i + 1]) <= 0x9F)
            return false;
    return true;
}

bool split_path(std::string_view path, std::vector<std::string>& out)
{
    out.clear();
    if (path.empty())
        return true;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = path.find('/', start);
        const std::string_view segment = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (!is_valid_segment(segment) || out.size() == max_depth) {
            out.clear();
            return false;
        }
        out.emplace_back(segment);
        if (slash == std::string_view::npos)
            return true;
        start = slash + 1;
    }
}

bool is_storable(const Value& value, std::size_t depth)
{
    switch (value.type()) {
    case ValueType::null:
    case ValueType::boolean:
    case ValueType::int64:
        return true;
    case ValueType::real:
        return std::isfinite(value.as_double());
    case ValueType::string:
        return value.as_string().size() <= max_string_bytes && is_valid_utf8(value.as_string());
    case ValueType::map:
        if (depth >= max_depth)
            return false;
        for (const auto& [key, child] : value.as_map())
            if (!is_valid_segment(key) || !is_storable(child, depth + 1))
                return false;
        return true;
    }
    return false;
}

bool paths_overlap(std::string_view a, std::string_view b)
{
    if (a.size() > b.size())
        std::swap(a, b);
    if (a.empty())
        return true;
    return b.substr(0, a.size()) == a && (b.size() == a.size() || b[a.size()] == '/');
}

} // namespace vx::db
