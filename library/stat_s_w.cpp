/*
 * Reads the shared map library from two database stores into a pair of tables and tracks what
 * became of my votes. f_check___request_Server__maps__info_and_stat starts both reads; each
 * finished one goes through f_read_recieved__all_maps_Server_stats to f_parse_store, which fills
 * table 1 while table 0 stays in use. Store 0 has to come first, because store 1's answer
 * completes the table, triggers the pruning and puts table 1 in use. The played map, the walks and
 * the shown list hold positions into one table, so they are reset or looked up again when the
 * tables change roles.
 */
#include "library/stat_s_w.h"

#include "common/app_globals.h"
#include "core/library_hooks.h"
#include "library/get_settings_from_server.h"
#include "library/map_downloads.h"
#include "library/map_info.h"
#include "library/map_texts.h"
#include "library/stat_instances.h"
#include "online/nmpe2.h"
#include "platform/engine/clock.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/settings_store.h"

#include <limits>

C_Stat_S_w g__ASW(33);

namespace {
// The core's game files reach the catalogue through its library hooks.
const bool k_hooked_into_core = [] {
    CLibrary_hooks& h = g_library_hooks;
    h.m_downloaded_map_path = [](const std::string& name) {
        C_Stat_S_w::Table& table = g__ASW.f_table_in_use();
        const auto entry = table.find(name);
        return entry == table.end() ? std::string() : gf_downloaded_map_path(entry->second.m_content_key);
    };
    h.m_forget_playing_map = [] {
        g__ASW.f_forget_playing_map();
        g__ASW.m_bl_playing_library_map = 0;
    };
    h.m_playing_map_loaded = [](const std::string& name) {
        // An unknown name leaves the position at the table's end with the flag set, so readers
        // have to test both.
        g__ASW.m_playing_map = g__ASW.f_table_in_use().find(name);
        g__ASW.m_bl_playing_library_map = 1;
    };
    return true;
}();
} // namespace

namespace {

// Holds the epoch minute of the last accepted library read; f_after__download writes it.
constexpr const char* k_last_ask_key = "lass_stat_ask";

uint64_t ratio(uint64_t dividend, uint64_t divisor)
{
    // Without a divisor the dividend stands: 120 units of play and no win give 120 per win.
    return divisor == 0 ? dividend : dividend / divisor;
}

// Removes from `set` every key that is not in `table`; saves the set when it changed.
void prune_set(C_Stat__str_set& set, const C_Stat_S_w::Table& table)
{
    bool changed = false;
    for (auto it = set.m_data.begin(); it != set.m_data.end();)
        if (table.count(*it) == 0) {
            it = set.m_data.erase(it);
            changed = true;
        } else {
            ++it;
        }
    if (changed)
        set.f_save();
}

uint64_t vote_results_sum(const uint32_t results[5])
{
    uint64_t sum = 0;
    for (int i = 0; i < 5; ++i)
        sum += results[i];
    return sum;
}

} // namespace

int64_t gf_epoch_minutes()
{
    return vx::epoch_ms() / 60000;
}

// ---- C_Stat_S_e ----

void C_Stat_S_e::f_set_counters(const uint64_t counters[5])
{
    // The ratios are stale after this until f_recompute_ratios runs.
    m_started_q = counters[0];
    m_starters_q = counters[1];
    m_wins_q = counters[2];
    m_losses_q = counters[3];
    m_play_time = counters[4];
}

void C_Stat_S_e::f_recompute_ratios()
{
    m_my_time_per_start = static_cast<uint32_t>(ratio(m_my_play_time, m_my_starts));
    m_my_time_per_win = static_cast<uint32_t>(ratio(m_my_play_time, m_my_wins));
    m_time_per_win = ratio(m_play_time, m_wins_q);
    m_starts_per_player = ratio(m_started_q, m_starters_q);
}

void C_Stat_S_e::f_fill_after_down_load(C_Stat_S_w& owner, int table, const std::string& key, bool add_sample)
{
    // The entry may be a copy of the earlier one; clearing the derived fields keeps old values
    // from surviving an info string that does not parse.
    m_players = m_width = m_height = 0;
    m_area = 0;
    m_source_nr = 0;
    m_name.clear();
    m_content_key.clear();
    const C_map_info info = gf_parse_map_info(m_info);
    if (info.parsed) {
        m_players = info.players;
        // The histogram has 9 buckets, for 0 to 8 players; maps for more are left out of it.
        if (m_players <= 8)
            ++owner.m_server_counts.m_players[m_players];
        m_width = info.width;
        m_height = info.height;
        // Both sides are at most 255, so the product, at most 65025, fits 16 bits.
        m_area = static_cast<uint16_t>(m_width * m_height);
        const int bucket = gf_area_bucket(m_area);
        if (bucket >= 0)
            ++owner.m_server_counts.m_areas[bucket];
        m_content_key = info.content_key;
        if (!m_content_key.empty())
            owner.m_content_keys[table].insert(m_content_key);
        m_source_nr = info.source_nr;
        // A negative source number skips the name table; then, or when that table has no name, the
        // map's own name is used.
        const std::string best = m_source_nr < 0 ? std::string() : g__ATW.f_best_name(key);
        m_name = best.empty() ? gf_map_own_name(info) : best;
    }
    // The sample takes m_started_q as it stands, so f_parse_store sets the counters before it
    // calls this.
    if (add_sample && g__Server_my_sent_maps__Server_name.m_data.count(key) != 0) {
        g__24h_of_my_maps_a.m_data.insert({key, m_started_q, static_cast<uint64_t>(vx::epoch_ms())});
        g__24h_of_my_maps_a.m_bl_changed = 1;
    }
    f_recompute_ratios();
}

