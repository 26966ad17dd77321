/*
 * Gives the set-up dialogs one way to open, take a press, store captions and place markers,
 * working directly on the fields of the dialog passed in. Rows are matched by index:
 * m_row_texts[i] belongs to the widget id m_widget_ids[i]. Pictures and the player count are
 * worked out from global game state at each call, so they follow a change of mode only when asked
 * for again.
 */
#include "dialogs/setup_dialog_common.h"

#include "common/screens.h"
#include "common/utf8_functions.h"
#include "core/game_info.h"
#include "core/game_start.h"
#include "core/map_edit_wrapper.h"
#include "core/pending_input.h"
#include "dialogs/new_game_dialog.h"
#include "dialogs/row_caption.h"
#include "view/panel_helpers.h"
#include "view/widget_registry.h"
#include "localisation/cle.h"
#include "online/nmpe2.h"
#include "online/online_game_players.h"
#include "online/story_wrapper.h"
#include "dialogs/hint_press_check.h"
#include "core/shown_message.h"
#include "view/main_layer.h"

#include <algorithm>

namespace {
constexpr int kPlay_menu = 2;

bool online_need() { return g_e_create_load___Map_need_for_val == 3; }
bool editor_need() { return g_e_create_load___Map_need_for_val == 1 || g__ME.m_bl_in_editor; }

// The online set-up panel whose values the dialog of `screen` exchanges; 0 for none.
int setup_panel_of_screen(int screen)
{
    // Other screens, such as 30, give 0, and gf_show_setup_dialog then prepares no row of the
    // online table.
    switch (screen) {
    case 3: return 1;
    case 31: return 2;
    case 20: return 3;
    case 21: return 4;
    default: return 0;
    }
}
} // namespace

C_Start_new_game__Panel* gf_new_game_dialog()
{
    // The cast also gives null when the slot holds a screen of another type, so callers must test
    // the result.
    return dynamic_cast<C_Start_new_game__Panel*>(g_game_Screens[kNew_game_screen]);
}


bool gf_online_set_up() { return g__md___online_game_players_Q > 0 && g_p_nmpe_2; }

void gf_set_setup_dialog_pictures(CmyNodeScrollScalePanel& dialog)
{
    // Online is tested first: with the need at 3, its pictures win even while m_bl_in_editor is
    // set.
    if (online_need()) {
        dialog.m_image_frame = "png/dialogs/panel/pa_41.png";
        dialog.m_image_row_frame = "png/dialogs/panel/pa_to_trasnparent_41.png";
    } else if (editor_need()) {
        dialog.m_image_frame = "png/dialogs/panel/pa_61.png";
        dialog.m_image_row_frame = "png/dialogs/panel/pa_to_trasnparent_61.png";
    } else {
        dialog.m_image_frame = "png/dialogs/panel/pa_cartoon.png";
        dialog.m_image_row_frame = "png/dialogs/panel/pa_to_trasnparent.png";
    }
    dialog.m_image_button = "png/dialogs/btn/bmsu_blue.png";
    dialog.m_image_button_selected = "png/dialogs/btn/bmss_blue.png";
}

void gf_apply_setup_dialog_frames(CmyNodeScrollScalePanel& dialog)
{
    gf_set_setup_dialog_pictures(dialog);
    if (dialog.m_frame)
        dialog.m_frame->set_texture(dialog.m_image_frame);
    for (const auto& frame : dialog.m_row_frames)
        if (frame)
            frame->set_texture(dialog.m_image_row_frame);
}

int gf_setup_dialog_press(const CmyNodeScrollScalePanel& dialog, vx::Widget* sender, int first_arrow,
                          int last_arrow)
{
    if (gf_Msg_shown())
        gf_hide_and_clean_error_msg(2, true);
    int id = 0;
    if (sender) {
        // The map is keyed by shared pointers, so the sender must already be owned by one;
        // shared_from_this throws otherwise.
        const auto it = dialog.m_text_nr_of_widget.find(
            std::static_pointer_cast<vx::Widget>(sender->shared_from_this()));
        if (it != dialog.m_text_nr_of_widget.end())
            id = it->second;
        // Arrows are searched only while no row matched. The default range 0..-1 makes no pass, so
        // a dialog without arrows passes none.
        for (int arrow = first_arrow; id == 0 && arrow <= last_arrow; ++arrow)
            if (gf_registered_widget(arrow).get() == sender)
                id = arrow;
    }
    // A row number that is no widget id counts as no press; the 0 still replaces the last pressed
    // id.
    if (!gf_is_widget_id(id))
        id = 0;
    g_last_widget_pressed = id;
    gf_hint_check_on_widget_press(id);
    return id;
}

