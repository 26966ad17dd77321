#include "core/timed_game.h"

void (*g_p_timed_game_left)() = nullptr;

void gf_timed_game_left()
{
    if (g_p_timed_game_left)
        g_p_timed_game_left();
}
