#pragma once
// Trees shared by the database benchmarks.
#include "platform/backend/db_value.h"

#include <cstdint>
#include <cstdio>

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
