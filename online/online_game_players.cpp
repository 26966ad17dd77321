/*
 * Holds the participant count and puts the shared online state back to its start; the seat is
 * cleared only when a controller exists.
 */
#include "online/online_game_players.h"

#include "common/app_globals.h"
#include "online/nmpe2.h"
#include "online/story_wrapper.h"

int g__md___online_game_players_Q = 0;

void gf_reset_online_state()
{
    g__md___online_game_players_Q = 0;
    if (g_p_nmpe_2 != nullptr)
        g_p_nmpe_2->m_my_seat = 0;
    g__TD__fastest_participant_0 = -1;
    g_new_game_asked_network = 0;
    g__SW.f_reset_data__all(true);
}
