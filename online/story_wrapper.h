#pragma once
// The online message layer. Only the fields the game core uses so far.
#include <cstdint>
#include <map>

class C_story_wrapper
{
public:
    // The turn of another device being replayed here: turn number and player; zero when none.
    struct CRemote_turn
    {
        int m_turn = 0;
        int m_player = 0;
    };

    // Province id -> money, taken over by the next province rebuild and emptied by every rebuild.
    std::map<uint16_t, int32_t> m_received_province_money;

    // Set while this device takes part in an online game that is being played.
    uint8_t m_bl_online = 0;
    CRemote_turn m_remote_turn;
    int64_t m_online_turn_start_ms = 0;
    int64_t m_online_turn_deadline_ms = 0;
    // The outgoing story being filled (1 or 2; 0 none) and the one handed over for sending.
    int m_story_out_index = 0;
    int m_story_out_companion = 0;
    int64_t m_send_deadline_ms = 0;
    int64_t m_story_timeout_ms = 10000;
    // Stories recorded for broadcast since the last reset, in order: (kind, snapshot or player).
    std::map<int, int> m_pending_marks;
    int m_map_stories_recorded = 0;
    int m_moves_stories_recorded = 0;

    bool f_online_game_in_progress() const { return m_bl_online != 0; }
    void f_reset_data__sent(int index);
    void f___b__game_data__Map_01___record_for_later_broadcast(int snapshot, int kind, int player, bool now);
    void f___b__game_data__Units_moves___record_for_later_broadcast(int player);
    void f_leave_the_game();
};

extern C_story_wrapper g__SW;
// Set on the device that runs the game-turn start of an online game for everyone.
extern bool g__TD__I_am_the_fastest_participant;

// Part of the online state reset of a game start: this device holds no seat any more.
void gf_forget_my_online_seat();