void gf_show_setup_dialog(CmyNodeScrollScalePanel& dialog)
{
    if (const int panel = setup_panel_of_screen(dialog.m_screen_nr))
        CmyNodeScrollScalePanel::f_prepare_setup_table_row(g__TD_start_panels_v_v_v, panel, dialog.f_value_count());
    dialog.m_disabled_until_ms = 0;
    dialog.f_set_enable(true);
    dialog.f_dialog_data__get__check_limitations__and__set__wrapper(false, true, false);
    // Set before the size change call, so that the layout it starts already finds the request.
    dialog.m_bl_zoom_out_asked = 1;
    dialog.f_on_ScreenSizeChanged();
    dialog.f_dialog_data__update_bubbles(true, true);
}

void gf_leave_the_set_up()
{
    if (!gf_main_layer())
        return;
    g__SW.m_bl_leaving_the_game = 1;
    g__SW.f_leave_the_game();
    g_Scene_now = kPlay_menu;
}

void gf_store_row_texts(CmyNodeScrollScalePanel& dialog)
{
    dialog.m_row_texts.resize(dialog.m_widget_ids.size());
    for (std::size_t row = 0; row < dialog.m_widget_ids.size(); ++row)
        dialog.m_row_texts[row] = gf_row_text(dialog.m_widget_ids[row]);
}

void gf_set_row_caption(CmyNodeScrollScalePanel& dialog, std::size_t row, const std::string& text)
{
    if (row >= dialog.m_widget_ids.size())
        return;
    // The row was checked against m_widget_ids above, so growing to that size makes the index
    // valid.
    if (dialog.m_row_texts.size() <= row)
        dialog.m_row_texts.resize(dialog.m_widget_ids.size());
    dialog.m_row_texts[row] = text;
    // A row whose widget is not a caption only has its text stored. An unchanged text is not set
    // again, which spares a new measuring.
    if (auto caption = std::dynamic_pointer_cast<C_row_caption>(dialog.f_own_widget(dialog.m_widget_ids[row])))
        if (caption->label().text() != text)
            caption->set_text(text);
}

int gf_setup_players_count()
{
    C_Start_new_game__Panel* dialog = gf_new_game_dialog();
    int n = dialog ? dialog->m_players_nr : 2;
    if (g__ME.m_bl_in_editor && gpGI) {
        // Without gpGI the editor too uses the dialog's number, or 2.
        n = gpGI->f_refresh_edit_players_order__ret_Players_q_with_provinces(false);
        if (dialog)
            dialog->m_players_nr = n;
    }
    return std::clamp(n, 0, 8);
}

std::string gf_first_characters(const std::string& text, int n)
{
    // The result of strlen_utf8 serves as a byte count, since substr counts bytes and not
    // characters.
    return text.substr(0, static_cast<std::size_t>(strlen_utf8(text, n)));
}

void gf_fit_setup_dialog_markers(CmyNodeScrollScalePanel& dialog)
{
    dialog.f_dialog_data__update_bubbles(false, false);
    const float u = dialog.m_unit;
    // The square of 2u: with u = 10 it is 400, a radius of 20.
    dialog.m_bubble_touch_radius_sq = 4 * u * u;
    for (const auto& bubble : dialog.m_bubbles) {
        if (!bubble)
            continue;
        const vx::Size size = bubble->content_size();
        const float larger = std::max(size.width, size.height);
        // With u = 10 a 60 x 40 marker gets scale 0.5 and shows as 30 x 20. One without a size
        // keeps its scale, which avoids a division by zero.
        if (larger > 0)
            bubble->set_scale(3 * u / larger);
    }
}
