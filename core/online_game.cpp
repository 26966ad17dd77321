#include "core/online_game.h"

namespace {
constexpr int64_t kTurn_limit_without_dialog_ms = 10000;
}

bool (*g_p_online_room_ready)() = nullptr;
int64_t (*g_p_online_turn_limit_ms)() = nullptr;

bool gf_online_room_ready() { return g_p_online_room_ready && g_p_online_room_ready(); }

int64_t gf_online_turn_limit_ms()
{
    return g_p_online_turn_limit_ms ? g_p_online_turn_limit_ms() : kTurn_limit_without_dialog_ms;
}
