#pragma once
// The shared map library on the device: both stores of the realtime database read into
// library tables, my votes' outcomes, the counts for the filter dialog, and the caches that keep
// the library browsable offline. Main thread only: the tick polls the reads' futures.
#include "library/library_snapshot.h"
#include "platform/backend/db_future.h"
#include "platform/backend/db_snapshot.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

class C_Stat_S_w;

// The five counters of a library map, by their number.
enum class E_Server_stat_type : int { e_started = 1, e_first_start = 2, e_won = 3, e_lost = 4, e_play_time = 5 };

// One library map.
class C_Stat_S_e
{
public:
    std::string m_info;
    uint64_t m_started_q = 0;
    uint64_t m_starters_q = 0;
    uint64_t m_wins_q = 0;
    uint64_t m_losses_q = 0;
    uint64_t m_play_time = 0;
    std::string m_name;
    std::string m_content_key;
    std::string m_stat_text;
    uint8_t m_players = 0;
    uint8_t m_width = 0;
    uint8_t m_height = 0;
    int m_file_state = 2;    // 0 no file, 1 the file is in "maps_serv/", 2 not checked yet
    int m_my_vote_state = 1; // 1 not voted, 2 ban, 3 keep, 0 hidden
    uint16_t m_area = 0;
    int64_t m_source_nr = 0;
    uint32_t m_my_wins = 0;
    uint32_t m_my_starts = 0;
    uint32_t m_my_play_time = 0;
    uint32_t m_my_last_start = 0;
    uint32_t m_my_time_per_start = 0;
    uint32_t m_my_time_per_win = 0;
    uint64_t m_time_per_win = 0;
    uint64_t m_starts_per_player = 0;
    int64_t m_rate = 0;

    // Parses the info string into the derived fields, counting the map into the owner's server
    // counts and its content key into the key set of `table`; with `add_sample` a map of mine
    // gives a sample of its starts to the 24-hour window.
    void f_fill_after_down_load(C_Stat_S_w& owner, int table, const std::string& key, bool add_sample);
    void f_set_counters(const uint64_t counters[5]);
    void f_recompute_ratios();
};

// 9 area bounds, 18 area buckets, 9 players buckets.
struct C_Stat_counts
{
    int m_bounds[9] = {35, 70, 150, 300, 600, 1200, 2400, 4800, 6400};
    int m_areas[18] = {};
    int m_players[9] = {};

    void f_clear_histograms();
};

// One map of the sorted list: five keys compared first to last as unsigned numbers, then the
// text byte by byte; the library entry, or the end of the table in use for a local file.
struct C_Stat_Sort__ull_ull_ull
{
    uint64_t m_keys[5] = {};
    std::string m_text;
    std::map<std::string, C_Stat_S_e>::iterator m_entry;

    bool operator<(const C_Stat_Sort__ull_ull_ull& other) const;
};

// What the map list shows of its rows: the download pump plans from it. The map list fills it;
// rows count from 1 (0: none selected), pages from 1.
struct C_map_list_rows
{
    bool m_bl_current_server_list = false; // the map list is the current screen with a library list
    int m_row_selected = 0;
    int m_page = 1;
    int m_rows_per_page = 0;
    int m_row_widgets = 50;
};

class C_Stat_S_w
{
public:
    using Table = std::map<std::string, C_Stat_S_e>;
    using Position = Table::iterator;
    static constexpr int64_t k_kept_mark = int64_t(1) << 62;
    static constexpr int64_t k_banned_mark = -(int64_t(1) << 62);

    explicit C_Stat_S_w(int type_id);
    C_Stat_S_w(const C_Stat_S_w&) = delete;
    C_Stat_S_w& operator=(const C_Stat_S_w&) = delete;

    // Starts both store reads when the ask interval has passed, else returns to idle.
    void f_check___request_Server__maps__info_and_stat();
    // Parses one store's finished read into the table being filled; false when there was
    // nothing to parse (pending, failed, or a writable-store answer without a map), which
    // changes nothing.
    bool f_read_recieved__all_maps_Server_stats(int store);
    // Parses a store's answer that has already been checked.
    bool f_parse_store(int store, const std::vector<C_library_node>& nodes);
    void f_after__download();

    // The caches.
    void f_save_Server_stat();
    void f_load_Server_stat();
    void f_save_Local__stat();
    void f_load_Local__stat();
    void f_after_load__Server_then_local_stat();
    void f_load_save___my_votes(int save);

