/*
 * Shows one edit box with OK and Cancel for the request in g__EB__new, a number in mode 0 or a
 * text in mode 1. The first show copies the request to g__EB__cur, which supplies the title, the
 * number and the return screen, while edited text stays in g__EB__new. Typing updates the caption,
 * and for texts the OK button as well. Only OK carries the result on, to the selected province or
 * to the map texts.
 */
#include "dialogs/edit_box_panel.h"

#include "common/screens.h"
#include "common/text_functions.h"
#include "common/utf8_functions.h"
#include "core/game_info.h"
#include "core/game_start.h"
#include "core/game_step.h"
#include "core/game_step_changes.h"
#include "core/map_edit_wrapper.h"
#include "core/pending_input.h"
#include "dialogs/edit_box_wrapper.h"
#include "dialogs/map_texts_seam.h"
#include "dialogs/number_text.h"
#include "view/panel_helpers.h"
#include "view/widget_registry.h"
#include "localisation/cle.h"
#include "core/shown_message.h"
#include "view/game_screen_map.h"

#include <algorithm>

namespace {

constexpr int kScreen = 32;
constexpr int kOpaque = 255;
constexpr int kDimmed = 70;

bool text_request(const C_EditBox_wrapper& r)
{
    return r.m_title_text_nr == E_EDIT_BOX_TITLE::e_map_name || r.m_title_text_nr == E_EDIT_BOX_TITLE::e_map_comment;
}

// Null without a selection, without a current step, or when the step's list lacks the id. The
// pointer leads into the current step, so callers look it up anew and do not keep it.
CCountries_List_E* selected_province()
{
    const uint16_t id = g_map_marks.m_selected_province.m_id;
    CGame_Step_Full* step = g_GS_Changes.f_current_step();
    if (id == 0 || !step)
        return nullptr;
    const auto it = step->m_countries_list.find(id);
    return it != step->m_countries_list.end() ? &it->second : nullptr;
}

// Only spaces and line breaks at the two ends go, so " \n a b \n" becomes "a b". A text made of
// nothing else becomes empty, which keeps OK disabled for map texts.
void trim_spaces_and_breaks(std::string& text)
{
    const size_t first = text.find_first_not_of(" \n");
    if (first == std::string::npos) {
        text.clear();
        return;
    }
    text = text.substr(first, text.find_last_not_of(" \n") - first + 1);
}

// The order of the tests decides: the two text titles win over the rest, and a value of 3 wins
// over the editor.
std::string frame_picture(int title)
{
    if (title == E_EDIT_BOX_TITLE::e_map_comment)
        return "png/dialogs/panel/pa_light_blue.png";
    if (title == E_EDIT_BOX_TITLE::e_map_name)
        return "png/dialogs/panel/pa_dark_blue.png";
    if (g_e_create_load___Map_need_for_val == 3)
        return "png/dialogs/panel/pa_41.png";
    if (g__ME.m_bl_in_editor || g_e_create_load___Map_need_for_val == 1)
        return "png/dialogs/panel/pa_61.png";
    return "png/dialogs/panel/pa_cartoon.png";
}

std::string background_picture()
{
    return g__ME.m_bl_in_editor && gpGI ? "png/dialogs/empty_2.png" : "png/dialogs/bg/bg__33.png";
}

} // namespace

std::string gf_clean_suggested_text(int title_text_nr, std::string text, bool english_interface)
{
    if (english_interface)
        text = gf_str_utf8_clear_not_English_chars(text);
    // Carriage returns go first, so "\r\n" counts as one break below: as a map name "a\r\nb"
    // becomes "a b", while a comment keeps its break.
    gf_replaceAll(text, "\r", "");
    if (title_text_nr == E_EDIT_BOX_TITLE::e_map_comment)
        gf_replaceAll(text, "\n\n\n", "\n\n");
    else
        gf_replaceAll(text, "\n", " ");
    // Trimmed last, because the replacements and removals above can leave a space at either end.
    trim_spaces_and_breaks(text);
    return text;
}

void C_EdiBox__Panel::f_init(int screen_nr)
{
    if (!m_root_node) {
        choose_pictures();
        m_image_row_frame = "png/dialogs/empty_2.png";
        m_image_button = "png/dialogs/btn/bmsu_blue.png";
        m_image_button_selected = "png/dialogs/btn/bmss_blue.png";
        m_title.clear();
    }
    // Set again at each call, also when the widgets exist, so a reopened dialog gets its texts in
    // the present language.
    m_bl_keep_row_texts = 1;
    m_bl_title_row = 0;
    m_bl_button_columns = 0;
    m_bl_layout_labels = 0;
    m_widget_ids = {k_box_id, k_ok_id, k_cancel_id};
    m_row_kinds = {E_WIDGET_KIND::e_edit_box, E_WIDGET_KIND::e_button, E_WIDGET_KIND::e_button};
    m_edit_max_length.assign(3, 0);
    m_edit_input_mode.assign(3, 0);
    m_value_need_a.assign(3, 0);
    m_row_texts = {mLE.getText(k_box_id, false), mLE.getText(k_ok_id, false), mLE.getText(k_cancel_id, false)};
    // Before the first build this only prepares m_row_texts for the rows; without a root node no
    // widget is replaced.
    f_dialog_data__update_text();
    if (!m_root_node)
        CmyNodeScrollScalePanel::f_init(screen_nr);
    f_dialog_data__SET__first_show();
}

