#pragma once
// The key and size rules of the database tree, shared by every backend so that they refuse the
// same writes. A write that breaks a rule is refused whole and changes nothing.
#include "platform/backend/db_value.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vx::db {

constexpr std::size_t max_segment_bytes = 256;
constexpr std::size_t max_depth = 32;
constexpr std::size_t max_string_bytes = 1024 * 1024;

// The one path under ".info" that clients may read and listen to.
constexpr std::string_view connected_path = ".info/connected";

bool is_valid_utf8(std::string_view text);

// A key: 1 to 256 bytes of UTF-8 without control characters or any of "/ . # $ [ ]".
bool is_valid_segment(std::string_view segment);

// Splits "a/b/c" into its keys, checking each and the depth; "" is the root. False (and `out`
// cleared) for a path that breaks a rule. ".info/connected" is not a storable path.
bool split_path(std::string_view path, std::vector<std::string>& out);

// Whether `value`, stored `depth` keys below the root, keeps the rules: finite doubles, strings
// of valid UTF-8 up to the size limit, valid keys, no key deeper than the depth limit.
bool is_storable(const Value& value, std::size_t depth);

// Whether one of two paths lies inside the other (or they are equal); "" contains every path.
bool paths_overlap(std::string_view a, std::string_view b);

} // namespace vx::db
