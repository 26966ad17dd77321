// A store's answer comes from other users: whatever tree it holds, the parse gives only nodes
// that keep the rules, and parsing their info strings reads nothing outside them. The input is
// the tree as JSON text.
#include "library/library_snapshot.h"
#include "library/map_info.h"
#include "platform/backend/db_tree_file.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto tree = vx::db::parse_tree_json(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!tree)
        return 0;
    for (int store = 0; store < 2; ++store)
        for (const C_library_node& node : gf_parse_library_store(*tree, store)) {
            if (!gf_is_library_key(node.key) || (node.info.empty() && !node.campaign))
                __builtin_trap();
            if (!node.info.empty() && (node.info.size() < g_library_info_min || node.info.size() > g_library_info_max))
                __builtin_trap();
            const C_map_info info = gf_parse_map_info(node.info);
            if (info.players > 8 || (!info.content_key.empty() && !gf_is_map_content_key(info.content_key)))
                __builtin_trap();
        }
    return 0;
}
