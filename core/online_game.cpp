/*
 * Answers the core's questions about the online game through hooks that its accessors test for
 * null at each call, so they can be set late, with a fixed fallback for each.
 */
#include "core/online_game.h"

namespace {
constexpr int64_t kTurn_limit_without_dialog_ms = 10000;
COnline_turn g_online_turn_alone;
}

// Constant initialisation sets the null before any constructor runs, so it cannot overwrite a
// pointer stored during start-up.
constinit COnline_turn* g_p_online_turn = nullptr;
bool g__TD__I_am_the_fastest_participant = false;
void (*g_p_online_record_ended_turn)(int player) = nullptr;
bool (*g_p_online_room_ready)() = nullptr;
int (*g_p_online_my_seat)() = nullptr;
int64_t (*g_p_online_turn_limit_ms)() = nullptr;

COnline_turn& gf_online_turn() { return g_p_online_turn ? *g_p_online_turn : g_online_turn_alone; }

bool gf_online_room_ready() { return g_p_online_room_ready && g_p_online_room_ready(); }

int gf_online_my_seat() { return g_p_online_my_seat ? g_p_online_my_seat() : 0; }

int64_t gf_online_turn_limit_ms()
{
    return g_p_online_turn_limit_ms ? g_p_online_turn_limit_ms() : kTurn_limit_without_dialog_ms;
}
