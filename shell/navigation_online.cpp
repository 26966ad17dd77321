#include "shell/navigation_online.h"

#include "common/app_globals.h"
#include "common/screens.h"
#include "core/map_edit_wrapper.h"
#include "online/nmpe2.h"
#include "online/story_wrapper.h"
#include "shell/game_start_steps.h"
#include "shell/online_hand_over.h"

namespace {

constexpr int kOnline_game = 32;
constexpr int kExit_game_to_main_menu = 83;
constexpr int kCancel = 180;

// The attempt ends: the controller leaves the waiting list or the room, its error forgotten.
void end_the_attempt(int screen)
{
    g_Scene_now = screen;
    if (g_p_nmpe_2 != nullptr) {
        g_p_nmpe_2->f_me_exit();
        g_p_nmpe_2->m_error = 0;
    }
}

void look_for_a_partner()
{
    g__ME.m_edit_mode = 0;
    g_e_create_load___Map_need_for_val = 3;
    g__SW.f_reset_data__all(true);
    if (g_p_nmpe_2 != nullptr)
        g_p_nmpe_2->f_reset_data_before_new_connection();
    g_Scene_now = 19;
    g_new_game_asked_network = 1;
    gf_Connect__then__CreateRoom();
}

} // namespace

bool gf_react_to_online_menu_row(int id)
{
    switch (id) {
    case kOnline_game:
        look_for_a_partner();
        return true;
    case kExit_game_to_main_menu:
        g__SW.m_bl_stopping = 1;
        g__SW.f_leave_the_game();
        g_Scene_now = 1;
        return true;
    case kCancel:
        end_the_attempt(2);
        return true;
    default:
        return false;
    }
}

void gf_replay_leaves_the_online_game()
{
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
    end_the_attempt(3);
    return true;
}
