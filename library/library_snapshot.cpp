/*
 * Checks a store's answer child by child: read_node fills a fresh node for each, and only accepted
 * nodes are moved into the result, in the map's order.
 */
#include "library/library_snapshot.h"

#include "library/map_info.h"

#include <algorithm>

namespace {

constexpr const char* k_counter_names[5] = {"01_sstq", "02_ssft", "03_s_wq", "04_s_lq", "05_s_tp"};

bool read_node(const std::string& key, const vx::db::Value& node, int store, C_library_node& out)
{
    if (!node.is_map() || !gf_is_library_key(key))
        return false;
    out.key = key;
    out.campaign = gf_is_campaign_key(key);
    const vx::db::Value& info = node.child("00_info");
    const bool info_ok = info.is_string() && info.as_string().size() >= g_library_info_min &&
                         info.as_string().size() <= g_library_info_max;
    // In store 1 a campaign key's info is dropped even when it is well formed; the counters still
    // count.
    if (info_ok && !(out.campaign && store == 1))
        out.info = info.as_string();
    // An ordinary map is useless without valid info, while a campaign node goes on with its
    // counters alone.
    if (!out.campaign && out.info.empty())
        return false;
    for (int i = 0; i < 5; ++i) {
        const vx::db::Value& counter = node.child(k_counter_names[i]);
        // A missing or non-integer counter reads as 0 and does not reject the node.
        out.counters[i] = counter.is_int64() ? static_cast<uint64_t>(std::max<int64_t>(counter.as_int64(), 0)) : 0;
    }
    const vx::db::Value& rate = node.child("06_rate");
    out.rate = rate.is_int64() ? rate.as_int64() : 0;
    return true;
}

} // namespace

std::vector<C_library_node> gf_parse_library_store(const vx::db::Value& data, int store)
{
    std::vector<C_library_node> nodes;
    if (!data.is_map())
        return nodes;
    for (const auto& [key, node] : data.as_map()) {
        // The limit counts accepted nodes, so rejected children use up none of it.
        if (nodes.size() >= g_library_max_nodes)
            break;
        C_library_node checked;
        if (read_node(key, node, store, checked))
            nodes.push_back(std::move(checked));
    }
    return nodes;
}