void C_Stat_counts::f_clear_histograms()
{
    for (int& n : m_areas)
        n = 0;
    for (int& n : m_players)
        n = 0;
}

// ---- C_Stat_S_w ----

C_Stat_S_w::C_Stat_S_w(int type_id) : m_type_id(type_id)
{
    // No walk and no played map yet: each stands at the end of the table in use.
    m_check_pos = m_download_all_pos = m_playing_map = f_table_in_use().end();
}

void C_Stat_S_w::f_reset_walks(int table)
{
    m_check_pos = m_download_all_pos = m_maps[table].begin();
    m_download_all_total = static_cast<int>(m_maps[table].size());
    m_download_all_total_shown = -1;
    m_downloaded_q = 0;
    m_downloaded_q_shown = -1;
    // The shown list and the plans hold positions into the table that was in use.
    m_sorted.clear();
    m_shown.clear();
    m_to_check.clear();
    m_to_download.clear();
    m_planned_row = m_planned_page = m_planned_rows_per_page = -1;
}

void C_Stat_S_w::f_check___request_Server__maps__info_and_stat()
{
    if (m_state != 0)
        return;
    const int64_t last = vx::settings_get_integer(k_last_ask_key, 0);
    // Rounded down to whole minutes: 90 seconds give 1, and less than 60 give 0, which makes no
    // call wait.
    const int64_t interval_minutes = g__gsfs.timeout__to_ask_Server_all_maps_Statistics_secs__for_guest / 60;
    vx::db::Database* database = g_p_nmpe_2 != nullptr ? g_p_nmpe_2->m_database : nullptr;
    if (gf_epoch_minutes() - last < interval_minutes || database == nullptr) {
        m_state = 0;
        m_bl_read_wanted = 0;
        m_bl_texts_read[0] = m_bl_texts_read[1] = 1;
        // The map texts are not read either: the cached ones stand until the next read.
        g__ATW.m_request[0] = g__ATW.m_request[1] = 0;
        return;
    }
    m_read_store0.release();
    m_read_store0 = database->get_reference("maps0/data").get_value();
    m_bl_store0_pending = 1;
    m_read_store1.release();
    m_read_store1 = database->get_reference("maps1/data").get_value();
    m_bl_store0_parsed = m_bl_store1_parsed = 0;
    m_bl_texts_read[0] = m_bl_texts_read[1] = 0;
    m_state = 13;
}

bool C_Stat_S_w::f_read_recieved__all_maps_Server_stats(int store)
{
    vx::db::Future<vx::db::DataSnapshot>& read = store == 0 ? m_read_store0 : m_read_store1;
    if (read.status() != vx::db::FutureStatus::complete || read.error() != vx::db::Error::none)
        return false;
    const vx::db::DataSnapshot snapshot = read.result();
    if (!snapshot.is_valid())
        return false;
    // A valid snapshot uses up the read: it is released below even when f_parse_store refuses the
    // answer.
    const bool parsed = f_parse_store(store, gf_parse_library_store(snapshot.value(), store));
    read.release();
    return parsed;
}

void C_Stat_S_w::f_count_vote_outcome(const std::string& key, const C_Stat_S_e& old_entry, int64_t new_rate)
{
    constexpr uint32_t cap = std::numeric_limits<uint32_t>::max() - 1;
    auto count = [&](int i) {
        if (i == 4 || m_vote_results[i] < cap)
            ++m_vote_results[i];
    };
    const int vote = old_entry.m_my_vote_state;
    if (new_rate >= k_kept_mark && old_entry.m_rate < k_kept_mark) {
        if (vote == 2)
            count(2);
        else if (vote == 3)
            count(1);
    }
    if (new_rate <= k_banned_mark && old_entry.m_rate > k_banned_mark) {
        if (g__Server_my_sent_maps__Server_name.m_data.count(key) != 0)
            count(4);
        if (vote == 2 || vote == 0)
            count(0);
        else if (vote == 3)
            count(3);
    }
}

void C_Stat_S_w::f_store_campaign_node(const C_library_node& node, bool found, C_Stat_S_e entry)
{
    if (node.info.empty()) {
        // Counters of a campaign map, kept in the writable store: they go to the entry its
        // info made, and make none.
        auto stored = m_maps[m_table_filling].find(node.key);
        if (stored != m_maps[m_table_filling].end()) {
            stored->second.f_set_counters(node.counters);
            stored->second.f_recompute_ratios();
        }
        return;
    }
    if (found)
        f_count_vote_outcome(node.key, entry, k_kept_mark);
    // A campaign map stands as kept. Its counters remain those of the earlier entry until the
    // writable store's node brings new ones.
    entry.m_rate = k_kept_mark;
    entry.m_info = node.info;
    entry.f_fill_after_down_load(*this, m_table_filling, node.key, true);
    // Table 0 is the one in use during a parse, so a key missing there is new; a map without a
    // players count is not counted.
    if (m_maps[0].count(node.key) == 0 && entry.m_players != 0)
        ++m_new_campaign_maps_q;
    m_maps[m_table_filling][node.key] = std::move(entry);
}

