/*
 * Fetches the main scene through a hook, null while unset.
 */
#include "dialogs/game_start_requests.h"

CGame_start_requests* (*g_p_game_start_requests)() = nullptr;

CGame_start_requests* gf_game_start_requests()
{
    return g_p_game_start_requests ? g_p_game_start_requests() : nullptr;
}