void C_EdiBox__Panel::choose_pictures()
{
    m_image_background = background_picture();
    // Reads the new request, because the first show chooses the pictures before it copies that
    // request to g__EB__cur.
    m_image_frame = frame_picture(g__EB__new.m_title_text_nr);
}

void C_EdiBox__Panel::f_on_ScreenSizeChanged()
{
    CmyNodeScrollScalePanel::f_on_ScreenSizeChanged();
    f_dialog_data__update_bubbles(false, false);
}

// Switches the base exchange off. The typed value arrives through
// f_user_changed_the_EditBox_text_so_get_it, so a timer or refresh pass has nothing to read or
// rewrite here.
bool C_EdiBox__Panel::f_dialog_data__get__check_limitations__and__set__wrapper(bool, bool, bool)
{
    m_bl_data_busy = 0;
    return false;
}

void C_EdiBox__Panel::f_dialog_data__SET__first_show()
{
    m_scroll_ratio_to_restore = 1;
    choose_pictures();
    if (m_background)
        m_background->set_texture(m_image_background);
    if (m_frame)
        m_frame->set_texture(m_image_frame);
    C_EditBox_wrapper& cur = g__EB__cur;
    cur = g__EB__new;
    // The longer limit written as text, sign included, sets the length: -500 and 1000 both take 4
    // characters and give 4.
    if (cur.m_mode == 0)
        cur.m_max_length = int(std::max(std::to_string(cur.m_min).size(), std::to_string(cur.m_max).size()));
    m_edit_max_length.assign(3, 0);
    // The sign carries the mode into the row description: a number of up to 4 characters is stored
    // as -4, a text keeps its positive length. The box itself gets the positive length below.
    m_edit_max_length[0] = cur.m_mode == 0 ? -cur.m_max_length : cur.m_max_length;
    // The province's money replaces the number in the request; if no province is found, the
    // requested number stays.
    if (cur.m_title_text_nr == E_EDIT_BOX_TITLE::e_province_money)
        if (const CCountries_List_E* province = selected_province())
            cur.m_number = province->m_money;
    m_value_need_a.assign(3, 0);
    m_value_need_a[0] = cur.m_number;
    if (const auto b = box())
        b->set_max_length(cur.m_max_length);
    m_difference_bits.assign(m_difference_bits.size(), false);
    m_disabled_until_ms = 0;
    f_set_enable(true);
    f_dialog_data__get__check_limitations__and__set__wrapper(false, true, false);
    // Needs g__EB__cur and m_value_need_a[0] to be filled already, since it takes the mode, the
    // length and the number from them.
    f_set_EditBox_text(nullptr);
    f_dialog_data__update_text();
    f_on_ScreenSizeChanged();
    f_dialog_data__update_bubbles(true, true);
    // Comes after f_set_EditBox_text, which may shorten m_s_edited, one of the texts the OK test
    // compares.
    f_refresh_enabled_buttons();
}

std::shared_ptr<vx::EditBox> C_EdiBox__Panel::box() const
{
    return m_edit_boxes.empty() ? nullptr : m_edit_boxes[0];
}

void C_EdiBox__Panel::f_dialog_data__update_text()
{
    if (m_row_texts.size() < 3)
        return;
    const int title = g__EB__cur.m_title_text_nr;
    std::string text;
    // The caption for a map name quotes the edited text, so it can change while the user types;
    // the one for a comment does not depend on the text.
    if (title == E_EDIT_BOX_TITLE::e_map_name)
        text = mLE.getText(title, true, g__EB__new.m_s_edited);
    else if (title == E_EDIT_BOX_TITLE::e_map_comment)
        text = mLE.getText(title, false);
    else
        text = mLE.getText(k_box_id, true, std::to_string(m_value_need_a.empty() ? 0 : m_value_need_a[0]));
    const bool changed = m_row_texts[0] != text;
    m_row_texts[0] = text;
    m_row_texts[1] = mLE.getText(k_ok_id, false);
    m_row_texts[2] = mLE.getText(k_cancel_id, false);
    // A new layout is made only for a changed caption, and before the build only the text is
    // stored.
    if (changed && m_root_node) {
        f_replace_widget_text(k_box_id, text, false);
        f_on_ScreenSizeChanged();
    }
}

