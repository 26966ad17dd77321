#pragma once
// The online game as the game core sees it. The story layer hooks its wrapper's turn state in and
// records ended turns for the others when the program starts; the online controller sets the
// room's hooks when it is made, the new game dialog the time limit's. Without them there is no
// online game and no room, and a turn has 10 s.
#include <cstdint>
#include <map>

// The online turn as the core reads and writes it: whether an online game runs, the received turn
// last applied, the current turn's clock, and the province money received with the last map story.
struct COnline_turn
{
    uint8_t m_bl_online_game = 0;
    int m_last_applied_turn = -1;
    int m_last_applied_player = -1;
    // Province id -> money, taken over by the next province rebuild and emptied by every rebuild.
    std::map<uint16_t, int32_t> m_received_province_money;
    int64_t m_ms_turn_start = 0;
    int64_t m_ms_turn_deadline = 0;

    bool f_online_game_in_progress() const { return m_bl_online_game != 0; }
    void f_forget_last_applied_turn()
    {
        m_last_applied_turn = -1;
        m_last_applied_player = -1;
    }
};

// The story layer's turn state; null without a story layer, when the core keeps one of its own.
extern COnline_turn* g_p_online_turn;
COnline_turn& gf_online_turn();

// Set on the device that runs the game-turn start of an online game for everyone.
extern bool g__TD__I_am_the_fastest_participant;

// Records the ended turn of `player` from the controller's history and moves for the other
// devices, as the story layer's next send set.
extern void (*g_p_online_record_ended_turn)(int player);

// Whether the online controller's room is ready (status 5).
extern bool (*g_p_online_room_ready)();
bool gf_online_room_ready();

// This device's seat in the online controller's room; 0 without a seat.
extern int (*g_p_online_my_seat)();
int gf_online_my_seat();

// A human's online turn in milliseconds: the time limit chosen in the new game dialog.
extern int64_t (*g_p_online_turn_limit_ms)();
int64_t gf_online_turn_limit_ms();
