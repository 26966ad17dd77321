#pragma once
// The tree as JSON text: the embedded store's former file (imported once) and the trees tests
// start from. Integers are written without a fraction and doubles always with one ("9" and
// "9.0"), so types come back exact; strings may hold U+0000. Null and empty objects stand for
// absent nodes. Reading refuses anything the tree could not hold: arrays, integers beyond 64 bits, keys or
// strings that break the key and size rules, more than the depth limit, repeated keys.
#include "platform/backend/db_value.h"

#include <optional>
#include <string>
#include <string_view>

namespace vx::db {

std::optional<Value> parse_tree_json(std::string_view text, std::string* error = nullptr);
// The same from a file, read as a stream: no bound on its size.
std::optional<Value> read_tree_json_file(const std::string& path, std::string* error = nullptr);
std::string tree_to_json(const Value& value);

} // namespace vx::db