// Null stands for the dialog's own box; a call for another box is ignored.
void C_EdiBox__Panel::f_set_EditBox_text(vx::EditBox* given)
{
    const std::shared_ptr<vx::EditBox> b = box();
    if (!b || (given && given != b.get()))
        return;
    std::string text;
    if (g__EB__cur.m_mode == 1) {
        std::string& edited = g__EB__new.m_s_edited;
        // Shortens the request's own text and not a copy, so OK does not send more than the box
        // was given.
        edited.resize(size_t(strlen_utf8(edited, g__EB__cur.m_max_length)));
        text = edited;
    } else if (g__EB__cur.m_title_text_nr == E_EDIT_BOX_TITLE::e_province_money) {
        text = std::to_string(m_value_need_a.empty() ? 0 : m_value_need_a[0]);
    } else {
        return;
    }
    if (b->text() != text)
        b->set_text(text);
}

void C_EdiBox__Panel::f_user_changed_the_EditBox_text_so_get_it(int, vx::EditBox& given, const std::string&)
{
    const std::string& typed = given.text();
    if (g__EB__new.m_mode == 1) {
        const int title = g__EB__new.m_title_text_nr;
        const bool english = mLE.m_CurrentLanguageCode == gf_map_texts_english_code();
        // The caption, the OK test and apply_ok use this cleaned text, so a map name typed as "Map
        // " counts as "Map".
        g__EB__new.m_s_edited = title == E_EDIT_BOX_TITLE::e_map_name || title == E_EDIT_BOX_TITLE::e_map_comment
                                    ? gf_clean_suggested_text(title, typed, english)
                                    : typed;
        f_dialog_data__update_text();
        f_refresh_enabled_buttons();
        return;
    }
    if (g__EB__new.m_title_text_nr != E_EDIT_BOX_TITLE::e_province_money)
        return;
    const std::optional<int> value = gf_parse_dialog_number(typed);
    // Input that is not a number keeps the last good value: after 120 and then a refused text, OK
    // still writes 120.
    if (!value)
        return;
    // Both copies must change together: the caption reads m_value_need_a[0], while apply_ok reads
    // g__EB__cur.m_number.
    m_value_need_a[0] = *value;
    g__EB__cur.m_number = *value;
    f_dialog_data__update_text();
}

void C_EdiBox__Panel::f_refresh_enabled_buttons()
{
    const std::shared_ptr<vx::Widget> ok = f_own_widget(k_ok_id);
    if (!ok)
        return;
    const C_EditBox_wrapper& r = g__EB__new;
    // Only map names and comments can hold OK back: their text must not be empty, must differ from
    // the initial one, and adding must be allowed. Other requests leave it enabled.
    const bool enabled =
        !text_request(g__EB__cur) || (!r.m_s_edited.empty() && r.m_s_edited != r.m_s_initial && gf_map_texts_allowed_to_add());
    ok->set_enabled(enabled);
    ok->set_opacity(enabled ? kOpaque : kDimmed);
}

void C_EdiBox__Panel::apply_ok()
{
    if (g__EB__cur.m_title_text_nr == E_EDIT_BOX_TITLE::e_province_money) {
        if (CCountries_List_E* province = selected_province())
            province->m_money = g__EB__cur.m_number;
        g_GS_Changes.f_refresh_selected_tile_info(false);
    } else if (text_request(g__EB__cur) && gf_map_texts_allowed_to_add()) {
        gf_map_texts_add(std::string(g__EB__new.m_s_edited));
    }
}

void C_EdiBox__Panel::menuButtonCallback__react(vx::Widget* sender)
{
    if (gf_Msg_shown())
        gf_hide_and_clean_error_msg(32, true);
    // Cleared before the early returns, so an ignored press leaves 0 and not the id of an earlier
    // one.
    g_last_widget_pressed = 0;
    if (!sender || g_Scene_now != kScreen)
        return;
    const auto it = m_text_nr_of_widget.find(std::static_pointer_cast<vx::Widget>(sender->shared_from_this()));
    if (it == m_text_nr_of_widget.end())
        return;
    // A number that is not a widget id is recorded as 0 and matches neither button.
    const int id = gf_is_widget_id(it->second) ? it->second : 0;
    g_last_widget_pressed = id;
    if (id == k_ok_id)
        apply_ok();
    // Runs after apply_ok, so the result is written before the screen changes. Cancel takes the
    // same way out without applying anything.
    if (id == k_ok_id || id == k_cancel_id)
        g_Scene_now = g__EB__cur.m_return_screen;
}
