/*
 * Passes a game's leaving or deciding on to the hooked function, doing nothing while none is
 * hooked.
 */
#include "core/timed_game.h"

void (*g_p_timed_game_left)() = nullptr;
void (*g_p_timed_game_decided)(bool won) = nullptr;

void gf_timed_game_left()
{
    if (g_p_timed_game_left)
        g_p_timed_game_left();
}

void gf_timed_game_decided(bool won)
{
    if (g_p_timed_game_decided)
        g_p_timed_game_decided(won);
}
