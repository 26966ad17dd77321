#pragma once
// The local play statistics: the timed game and the booking of finished games.
#include <cstdint>
#include <string>

class C_Stat_L_w_common
{
public:
    // The failure action of the per-map counter files: all five files deleted and emptied, their
    // try counters 5 (and stored), loaded and usable. The argument is not used.
    void f_delete_file_and_clear_memory__ALL(int);

    // Books the timed game as finished (result 1: won by a local human) and stops the timing.
    // Does nothing while no game is timed.
    void f_game_event_ended(int result);

    uint8_t m_bl_start_up_loading = 1; // the main tick loads the statistics files meanwhile
    std::string m_map_name; // the timed game's map; empty when none
    int64_t m_start_ms = 0;  // when the timed game started; 0 when none
    int m_games_ended = 0;
    int m_games_won = 0;
};

extern C_Stat_L_w_common g__ALW_common;
