/*
 * Turns a press on either button bar of the map screen into an action. The play bar is asked
 * first, then the editor bar, and the edit mode decides whether the press may act. Actions either
 * go straight to the map, the game steps or the screen number, or set a request such as
 * m_auto_move_kind_asked for later service. A press on a bar button counts as handled even when it
 * does nothing.
 */
#include "shell/bar_presses.h"

#include "common/app_globals.h"
#include "common/screens.h"
#include "core/game_info.h"
#include "core/game_step_changes.h"
#include "core/map_edit_wrapper.h"
#include "core/pending_input.h"
#include "core/unit_types.h"
#include "online/story_wrapper.h"
#include "shell/busy_indicator.h"
#include "shell/editor_dialogs.h"
#include "dialogs/hint_press_check.h"
#include "shell/main_scene.h"
#include "shell/share_screenshot.h"
#include "view/game_screen_edit.h"
#include "view/game_screen_map.h"
#include "view/game_screen_play.h"
#include "view/scr_engine.h"
#include "view/view_settings.h"

namespace {

constexpr float kZoom_step = 1.4f;

void zoom_by(bool zoom_in)
{
    if (!gpSE)
        return;
    // A step past the scroller's limits is ignored, not clamped.
    const float zoom = zoom_in ? gpSE->m_zoom * kZoom_step : gpSE->m_zoom / kZoom_step;
    // At zoom 1.0 with a maximum of 1.3, zooming in asks for 1.4 and the view stays at 1.0. Just
    // the limit in the direction of the step is tested, so a zoom beyond one limit can still be
    // stepped back from it.
    if (zoom_in ? zoom <= gpSE->m_zoom_max : zoom >= gpSE->m_zoom_min_view)
        gpSE->fix__viewPointOffset_after_zoom_change(zoom);
}

// Undo or redo one wave; nothing at the first or the last snapshot.
void step_through_history(bool undo)
{
    CGame_Step_Changes& gsc = g_GS_Changes;
    // With three snapshots, numbers 0 to 2, number 0 allows redo alone, 1 allows both and 2 allows
    // undo alone. An empty history allows neither at number 0.
    const bool possible = undo ? g_change_nr_current_A >= 1 : g_change_nr_current_A + 1 < int(gsc.m_steps_history.size());
    if (!possible)
        return;
    // The bounce request and the draw come before the snapshot changes, so the draw still works on
    // the state being left.
    g_G_Screen_Map.m_bl_restart_bounce_asked = 1;
    g_G_Screen_Map.f_GS_onDraw(E_REFRESH_MODE::e_pending);
    if (undo)
        gsc.f_undo_last_command();
    else
        gsc.f_redo_next_command();
}

// The selected unit stays where it is for this turn: the view jumps to the next movable unit,
// then the unit is commanded onto its own tile.
void keep_selected_unit_in_place()
{
    CGame_Step_Changes& gsc = g_GS_Changes;
    // This is a copy on purpose: the jump below moves on to another unit, while the command must
    // still name the old cell.
    const CSelected_unit_cell unit = g_map_marks.m_selected_unit_cell;
    // A zero coordinate means that no unit is selected. The unit must also be among those able to
    // act in the current step.
    const CGame_Step_Full* step = gsc.f_current_step();
    if (!step || unit.x == 0 || unit.y == 0 || !step->m_units_able_to_act.count(CBPT(unit.x, unit.y)))
        return;
    // The type is read before the jump, together with the cell it belongs to.
    const uint8_t type = uint8_t(gsc.f_get_unit_type__on_map(unit.x, unit.y));
    g_G_Screen_Map.f_show__next_prev__jumping__unit_castle(true, true);
    gsc.f_user_command(type, uint8_t(unit.x), uint8_t(unit.y), uint8_t(unit.x), uint8_t(unit.y));
}

// Farms and towers are built on the tile itself; a soldier comes from source (0, 0), which buys
// and places it.
void buy_on_selected_tile(int type)
{
    // The target comes first and the source last: on tile (7, 4) a tower is commanded as 7, 4, 7,
    // 4 and a soldier as 7, 4, 0, 0.
    const uint8_t x = uint8_t(g_tapped_new_x), y = uint8_t(g_tapped_new_y);
    const bool soldier = gf_is_soldier_type(type);
    g_GS_Changes.f_user_command(uint8_t(type), x, y, soldier ? 0 : x, soldier ? 0 : y);
}

// The index counts from 0, one less than the number f_button_nr_of gives.
void react_to_play_bar(int index)
{
    using P = CGameScreen_Play;
    CGameScreen_Play& bar = g_G_Screen_Play;
    switch (index) {
    case P::e_menu:
        // The flag is cleared here as well as in the indicator's end, because the end needs the
        // scene and is skipped without it.
        g_bl_waiting_for_Facebook_response = 0;
        if (gp_this)
            gp_this->f_progress_bar__count_Ratio_from_Step__End();
        g_Scene_now = g__SW.f_online_game_in_progress() ? 6 : 5;
        // Zero withdraws the automatic move, so it is no longer asked for while the menu is open.
        g_GS_Changes.m_auto_move_kind_asked = 0;
        break;
    case P::e_eye:
        g_Scene_now = 36;
        g_GS_Changes.m_auto_move_kind_asked = 0;
        break;
    case P::e_colour:
        bar.f_switch_to_next_theme();
        gf_save_view_settings();
        // The play bar last: the last layout hands its margins to the map.
        g_G_Screen_Edit.f_refresh_buttons_pos_size(true);
        bar.f_refresh_buttons_pos_size(true);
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
        gf_share_button_pressed();
        break;
    case P::e_end_turn:
        // On the turn of a remote or computer player the press has no effect.
        if (gf_current_player_is_local_human())
            g_GS_Changes.f_pass_the_turn();
        break;
    case P::e_pre_unit:
    case P::e_nxt_unit:
        // The first argument gives the direction, true for next; the second chooses units when
        // true and provinces when false.
        g_G_Screen_Map.f_show__next_prev__jumping__unit_castle(index == P::e_nxt_unit, true);
        break;
    case P::e_pre_province:
    case P::e_nxt_province:
        g_G_Screen_Map.f_show__next_prev__jumping__unit_castle(index == P::e_nxt_province, false);
        break;
    case P::e_undo:
    case P::e_redo:
        step_through_history(index == P::e_undo);
        break;
    case P::e_stop_unit:
        keep_selected_unit_in_place();
        break;
    default:
        // Kinds count from 1 because 0 stands for no automatic move, so e_auto_move_1 asks for
        // kind 1. Purchases add 1 for another reason: the bar looks its units up by button number,
        // not by index.
        if (index >= P::e_auto_move_1 && index <= P::e_auto_move_5)
            g_GS_Changes.m_auto_move_kind_asked = index - P::e_auto_move_1 + 1;
        else if (index >= P::e_first_purchase && index <= P::e_last_purchase)
            buy_on_selected_tile(bar.f_get_unit_from_button(index + 1));
        break;
    }
}

// While the editor edits, only the play bar's zoom and share buttons act.
bool acts_while_editing(int index)
{
    using P = CGameScreen_Play;
    return index == P::e_zoom_out || index == P::e_zoom_in || index == P::e_share;
}

void react_to_edit_bar(int index)
{
    using E = CGameScreen_Edit;
    CGameScreen_Edit& bar = g_G_Screen_Edit;
    // Each press on the editor bar withdraws an automatic move, whatever the button.
    g_GS_Changes.m_auto_move_kind_asked = 0;
    switch (index) {
    case E::e_menu:
        g_Scene_now = 28;
        break;
    case E::e_move:
        bar.f_press_move();
        break;
    case E::e_money:
        gf_press_editor_money();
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
    case E::e_pre_province:
    case E::e_nxt_province:
        // The jump comes first because the tile information depends on the new selection, and the
        // button texts are refreshed last to show that information.
        g_G_Screen_Map.f_show__next_prev__jumping__unit_castle(index == E::e_nxt_province, false);
        g_GS_Changes.f_refresh_selected_tile_info(false);
        bar.f_refresh_buttons_texts_pos_size(false);
        break;
    default:
        // Object brushes have no upper bound here, so a button added after them would act as a
        // brush unless it gets its own case.
        if (index >= E::e_first_terrain && index <= E::e_last_terrain)
            bar.f_press_terrain_brush(index);
        else if (index >= E::e_first_object)
            bar.f_press_object_brush(index);
        break;
    }
}

} // namespace

