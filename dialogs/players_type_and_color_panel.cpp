/*
 * Shows the eight places of the editor's players order as buttons and writes each change straight
 * into g__ME or the player records. A press is turned into an id by pressed_id; an arrow then
 * moves a colour between places, a place button flips its player's human flag, and OK leaves for
 * the map in the editor. After a change the button texts are built again from the order table and
 * the records, not from the pairs in m_value_need_a.
 */
#include "dialogs/players_type_and_color_panel.h"

#include "common/screens.h"
#include "common/utf8_functions.h"
#include "core/game_info.h"
#include "core/game_start.h"
#include "core/game_step_changes.h"
#include "core/map_edit_wrapper.h"
#include "core/pending_input.h"
#include "view/panel_helpers.h"
#include "view/widget_registry.h"
#include "localisation/cle.h"
#include "core/shown_message.h"
#include "view/game_screen_edit.h"
#include "view/game_screen_map.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kScreen = 30;
constexpr int kPlaces_Q = 8;
constexpr int kName_cut = 20;

// The sign carries the state: 3 means player 3 is in the game, -3 the same player out of it. Code
// that needs the player either way takes the absolute value.
bool in_the_game(int place) { return g__ME.m_players_order[place] > 0; }

// Works for single steps only: 0 becomes 8 and 9 becomes 1.
int wrap_place(int k) { return k < 1 ? kPlaces_Q : k > kPlaces_Q ? 1 : k; }

bool any_place_in_the_game()
{
    for (int k = 1; k <= kPlaces_Q; ++k)
        if (in_the_game(k))
            return true;
    return false;
}

std::string first_characters(const std::string& text, int n) { return text.substr(0, size_t(strlen_utf8(text, n))); }

} // namespace

void C_Panel__Players_type_and_color::f_init(int screen_nr)
{
    if (m_root_node) {
        CmyNodeScrollScalePanel::f_init(screen_nr);
        return;
    }
    const std::string need = g_e_create_load___Map_need_for_val == 3 ? "41" : "61";
    const bool online = g_e_create_load___Map_need_for_val == 3;
    m_image_background = g__ME.m_bl_in_editor && gpGI ? "png/dialogs/empty_2.png" : "png/dialogs/bg/bg__4.png";
    m_image_frame = online ? "png/dialogs/panel/pa_41.png" : "png/dialogs/panel/pa_61.png";
    m_image_row_frame = "png/dialogs/panel/pa_to_trasnparent_" + need + ".png";
    m_image_button = "png/dialogs/btn/bmsu_blue.png";
    m_image_button_selected = "png/dialogs/btn/bmss_blue.png";
    m_title.clear();
    m_bl_button_columns = 0;
    m_bl_layout_labels = 1;
    m_widget_ids = {k_title_id};
    m_row_kinds = {E_WIDGET_KIND::e_label};
    // The title is row 0, so the button of place k lands on row k, which f_player_of_row relies
    // on.
    for (int id = k_first_place_id; id <= k_last_place_id; ++id) {
        m_widget_ids.push_back(id);
        m_row_kinds.push_back(E_WIDGET_KIND::e_button);
    }
    m_widget_ids.push_back(k_ok_id);
    m_row_kinds.push_back(E_WIDGET_KIND::e_button);
    if (gpGI)
        gpGI->f_refresh_edit_players_order__ret_Players_q_with_provinces(false);
    CmyNodeScrollScalePanel::f_init(screen_nr);
}

// Place k's row shows the player of the editor's order there, out of the game or not.
int C_Panel__Players_type_and_color::f_player_of_row(std::size_t row) const
{
    if (row < 1 || row > size_t(kPlaces_Q))
        return 0;
    return std::abs(int(g__ME.m_players_order[row]));
}

int C_Panel__Players_type_and_color::places_Q() const
{
    return g__ME.m_bl_in_editor ? g__ME.m_players_Q : kPlaces_Q;
}

