#pragma once
// Trees shared by the database benchmarks.
#include "platform/backend/db_value.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// "maps1/data" with `maps` map nodes shaped as the library writes them.
inline vx::db::Value library_tree(int maps)
{
    using vx::db::Value;
    Value::Map data;
    for (int i = 0; i < maps; ++i) {
        char key[24];
        std::snprintf(key, sizeof key, "-N%018d", i);
        char info[40];
        std::snprintf(info, sizeof info, "q2 w20 h15 u%08x f001", static_cast<unsigned>(i) * 2654435761u);
        data.emplace(key, Value(Value::Map{{"00_info", Value(info)},
                                           {"01_sstq", Value(i)},
                                           {"02_swin", Value(i / 2)},
                                           {"03_slst", Value(i / 3)},
                                           {"04_stim", Value(i * 7)},
                                           {"05_s_tp", Value(i % 5)},
                                           {"06_rate", Value(std::int64_t{i} << 20)}}));
    }
    return Value(Value::Map{{"maps1", Value(Value::Map{{"data", Value(std::move(data))}})}});
}

// The shared library as the store keeps it: "maps1/data" as above and each map's file (about
// 2 KB of base64) under "maps1/serv_stor".
inline vx::db::Value library_store_tree(int maps)
{
    using vx::db::Value;
    Value tree = library_tree(maps);
    for (int i = 0; i < maps; ++i) {
        char key[24];
        std::snprintf(key, sizeof key, "-N%018d", i);
        tree.assign(std::vector<std::string>{"maps1", "serv_stor", key},
                    Value(std::string(2000, static_cast<char>('A' + i % 26))));
    }
    return tree;
}
