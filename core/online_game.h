#pragma once
// The online game as the game core sees it. The online controller sets the room's hook when it
// is made, the new game dialog the time limit's; without them there is no room and a turn has 10 s.
#include <cstdint>

// Whether the online controller's room is ready (status 5).
extern bool (*g_p_online_room_ready)();
bool gf_online_room_ready();

// A human's online turn in milliseconds: the time limit chosen in the new game dialog.
extern int64_t (*g_p_online_turn_limit_ms)();
int64_t gf_online_turn_limit_ms();
