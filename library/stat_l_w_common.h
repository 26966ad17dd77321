#pragma once
// The local play statistics: the timed game, its bookings into the per-map counter files, the
// library's counters and the totals, and the record of the time played so far ("stat/tpc").
#include <cstdint>
#include <string>

class C_Stat_L_w_common
{
public:
    // A game (not the map editor) started on the map screen: counts the start and times it.
    void f_game_event_started();
    // The timed game was decided (result 1: won by a local human): books it and stops the timing.
    // Does nothing while no game is timed.
    void f_game_event_ended(int result);
    // The timed game was left undecided: books its play time and stops the timing. Does nothing
    // while no game is timed.
    void f_game_event_left();
    // Books a play time: the timed game's (current) or the one recorded in "stat/tpc".
    void f_delete_and_move_last_playing_map_playing_time(bool current);
    // Records the timed game's time played so far in "stat/tpc".
    void f_update_and_save_current_playing_map_playing_time();
    // The failure action of the per-map counter files: all five files deleted and emptied, their
    // try counters 5 (and stored), loaded and usable. The argument is not used.
    void f_delete_file_and_clear_memory__ALL(int);

    uint8_t m_bl_start_up_loading = 1; // the main tick loads the statistics files meanwhile
    std::string m_map_name;            // the timed game's map; empty when none
    uint64_t m_start_ms = 0;           // engine clock at the timed game's start; 0 when none
    uint64_t m_last_save_ms = 0;       // engine clock at the last 10-second save

private:
    void stop_timing();
};

// The kind of a map name: none (no statistics), an own map (local file), a library map's key.
enum class E_map_kind { none, own, server };
E_map_kind gf_map_kind(const std::string& name);

// The 18 totals of all games on this device, kept in "stat/tot" with a CRC-32.
class C_Stat_Total_w
{
public:
    static constexpr int k_count = 18;
    static constexpr int k_play_time_balance = 9;
    static constexpr int k_games_started = 8;

    // 0 loads "stat/tot" (all zeros when it is missing, of another size or fails its CRC),
    // 1 saves it.
    void f_load_save___my_stat(int save);
    void f_clear();
    // Adds with saturation.
    void f_add(int index, int64_t amount);

    int64_t m_totals[k_count] = {};
};

extern C_Stat_L_w_common g__ALW_common;
extern C_Stat_Total_w g__Stat_Total_w;

// The main tick's blocks of the play statistics:
// the 10-second save, every tick while a game (not the editor) runs on the map screen;
void gf_tick_library_play_time_save(bool game_running);