bool C_Stat_S_w::f_parse_store(int store, const std::vector<C_library_node>& nodes)
{
    bool any_map = false;
    for (const C_library_node& node : nodes)
        any_map = any_map || !node.info.empty();
    // A writable store without a single map is no answer: taking it would drop every map.
    if (store == 1 && !any_map) {
        m_bl_maps_received = 0;
        return false;
    }

    // The played map's position must follow it into whichever table ends up in use; its key is
    // kept while a table in between lacks it.
    if (m_playing_map != f_table_in_use().end())
        m_playing_map_key = m_playing_map->first;
    m_table_in_use = 0;
    m_table_filling = 1;
    m_server_counts.f_clear_histograms();
    const uint64_t votes_before = vote_results_sum(m_vote_results);
    Table& in_use = m_maps[m_table_in_use];
    int stored = 0;
    for (const C_library_node& node : nodes) {
        const auto old = in_use.find(node.key);
        const bool found = old != in_use.end();
        // Starting from the earlier entry carries over what the nodes do not bring, such as my
        // vote, my own counters and the file state.
        C_Stat_S_e entry = found ? old->second : C_Stat_S_e();
        if (node.campaign) {
            f_store_campaign_node(node, found, std::move(entry));
            stored += node.info.empty() ? 0 : 1;
            continue;
        }
        // Runs before entry.m_rate is overwritten, because the outcome comes from comparing the
        // old rate with the new.
        if (found)
            f_count_vote_outcome(node.key, entry, node.rate);
        else
            ++m_new_maps_q;
        entry.m_info = node.info;
        entry.f_set_counters(node.counters);
        entry.m_rate = node.rate;
        entry.f_fill_after_down_load(*this, m_table_filling, node.key, true);
        m_maps[m_table_filling][node.key] = std::move(entry);
        ++stored;
    }
    if (vote_results_sum(m_vote_results) != votes_before)
        f_load_save___my_votes(1);
    if (store == 0) {
        f_reset_walks(m_table_in_use);
        f_repoint_playing_map();
        m_bl_store0_parsed = 1;
        return true;
    }
    // Both calls compare with the table being filled, so they run after all nodes are stored and
    // before the tables change roles.
    f_after__download();
    f_prune_after_writable_store();
    m_bl_store1_parsed = 1;
    m_bl_maps_received = stored > 0 ? 1 : 0;
    if (stored > 0) {
        m_table_in_use = 1;
        m_table_filling = 0;
        f_reset_walks(1);
    }
    f_repoint_playing_map();
    return true;
}

void C_Stat_S_w::f_repoint_playing_map()
{
    Table& table = f_table_in_use();
    // Looked up by key, because a position of one table means nothing in the other; a key not
    // found gives the end.
    m_playing_map = m_playing_map_key.empty() ? table.end() : table.find(m_playing_map_key);
}

void C_Stat_S_w::f_forget_playing_map()
{
    m_playing_map = f_table_in_use().end();
    // Otherwise f_repoint_playing_map would bring the map back at the next parse.
    m_playing_map_key.clear();
}

void C_Stat_S_w::f_prune_after_writable_store()
{
    // Needs the nodes of both stores: run after store 0 alone, it would drop the keys of maps that
    // only store 1 lists.
    const Table& filling = m_maps[m_table_filling];
    prune_set(g__valued_maps_set__banned__, filling);
    prune_set(g__valued_maps_set__unbanned, filling);
    prune_set(g__valued_maps_set__hided___, filling);
    // A map that left the library loses its file, unless a map still in it has the same content.
    for (const auto& [key, entry] : m_maps[m_table_in_use])
        if (entry.m_source_nr >= 0 && !entry.m_content_key.empty() && filling.count(key) == 0 &&
            m_content_keys[m_table_filling].count(entry.m_content_key) == 0)
            vx::remove_file_async(g_s_WritablePath + "maps_serv/" + entry.m_content_key, [](bool) {});
}

void C_Stat_S_w::f_after__download()
{
    const Table& filling = m_maps[m_table_filling];
    prune_set(g__Server_my_sent_maps__Server_name, filling);
    prune_set(g__Server_maps_started, filling);
    // Stored only once the writable store's answer was accepted, so after a failed read the next
    // check asks again.
    vx::settings_set_integer(k_last_ask_key, static_cast<int>(gf_epoch_minutes()));
    g__24h_of_my_maps_a.f_filter_oldest_vals();
    if (g__24h_of_my_maps_a.m_bl_changed) {
        g__24h_of_my_maps_a.f_save();
        g__24h_of_my_maps_a.m_bl_changed = 0;
    }
}
