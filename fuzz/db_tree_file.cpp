// A tree as JSON text: the store's former file, imported at a start, and anything a crash or a
// user left in it. The loader must never crash, and whatever it accepts must keep the tree's
// rules and come back the same after a save.
#include "platform/backend/db_rules.h"
#include "platform/backend/db_tree_file.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto tree = vx::db::parse_tree_json(text);
    if (!tree)
        return 0;
    if (!vx::db::is_storable(*tree, 0))
        __builtin_trap();
    const auto again = vx::db::parse_tree_json(vx::db::tree_to_json(*tree));
    if (!again || !(*again == *tree))
        __builtin_trap();
    return 0;
}
