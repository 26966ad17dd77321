/*
 * Returns global state to fixed values so that one test's leftovers cannot steer the next.
 * gf_reset_shell_globals does the whole job: it destroys the screen objects, empties the
 * references the two bars hold, replaces other globals with freshly constructed objects or fixed
 * numbers, and ends with gf_reset_app_switches_and_sounds. The bars are cleared member by member
 * through gf_forget_bar_nodes, which covers the members both types share; their label members
 * differ and are cleared by the caller.
 */
#pragma once
// Puts every global of the application shell that the main scene touches back to its
// program-start value, and makes the long-lived bars forget the nodes of a finished test's scene.
#include "common/app_switches.h"
#include "common/sounds.h"
#include "core/pending_input.h"
#include "dialogs/edit_box_wrapper.h"
#include "dialogs/map_texts_seam.h"
#include "view/my_node_panel.h"
#include "view/widget_registry.h"
#include "library/stat_l_w_common.h"
#include "platform/engine/main_thread.h"
#include "platform/engine/sound.h"
#include "platform/social/social.h"
#include "shell/busy_indicator.h"
#include "shell/game_start_steps.h"
#include "shell/main_scene.h"
#include "view/message_panel.h"
#include "online/online_game_players.h"
#include "core/pending_input.h"
#include "shell/screen_switch.h"
#include "view/game_screen_edit.h"
#include "view/game_screen_globals.h"
#include "view/game_screen_map.h"
#include "view/game_screen_play.h"
#include "view/scr_engine.h"

// Works for any bar type with these members. The arrays are filled with null, so they keep their
// length and indexing by button number stays valid.
template <typename Bar>
void gf_forget_bar_nodes(Bar& bar)
{
    bar.m_root_node.reset();
    bar.m_content_node.reset();
    bar.m_buttons_node.reset();
    bar.m_buttons.fill(nullptr);
    bar.m_icons.fill(nullptr);
    bar.m_label_fit_main.reset();
    bar.m_label_fit_buy.reset();
}

// The application switches at program start, no sound preloaded, no sound request recorded.
inline void gf_reset_app_switches_and_sounds()
{
    g_app_sets_bl__exchange_data_with_Server_allowed = 0;
    g_app_sets_bl__exchange_data_with_Server_allowed__OLD = 0;
    g_app_sets_bl_CA_allowed = 0;
    g_app_sets_bl_Sound_allowed = 1;
    g_app_sets_bl_Show_inappropriate_maps = 0;
    g_app_sets_bl_Show_inappropriate_texts = 0;
    g_app_sets_bl_Show_inappropriate_texts__OLD = 0;
    g_preloaded_sounds_map.clear();
    vx::clear_sound_requests();
    vx::social_reset();
}

// Every shell global the main scene touches, back to its program-start value.
inline void gf_reset_shell_globals()
{
    gf_destroy_screen_objects();
    g_Message_panel.f_clean();
    g_Message_panel.m_widget_ids.clear();
    gf_forget_bar_nodes(g_G_Screen_Play);
    gf_forget_bar_nodes(g_G_Screen_Edit);
    g_G_Screen_Play.m_labels_top.fill(nullptr);
    g_G_Screen_Play.m_labels_bottom.fill(nullptr);
    g_G_Screen_Play.m_share_label.reset();
    g_G_Screen_Edit.m_labels.fill(nullptr);
    g_G_Screen_Edit.m_label_income.reset();
    // The two bars start from different values, 0 here and -1 in the editor bar, so the lines
    // cannot be merged into the shared helper.
    g_G_Screen_Play.m_button_theme_built = 0;
    g_G_Screen_Edit.m_button_theme_built = -1;
    g_G_Screen_Map = CGameScreen_Map();
    g_map_draws = CMap_draws();
    gf_clear_widget_registry();
    g_Scene_now = 1;
    g_Scene_old = 37;
    g_bl_exit = 0;
    g_bl_call_new_window__first_show = 1;
    g_e_create_load___Map_need_for_val = 0;
    g_bl_waiting_for_Facebook_response = 0;
    g__ALW_common = C_Stat_L_w_common();
    g_pSender_for_react.reset();
    EGGI::g_button_icon_EYE_mode = 1;
    EGGI::g_button_icon_EYE_mode__old = 0;
    EGGI::g_button_Twist_mode = 0;
    g__md___online_game_players_Q = 0;
    g_tapped_new_x_get = g_tapped_new_y_get = -1;
    g__EB__new = g__EB__cur = C_EditBox_wrapper{};
    gf_map_texts_seam() = C_map_texts_seam{};
    // Deleting a null pointer does nothing, and the pointer is nulled right after, so running the
    // reset twice in a row does not delete the object twice.
    delete gpSE;
    gpSE = nullptr;
    gp_this = nullptr;
    vx::clear_main_thread_posts();
    gf_reset_app_switches_and_sounds();
}