bool gf_react_to_bar_press(vx::Widget* widget)
{
    // The play bar answers with a number from 1 and 0 for a foreign widget, whereas the editor bar
    // answers with an index from 0 and a negative value.
    if (const int k = g_G_Screen_Play.f_button_nr_of(widget)) {
        g_last_widget_pressed = -k;
        if (g__ME.m_edit_mode >= 1) {
            // The editor has no hint check.
            g_GS_Changes.m_auto_move_kind_asked = 0;
            if (acts_while_editing(k - 1))
                react_to_play_bar(k - 1);
            return true;
        }
        // The hint check runs before the action, so it sees the state in which the button was
        // pressed.
        gf_hint_check_on_widget_press(-k);
        react_to_play_bar(k - 1);
        // This leaves a request that gf_serve_button_bar_requests takes up in the main tick.
        g_G_Screen_Play.m_bl_refresh_selected_tile_info__asked = 1;
        return true;
    }
    const int index = g_G_Screen_Edit.f_button_index_of(widget);
    if (index < 0)
        return false;
    g_last_widget_pressed = 0;
    // Outside edit mode the press is swallowed: nothing acts, yet the caller is told it was
    // handled.
    if (g__ME.m_edit_mode >= 1)
        react_to_edit_bar(index);
    return true;
}
