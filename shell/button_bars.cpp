/*
 * Builds the play and editor bars hidden and then works off their refresh requests. A request is a
 * flag that others set and the service clears. Earlier blocks raise flags for later ones, such as
 * tile information asking for button visibility, so the order of the blocks matters.
 */
#include "shell/button_bars.h"

#include "common/screens.h"
#include "core/game_step_changes.h"
#include "core/map_edit_wrapper.h"
#include "view/game_screen_edit.h"
#include "view/game_screen_map.h"
#include "view/game_screen_play.h"
#include "view/play_bar_tile_info.h"

namespace {

constexpr int kMap_screen_nr = 4;

template <typename Bar>
void build_hidden(Bar& bar)
{
    // The state is 1 while f_init2 runs and 2 once the bar is built.
    bar.m_build_state = 1;
    bar.f_init2();
    bar.m_build_state = 2;
    bar.m_relayout_countdown = 2;
    for (const vx::NodePtr& node : {bar.m_root_node, bar.m_content_node})
        if (node)
            node->set_visible(false);
}

bool editor_edits() { return g__ME.m_edit_mode >= 1; }

} // namespace

void gf_build_button_bars()
{
    g_game_Screens[kMap_screen_nr] = &g_G_Screen_Play;
    build_hidden(g_G_Screen_Play);
    build_hidden(g_G_Screen_Edit);
}

void gf_serve_button_bar_requests()
{
    CGameScreen_Play& play = g_G_Screen_Play;
    CGameScreen_Edit& edit = g_G_Screen_Edit;
    CGame_Step_Changes& gsc = g_GS_Changes;
    if (!editor_edits()) {
        const CSelected_province& selected = g_map_marks.m_selected_province;
        // While the two ids differ, visibility is asked for again on each call.
        if (selected.m_id != selected.m_companion)
            play.m_bl_refresh_buttons_visibility__asked = 1;
        // The tile flag is just read here; it is cleared further down, where the information
        // itself is refreshed.
        if (play.m_bl_refresh_selected_tile_info__asked) {
            play.m_bl_refresh_buttons_visibility__asked = 1;
            play.m_bl_refresh_auto_move_button__asked = 1;
        }
    }
    if (edit.m_bl_refresh_selected_tile_info__asked)
        edit.m_bl_refresh_buttons_visibility__asked = 1;
    if (play.m_bl_refresh_buttons_visibility__asked) {
        // Clearing before the call lets a request made during the refresh survive until the next
        // call.
        play.m_bl_refresh_buttons_visibility__asked = 0;
        play.f_refresh_buttons_visibility(true);
    }
    if (edit.m_bl_refresh_buttons_visibility__asked) {
        edit.m_bl_refresh_buttons_visibility__asked = 0;
        edit.f_refresh_buttons_visibility(true);
    }
    // During editing the request is kept and served once editing stops.
    if (play.m_bl_refresh_auto_move_button__asked && !editor_edits()) {
        play.m_bl_refresh_auto_move_button__asked = 0;
        gf_refresh_auto_move_buttons();
    }
    // Requests from both bars are met by a single refresh.
    if (play.m_bl_refresh_selected_tile_info__asked || edit.m_bl_refresh_selected_tile_info__asked) {
        play.m_bl_refresh_selected_tile_info__asked = 0;
        edit.m_bl_refresh_selected_tile_info__asked = 0;
        gsc.f_refresh_selected_tile_info(false);
        if (g__ME.m_bl_in_editor)
            edit.f_refresh_buttons_texts_pos_size(false);
    }
    // Off the map screen the difference in the number of humans simply remains and is served on
    // return.
    if (g_Scene_now == kMap_screen_nr && editor_edits() && g__ME.m_humans_Q != g__ME.m_humans_Q_shown) {
        edit.f_refresh_Create_button();
        edit.m_relayout_countdown = 2;
        g__ME.m_humans_Q_shown = g__ME.m_humans_Q;
    }
}
