// The library's caches: "stat/s_srv" (the table in use), "stat/s_loc" (my values and the rating
// per library map) and "stat/l_v" (my vote results). Images are sized by their entries, so a
// long key or info string never writes past the buffer.
#include "library/le_bytes.h"
#include "library/map_info.h"
#include "library/stat_container_file.h"
#include "library/stat_instances.h"
#include "library/stat_s_w.h"

namespace {

constexpr const char* k_server_cache = "stat/s_srv";
constexpr const char* k_local_cache = "stat/s_loc";
constexpr const char* k_votes_file = "stat/l_v";
constexpr int k_server_kind = 1;
constexpr int k_local_kind = 2;
// Five 8-byte counters.
constexpr std::size_t k_counter_bytes = 40;
// An 8-byte rate and four 4-byte values: 8 + 4 * 4 = 24.
constexpr std::size_t k_local_value_bytes = 24;

bool fits_cache(const std::string& key, const C_Stat_S_e& entry)
{
    // An entry that does not fit is left out whole by both saves, never cut. The info counts for
    // the local cache too, although that cache does not write it.
    return !key.empty() && key.size() <= 255 && !entry.m_info.empty() && entry.m_info.size() <= 255;
}

void set_vote_states(C_Stat_S_w::Table& table, const C_Stat__str_set& set, int state)
{
    for (const std::string& key : set.m_data) {
        const auto found = table.find(key);
        if (found != table.end())
            found->second.m_my_vote_state = state;
    }
}

// Reads one "stat/s_srv" entry into `table`; false when the reading ends here.
bool read_server_entry(CStat_reader& reader, C_Stat_S_w::Table& table)
{
    std::string key;
    std::string info;
    if (!reader.f_read_string(key) || !reader.f_read_string(info))
        return false;
    // A rejected entry does not end the reading: its counters are passed over, so the reader
    // stands at the next key. Only a missing tail gives false.
    if (!gf_is_library_key(key) || info.size() < g_library_info_min)
        return reader.f_skip(k_counter_bytes);
    uint64_t counters[5];
    for (uint64_t& counter : counters)
        if (!reader.f_read_u64(counter))
            return false;
    C_Stat_S_e entry;
    entry.m_info = std::move(info);
    entry.f_set_counters(counters);
    // When a key comes twice, the later entry replaces the earlier one.
    table[key] = std::move(entry);
    return true;
}

// Adds my values to entries the table already holds and creates none, so the server cache has to
// be loaded first.
bool read_local_entry(CStat_reader& reader, C_Stat_S_w::Table& table)
{
    std::string key;
    if (!reader.f_read_string(key))
        return false;
    if (key.empty())
        return reader.f_skip(k_local_value_bytes);
    int64_t rate = 0;
    uint32_t mine[4];
    if (!reader.f_read_i64(rate))
        return false;
    for (uint32_t& value : mine)
        if (!reader.f_read_u32(value))
            return false;
    // The lookup comes after all values were read, so an unknown key still leaves the reader at
    // the next entry.
    const auto found = table.find(key);
    if (found == table.end())
        return true;
    C_Stat_S_e& entry = found->second;
    entry.m_rate = rate;
    entry.m_my_wins = mine[0];
    entry.m_my_starts = mine[1];
    entry.m_my_play_time = mine[2];
    entry.m_my_last_start = mine[3];
    return true;
}

} // namespace

void C_Stat_S_w::f_save_Server_stat()
{
    const Table& table = f_table_in_use();
    CStat_image image(m_type_id, static_cast<int32_t>(table.size()), k_server_kind);
    for (const auto& [key, entry] : table) {
        // Besides entries that do not fit, those without players or with area 0 are not cached, so
        // they are gone after the next load.
        if (!fits_cache(key, entry) || entry.m_players == 0 || entry.m_area == 0)
            continue;
        image.f_add_string(key);
        image.f_add_string(entry.m_info);
        // read_server_entry hands the counters to f_set_counters in this same order; changing one
        // side alone would mix up the values of saved caches.
        for (uint64_t counter : {entry.m_started_q, entry.m_starters_q, entry.m_wins_q, entry.m_losses_q, entry.m_play_time})
            image.f_add_u64(counter);
    }
    gf_stat_write_file(k_server_cache, image.f_bytes());
}

void C_Stat_S_w::f_load_Server_stat()
{
    // Cleared before the reading, so an absent or refused cache leaves an empty table and not the
    // earlier maps.
    m_maps[0].clear();
    m_content_keys[0].clear();
    m_server_counts.f_clear_histograms();
    const std::string bytes = gf_stat_read_file(k_server_cache);
    CStat_reader reader(bytes);
    // The loop goes by the bytes left and ends at the first entry that is cut short; the entries
    // read before it stay.
    if (reader.f_header_ok(m_type_id, k_server_kind))
        while (reader.f_remaining() >= 3 && read_server_entry(reader, m_maps[0])) {
        }
    // The later calls win: a key in both the banned and the hided set ends with state 0. The three
    // sets must be loaded by now, which the start-up does before its library steps.
    set_vote_states(m_maps[0], g__valued_maps_set__banned__, 2);
    set_vote_states(m_maps[0], g__valued_maps_set__unbanned, 3);
    set_vote_states(m_maps[0], g__valued_maps_set__hided___, 0);
}

void C_Stat_S_w::f_save_Local__stat()
{
    const Table& table = f_table_in_use();
    CStat_image image(m_type_id, static_cast<int32_t>(table.size()), k_local_kind);
    for (const auto& [key, entry] : table) {
        if (!fits_cache(key, entry))
            continue;
        image.f_add_string(key);
        image.f_add_i64(entry.m_rate);
        // Same order as mine[0] to mine[3] in read_local_entry.
        for (uint32_t value : {entry.m_my_wins, entry.m_my_starts, entry.m_my_play_time, entry.m_my_last_start})
            image.f_add_u32(value);
    }
    gf_stat_write_file(k_local_cache, image.f_bytes());
}

void C_Stat_S_w::f_load_Local__stat()
{
    const std::string bytes = gf_stat_read_file(k_local_cache);
    CStat_reader reader(bytes);
    // My values go into table 0, the one f_load_Server_stat fills, whichever table is in use.
    if (bytes.size() > 9 && reader.f_header_ok(m_type_id, k_local_kind))
        while (reader.f_remaining() > 2 && read_local_entry(reader, m_maps[0])) {
        }
}

void C_Stat_S_w::f_after_load__Server_then_local_stat()
{
    // Runs once both caches are in, as each entry is completed from its loaded values; only then
    // is table 0 taken into use and its walks reset.
    for (auto& [key, entry] : m_maps[0])
        entry.f_fill_after_down_load(*this, 0, key, false);
    m_table_in_use = 0;
    f_reset_walks(0);
}

void C_Stat_S_w::f_load_save___my_votes(int save)
{
    // Any value but 0 saves; 0 loads.
    if (save != 0) {
        std::string bytes;
        for (uint32_t value : m_vote_results)
            gf_le_append(bytes, value, 4);
        gf_stat_write_file(k_votes_file, bytes);
        return;
    }
    const std::string bytes = gf_stat_read_file(k_votes_file);
    // Five 4-byte values make 20 bytes; with another size the results in memory stay as they are.
    if (bytes.size() != 20)
        return;
    C_le_reader reader(bytes, 0);
    for (uint32_t& value : m_vote_results)
        reader.f_read_u32(value);
}