// Two values per place, as the players order dialog keeps them: the alliance number and twice
// the bot level less one. Nothing reads them.
void C_Panel__Players_type_and_color::prepare_values()
{
    const int places = places_Q();
    if (!gpGI || places < 1)
        return;
    m_value_need_a.assign(size_t(2 * places), 127);
    // The loop stops at eight places even if the editor counts more, and a place without a player
    // record keeps 127. Place 2 with bot level 3 puts 4 at index 3.
    for (int k = 1; k <= places && k <= kPlaces_Q; ++k)
        if (const CPlayer_Info* player = gpGI->f_player(std::abs(int(g__ME.m_players_order[k])))) {
            m_value_need_a[size_t(2 * (k - 1))] = player->m_ally_nr;
            m_value_need_a[size_t(2 * (k - 1) + 1)] = (player->m_bot_level - 1) * 2;
        }
}

void C_Panel__Players_type_and_color::f_dialog_data__SET__first_show()
{
    m_scroll_ratio_to_restore = 1;
    prepare_values();
    m_difference_bits.assign(size_t(std::max(places_Q(), 0)), false);
    if (g__ME.m_bl_in_editor && gpGI)
        gpGI->f_refresh_all_players_name();
    m_disabled_until_ms = 0;
    f_set_enable(true);
    // Passing true for authoritative sets m_bl_values_rule, which f_dialog_data__SET hands on in
    // its later passes.
    f_dialog_data__get__check_limitations__and__set__wrapper(false, true, false);
    f_zoom_out_max();
    f_on_ScreenSizeChanged();
    f_dialog_data__update_bubbles(true, true);
}

void C_Panel__Players_type_and_color::f_dialog_data__GET()
{
    if (!m_bl_data_busy)
        f_dialog_data__get__check_limitations__and__set__wrapper(false, false, false);
}

// No differences are looked for, so the result is false in every case. With apply set the texts
// are not rebuilt, and the pairs become zeros if m_bl_enabled_asked is set.
bool C_Panel__Players_type_and_color::f_dialog_data__get__check_limitations__and__set__wrapper(bool apply,
                                                                                               bool authoritative, bool)
{
    m_bl_data_busy = 1;
    if (authoritative)
        m_bl_values_rule = 1;
    if (gpGI && m_bl_enabled_asked) {
        if (apply)
            m_value_need_a.clear();
        // Sixteen entries are two for each of the eight places; without the clear, pairs already
        // there survive the resize.
        m_value_need_a.resize(16, 0);
        m_slider_max_old.assign(16, 6);
        m_slider_max_new.assign(16, 6);
    }
    if (!apply) {
        m_recheck_asked = 0;
        f_dialog_data__update_text();
    }
    m_bl_data_busy = 0;
    return false;
}

void C_Panel__Players_type_and_color::f_dialog_data__SET()
{
    if (m_bl_data_busy)
        return;
    prepare_values();
    f_dialog_data__get__check_limitations__and__set__wrapper(false, m_bl_values_rule, false);
}

void C_Panel__Players_type_and_color::f_dialog_data__update_text()
{
    if (!gpGI)
        return;
    for (int k = 1; k <= kPlaces_Q; ++k) {
        const int p = g__ME.m_players_order[k];
        // Only a positive entry is looked up, so a place out of the game takes the same path as
        // one whose record is not found.
        const CPlayer_Info* player = p > 0 ? gpGI->f_player(p) : nullptr;
        const std::shared_ptr<vx::Button> button =
            std::dynamic_pointer_cast<vx::Button>(f_own_widget(k_first_place_id + k - 1));
        if (!button)
            continue;
        // A place out of the game keeps its own text: its number, out of the game.
        if (!player) {
            button->set_title_text(gf_row_text(k_first_place_id + k - 1));
            continue;
        }
        button->set_title_text(mLE.getText(201, true, std::to_string(k), first_characters(player->m_name, kName_cut)));
        button->title_label().set_color({255, 255, 255});
    }
}

