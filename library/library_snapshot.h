#pragma once
// One store's answer ("maps0/data" or "maps1/data") read into checked library nodes. Every
// value comes from other users, so a child that breaks a rule is left out and its siblings
// stand: keys of 3..64 bytes of [A-Za-z0-9_-], info strings of 21..255 bytes, counters below
// 0 read as 0, at most 123,456 nodes.
#include "platform/backend/db_value.h"

#include <cstdint>
#include <string>
#include <vector>

constexpr std::size_t g_library_max_nodes = 123456;

struct C_library_node
{
    std::string key;
    // Empty for a campaign key's counters-only node: always in the writable store (where no
    // user may replace a campaign map's info), and in the read-only store when it had none.
    std::string info;
    bool campaign = false;
    uint64_t counters[5] = {}; // "01_sstq" .. "05_s_tp"
    int64_t rate = 0;          // "06_rate"
};

// store: 0 the read-only store, 1 the writable one. Empty when the answer is not a map.
std::vector<C_library_node> gf_parse_library_store(const vx::db::Value& data, int store);