    // Counters, votes and ratings on the server; each does nothing offline.
    void f_inc_on_Server_value_by(const std::string& key, E_Server_stat_type type, int64_t delta);
    void f_inc_on_Server_rating_by(const std::string& key, int64_t value);
    // My vote on the map of m_selected_key: above 0 keep, below 0 ban, 0 hide.
    void f_my_rating__change_on_Server_value_by(int vote);
    // Whether the vote buttons are offered for the map at `position`, or by `key` when the
    // position is the end of the table in use.
    bool f_my_rating__allow_me_to_change_map_rating(const std::string& key, Position position);

    // The list of the map list (state 16: filter and sort into m_sorted; state 17: copy into
    // m_shown or the local names). Both wait while readers hold the list.
    void f_sort_filter_changed();
    void f_fill_iterators_vector();

    // The downloads of library map files.
    // Plans the checks and downloads of the visible page when its rows changed; true when it did.
    bool f_replan_downloads(const C_map_list_rows& rows);
    // Presence checks until `deadline_ms` of the engine clock; true when a state changed.
    bool f_check_files_present(int64_t deadline_ms);
    // Starts the next one-map read when none is pending; false when there was nothing to read.
    bool f_start_next_download();
    // Finishes the one-map read: writes the verified file; true when a file was written.
    bool f_read_recieved__download_and_save_one_asked_Server_map();

    Table& f_table_in_use() { return m_maps[m_table_in_use]; }
    // The walks of the downloads start over on `table`.
    void f_reset_walks(int table);
    void f_repoint_playing_map();
    void f_forget_playing_map();

    int m_type_id;
    uint8_t m_bl_maps_received = 0;
    uint8_t m_bl_read_wanted = 1;
    uint8_t m_bl_download_all = 0;
    int m_state = 1;
    int m_table_in_use = 1;
    int m_table_filling = 0;
    Table m_maps[2];
    std::set<std::string> m_content_keys[2];
    vx::db::Future<vx::db::DataSnapshot> m_read_store0;
    vx::db::Future<vx::db::DataSnapshot> m_read_store1;
    uint8_t m_bl_store0_pending = 0;
    uint8_t m_bl_store0_parsed = 1;
    uint8_t m_bl_store1_parsed = 1;
    uint8_t m_bl_texts_read[2] = {1, 1};
    vx::db::Future<vx::db::DataSnapshot> m_read_one_map;
    uint32_t m_vote_results[5] = {};
    int m_new_maps_q = 0;
    int m_new_maps_shown = -1;
    int m_new_campaign_maps_q = 0;
    int m_new_campaign_maps_shown = -1;
    int m_comments_q = 0;
    int m_comments_shown = -1;
    int m_24h_increase_total = 0;
    int m_24h_increase_shown = -1;
    C_Stat_counts* m_counts_in_use = nullptr;
    C_Stat_counts m_server_counts;
    C_Stat_counts m_local_counts;
    Position m_check_pos;
    Position m_download_all_pos;
    int m_download_all_total = 0;
    int m_download_all_total_shown = -1;
    int m_downloaded_q = 0;
    int m_downloaded_q_shown = -1;
    Position m_playing_map;
    std::string m_playing_map_key; // the played map while a library read swaps the tables
    uint8_t m_bl_playing_library_map = 0;
    std::string m_selected_key;
    int m_readers_q = 0;
    uint8_t m_bl_rebuilding = 0;
    std::set<C_Stat_Sort__ull_ull_ull> m_sorted;
    std::vector<Position> m_shown;
    int m_stat_new = 0;      // statistics list: increases within the window instead of totals
    int m_stat_by_times = 0; // statistics list: largest value first instead of by name
    std::vector<Position> m_to_check;
    std::vector<Position> m_to_download;
    int m_planned_row = -1;
    int m_planned_page = -1;
    int m_planned_rows_per_page = -1;

private:
    void f_count_vote_outcome(const std::string& key, const C_Stat_S_e& old_entry, int64_t new_rate);
    void f_store_campaign_node(const C_library_node& node, bool found, C_Stat_S_e entry);
    void f_prune_after_writable_store();
};

extern C_Stat_S_w g__ASW;

// Minutes since the epoch by the system clock.
int64_t gf_epoch_minutes();