// Swaps the colours of the players at this place and the next one, and goes on in the same
// direction until a swap touches a place in the game. If places 3 and 2 are out and 1 is in, up
// from 3 swaps 3 with 2, then 2 with 1, so the colour of place 3 ends at place 1. If the pressed
// place is in the game, one swap is enough.
void C_Panel__Players_type_and_color::f_walk_colour(int place, int step)
{
    // With no place in the game nothing would end the walk early, and it would shift colours all
    // the way round.
    if (!gpGI || gpGI->m_players.size() < 2 || !any_place_in_the_game())
        return;
    int k = place;
    for (int steps = 0; steps < kPlaces_Q && k >= 1 && k <= kPlaces_Q; ++steps) {
        const int a = std::abs(int(g__ME.m_players_order[k]));
        // An entry outside 1 to 8 ends the walk before it is used as an index; swaps already made
        // stay.
        if (a < 1 || a > kPlaces_Q)
            return;
        const int next = wrap_place(k + step);
        const int b = std::abs(int(g__ME.m_players_order[next]));
        if (b < 1 || b > kPlaces_Q)
            return;
        std::swap(g__ME.m_players_color[a], g__ME.m_players_color[b]);
        if (in_the_game(k) || in_the_game(next))
            return;
        k = next;
    }
}

void C_Panel__Players_type_and_color::f_toggle_human(int place)
{
    if (!gpGI)
        return;
    // The refresh comes first so that the place is looked up in the order it leaves behind. A
    // place out of the game is not switched.
    gpGI->f_refresh_edit_players_order__ret_Players_q_with_provinces(false);
    CPlayer_Info* player = gpGI->f_player(g__ME.m_players_order[place]);
    if (g__ME.m_players_order[place] < 1 || !player)
        return;
    player->m_bl_human = !player->m_bl_human;
    // The captions are built from m_name, so the names have to be refreshed before the texts.
    gpGI->f_refresh_all_players_name();
    f_dialog_data__update_text();
}

int C_Panel__Players_type_and_color::pressed_id(vx::Widget* sender) const
{
    // The map is keyed by shared pointers, so the sender must already be owned by one. A widget
    // found here with an unusable id gives 0 without a look at the arrows, which are searched in
    // the registry only when the map has no entry.
    const auto it = m_text_nr_of_widget.find(std::static_pointer_cast<vx::Widget>(sender->shared_from_this()));
    if (it != m_text_nr_of_widget.end())
        return gf_is_widget_id(it->second) ? it->second : 0;
    for (int id = k_first_up_arrow; id <= k_last_arrow; ++id)
        if (gf_registered_widget(id).get() == sender)
            return id;
    return 0;
}

void C_Panel__Players_type_and_color::menuButtonCallback__react(vx::Widget* sender)
{
    if (gf_Msg_shown())
        gf_hide_and_clean_error_msg(30, true);
    // Cleared before the checks, so an ignored press leaves 0 and not the id of the previous
    // press.
    g_last_widget_pressed = 0;
    if (!sender || g_Scene_now != kScreen)
        return;
    const int id = pressed_id(sender);
    g_last_widget_pressed = id;
    if (id >= k_first_up_arrow && id <= k_last_arrow) {
        const bool up = id < k_first_down_arrow;
        f_walk_colour(up ? id - (k_first_up_arrow - 1) : id - (k_first_down_arrow - 1), up ? -1 : 1);
        // The walk changes only the colour table, so the panel must be reloaded, laid out and
        // redrawn afterwards.
        f_dialog_data__SET();
        f_on_ScreenSizeChanged();
        gf_ask_big_redraw(3);
    } else if (id >= k_first_place_id && id <= k_last_place_id) {
        f_toggle_human(id - (k_first_place_id - 1));
    } else if (id == k_ok_id && g__ME.m_bl_in_editor) {
        // Outside the editor this branch is not taken, and OK leaves the screen as it is.
        g__ME.m_humans_Q_shown = -2;
        g_G_Screen_Edit.m_bl_refresh_buttons_visibility__asked = 1;
        g_GS_Changes.f_update_map_PQ__alive_provinces__and__actual_map_size(false, false);
        g_Scene_now = kMap_screen;
    }
}
