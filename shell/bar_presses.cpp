#include "shell/bar_presses.h"

#include "core/game_step_changes.h"
#include "dialogs/map_edit_wrapper.h"
#include "shell/pending_input.h"
#include "shell/screen_globals.h"
#include "shell/shell_globals.h"
#include "shell/view_settings.h"
#include "view/game_screen_edit.h"
#include "view/game_screen_map.h"
#include "view/game_screen_play.h"
#include "dialogs/map_edit_wrapper.h"
#include "view/scr_engine.h"

int g_last_widget_pressed = 0;

namespace {

constexpr float kZoom_step = 1.4f;

void zoom_by(bool zoom_in)
{
    if (!gpSE)
        return;
    // A step past the scroller's limits is ignored, not clamped.
    const float zoom = zoom_in ? gpSE->m_zoom * kZoom_step : gpSE->m_zoom / kZoom_step;
    if (zoom_in ? zoom <= gpSE->m_zoom_max : zoom >= gpSE->m_zoom_min_view)
        gpSE->fix__viewPointOffset_after_zoom_change(zoom);
}

void react_to_play_bar(int index)
{
    using P = CGameScreen_Play;
    CGameScreen_Play& bar = g_G_Screen_Play;
    switch (index) {
    case P::e_menu:
        g_Scene_now = g_new_game_asked_network ? 6 : 5;
        g_GS_Changes.m_auto_move_kind_asked = 0;
        break;
    case P::e_eye:
        g_Scene_now = 36;
        g_GS_Changes.m_auto_move_kind_asked = 0;
        break;
    case P::e_colour:
        bar.f_switch_to_next_theme();
        gf_save_view_settings();
        bar.f_refresh_buttons_pos_size(true);
        g_G_Screen_Edit.f_refresh_buttons_pos_size(true);
        break;
    case P::e_coin:
        g_tapped_new_x_get = 0;
        g_tapped_new_y_get = 0;
        break;
    case P::e_zoom_out:
    case P::e_zoom_in:
        zoom_by(index == P::e_zoom_in);
        break;
    case P::e_share:
        bar.m_bl_button_shown[bar.m_share_button_nr] = 0;
        bar.f_refresh_buttons_visibility(true);
        // The screenshot share follows here once the shell has it.
        break;
    default:
        if (index >= P::e_auto_move_1 && index <= P::e_auto_move_5)
            g_GS_Changes.m_auto_move_kind_asked = index - P::e_auto_move_1 + 1;
        // End turn, previous and next, undo and redo, stop unit and the
        // purchases call the command entry, the history and the cell navigation once they exist.
        break;
    }
    bar.m_bl_refresh_selected_tile_info__asked = 1;
}

void react_to_edit_bar(int index)
{
    using E = CGameScreen_Edit;
    CGameScreen_Edit& bar = g_G_Screen_Edit;
    g_GS_Changes.m_auto_move_kind_asked = 0;
    switch (index) {
    case E::e_menu:
        g_Scene_now = 28;
        break;
    case E::e_move:
        bar.f_press_move();
        break;
    case E::e_money:
        // With painting off and a province selected, the starting-money edit box opens here
        // once the edit-box request exists.
        if (g__ME.m_paint_switch >= 1 || g_G_Screen_Map.m_selected_province.m_id == 0)
            g_Scene_now = 29;
        break;
    case E::e_terrain_group:
        bar.f_press_terrain_group();
        break;
    case E::e_object_group:
        bar.f_press_object_group();
        break;
    case E::e_zoom_out:
    case E::e_zoom_in:
        zoom_by(index == E::e_zoom_in);
        break;
    case E::e_undo:
    case E::e_redo:
        g_GS_Changes.f_paint_map_cell__undo_redo(index == E::e_undo);
        break;
    default:
        if (index >= E::e_first_terrain && index <= E::e_last_terrain)
            bar.f_press_terrain_brush(index);
        else if (index >= E::e_first_object)
            bar.f_press_object_brush(index);
        // Previous and next province follow the cell navigation once it exists.
        break;
    }
}

} // namespace

bool gf_react_to_bar_press(vx::Widget* widget)
{
    if (const int k = g_G_Screen_Play.f_button_nr_of(widget)) {
        g_last_widget_pressed = -k;
        react_to_play_bar(k - 1);
        return true;
    }
    const int index = g_G_Screen_Edit.f_button_index_of(widget);
    if (index < 0)
        return false;
    g_last_widget_pressed = 0;
    if (g__ME.m_edit_mode >= 1)
        react_to_edit_bar(index);
    return true;
}
