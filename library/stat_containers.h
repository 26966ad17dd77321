#pragma once
// The persisted keyed containers: ordered sets and maps keyed by strings, each kept in a stat
// container file of its own. Owners change m_data and then call f_save. The counted containers
// keep try counters in the settings store; a file that fails too often is deleted.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>

// A persisted set of strings.
class C_Stat__str_set
{
public:
    C_Stat__str_set(int type, std::string file_name) : m_type(type), m_file_name(std::move(file_name)) {}

    void f_load();
    void f_save();
    void f_load__seen_comments();
    void f_save__seen_comments(const std::string& language_code);

    int32_t m_type;
    uint8_t m_bl_not_loaded = 1;
    uint8_t m_bl_changed = 0;
    std::string m_file_name;
    std::set<std::string> m_data;
};

// A persisted map from string to string.
class C_Stat__str_map_str
{
public:
    C_Stat__str_map_str(int type, std::string file_name) : m_type(type), m_file_name(std::move(file_name)) {}

    void f_load();
    void f_save();

    int32_t m_type;
    uint8_t m_bl_not_loaded = 1;
    uint8_t m_bl_changed = 0;
    std::string m_file_name;
    std::map<std::string, std::string> m_data;
};

// The try counters and the usable flag of a counted container, with the rules that move them.
class C_Stat_counted_file
{
public:
    C_Stat_counted_file(int type, std::string file_name) : m_type(type), m_file_name(std::move(file_name)) {}

    int32_t m_type;
    uint8_t m_bl_not_loaded = 1;
    uint8_t m_bl_file_usable = 1;
    int32_t m_load_tries = 5;
    int32_t m_save_tries = 5;
    std::string m_file_name;

    // Reads both try counters from the settings store, keeping the current values when absent.
    void f_restore_tries();

    // The load and save of the budgeted containers: every 512 entries the clock is compared
    // with the time budget; `fail` is the container's failure action.
    template <typename Data, typename ReadOne, typename Fail>
    void f_budgeted_load(Data& data, ReadOne read_one, Fail fail);
    template <typename Data, typename WriteOne, typename Fail>
    void f_budgeted_save(const Data& data, WriteOne write_one, Fail fail);

protected:
    // A file name to read, or false when the file may not be read in this run.
    bool f_may_use_file();
    void f_count_load_success();
    // A timed-out load or save: false when the failure action must run instead.
    bool f_count_load_timeout();
    bool f_count_save_timeout();
    void f_count_save_success();
    // Empties the file's record: file deleted, both counters 5 and stored, loaded, usable.
    void f_reset_file_record();
};

// A persisted map from string to an unsigned counter, bounded by the time budget and the
// entry limit.
class C_Stat_L_w : public C_Stat_counted_file
{
public:
    using C_Stat_counted_file::C_Stat_counted_file;

    void f_load();
    void f_save();
    // Deletes this container's file and empties it (its own failure action).
    void f_delete_file_and_clear_memory();

    std::map<std::string, uint64_t> m_data;

private:
    void f_failure_action();
};

// The two vote counts of a map's texts: its running count "TL", and "AD", the value of "TL" when
// a text was last added or the map was last cleaned.
struct C_TL_AD
{
    int64_t m_TL = 0;
    int64_t m_AD = 0;
    bool operator==(const C_TL_AD&) const = default;
};

// A persisted map from string to two signed 64-bit values.
class C_str_map_LL_LL : public C_Stat_counted_file
{
public:
    using C_Stat_counted_file::C_Stat_counted_file;

    void f_load();
    void f_save();

    uint8_t m_bl_reset_on_first_download = 1;
    std::map<std::string, C_TL_AD> m_data;
};

// One sample of the times-started counter of one of my uploaded maps, taken at a library read.
// Ordered by key (byte-wise), then value, then time; equal samples are one.
struct C_Stat_str_ull_ull
{
    std::string m_key;
    uint64_t m_value = 0;
    uint64_t m_time_ms = 0; // ms since the epoch

    bool operator<(const C_Stat_str_ull_ull& other) const
    {
        return std::tie(m_key, m_value, m_time_ms) < std::tie(other.m_key, other.m_value, other.m_time_ms);
    }
};

// A counter's value and the time of its sample (ms since the epoch).
struct C_Stat_value_at
{
    uint64_t m_value = 0;
    uint64_t m_time_ms = 0;
};

// The samples of my uploaded maps' counters over 24 hours.
class C_Stat_my_maps_24h_chng_w : public C_Stat_counted_file
{
public:
    C_Stat_my_maps_24h_chng_w() : C_Stat_counted_file(20, "stat/d_pts") {}

    void f_load();
    void f_save();
    void f_delete_file_and_clear_memory(int);
    // Rebuilds the oldest and newest sample per key inside the window, their increases, and the
    // library's badge total.
    void f_filter_oldest_vals();
    // Samples at or before this time (ms since the epoch) are outside the window.
    static int64_t f_window_cutoff_ms();

    uint8_t m_bl_changed = 0;
    std::set<C_Stat_str_ull_ull> m_data;
    // Per key: its oldest and newest sample inside the window.
    std::map<std::string, C_Stat_value_at> m_oldest;
    std::map<std::string, C_Stat_value_at> m_newest;
    std::map<std::string, uint64_t> m_increase;
};
