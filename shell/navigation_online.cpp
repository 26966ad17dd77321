/*
 * Starts, cancels and leaves online play for the menu rows and the back key. The handlers set the
 * current screen and the shared game flags, and tell the controller, where there is one, or the
 * story layer to let go of the game.
 */
#include "shell/navigation_online.h"

#include "common/app_globals.h"
#include "common/screens.h"
#include "core/map_edit_wrapper.h"
#include "online/nmpe2.h"
#include "online/story_wrapper.h"
#include "shell/game_start_steps.h"
#include "shell/online_hand_over.h"

namespace {

// The attempt ends: the controller leaves the waiting list or the room, its error forgotten.
void end_the_attempt(int screen)
{
    g_Scene_now = screen;
    if (g_p_nmpe_2 != nullptr) {
        g_p_nmpe_2->f_me_exit();
        g_p_nmpe_2->m_error = 0;
    }
}

} // namespace

void gf_look_for_a_partner(int)
{
    g__ME.m_edit_mode = 0;
    g_e_create_load___Map_need_for_val = 3;
    g__SW.f_reset_data__all(true);
    if (g_p_nmpe_2 != nullptr)
        g_p_nmpe_2->f_reset_data_before_new_connection();
    g_Scene_now = 19;
    g_new_game_asked_network = 1;
    // Comes last, so the connection starts with the old data reset and the network flag set.
    gf_Connect__then__CreateRoom();
}

void gf_exit_the_online_game(int)
{
    g__SW.m_bl_stopping = 1;
    g__SW.f_leave_the_game();
    g_Scene_now = 1;
}

void gf_cancel_the_online_attempt(int) { end_the_attempt(2); }

void gf_replay_leaves_the_online_game()
{
    // Without a controller the network flag keeps its value too.
    if (g_p_nmpe_2 == nullptr)
        return;
    g_new_game_asked_network = 0;
    g__SW.m_bl_stopping = 1;
    g__SW.f_leave_the_game();
}

bool gf_online_back_key(int screen)
{
    if (screen != kConnecting_screen)
        return false;
    // The back key leads to screen 3, Cancel to screen 2.
    end_the_attempt(3);
    return true;
}
