// Which editor-bar buttons and counts are shown, the money button's look, and the presses that
// change the editor state.
#include "view/game_screen_edit.h"

#include "core/game_step_changes.h"
#include "core/map.h"
#include "core/map_edit_wrapper.h"
#include "platform/engine/director.h"
#include "view/game_screen_edit_table.h"
#include "view/game_screen_map.h"
#include "view/game_screen_play.h"
#include "view/game_screen_play_buttons.h"
#include "view/game_screen_play_links.h"

#include <string>

namespace {

constexpr std::uint8_t kFull_opacity = 255;
// About 29 percent of full opacity, for the controls of the mode that is off.
constexpr std::uint8_t kFaded_opacity = 75;
// The unit type under each of the count labels 12 to 23.
constexpr int kCounted_units[12] = {1, 4, 3, 2, 6, 7, 9, 11, 5, 8, 10, 12};

// An index outside the vector counts as 0, so the count lists may be shorter than the brushes
// expect.
int count_at(const std::vector<int>& counts, int i) { return i >= 0 && i < int(counts.size()) ? counts[i] : 0; }

// Count of the terrain brush under label k (1 to 10).
int terrain_count(int k)
{
    // These two brushes are not player colours, so their label number is the index into the
    // counts. For a colour, label 3 means colour 2; if player 5 has it, the count comes from index
    // 6.
    if (k == 1 || k == 10)
        return count_at(g__ME.m_tiles_by_owner, k);
    // The brush of colour c counts the tiles of the player shown in colour c.
    for (int player = 1; player <= 8; ++player)
        if (g__ME.m_players_color[player] == k - 1)
            return count_at(g__ME.m_tiles_by_owner, player + 1);
    // No player has this colour.
    return 0;
}

// The current number may lie outside the history, so this is asked before the bar is refreshed.
bool has_current_snapshot()
{
    return g_change_nr_current_A >= 0 && g_change_nr_current_A < int(g_GS_Changes.m_steps_history.size());
}

void set_opacity(const vx::NodePtr& node, std::uint8_t opacity)
{
    if (node)
        node->set_opacity(opacity);
}

bool painting() { return g__ME.m_paint_switch >= 1; }

} // namespace

// The number last written is kept per label, and the text is set just when it changes. A missing
// label returns before its number is stored, so it is filled once it exists.
void CGameScreen_Edit::f_refresh_count_labels()
{
    auto show_number = [this](int k, int number) {
        if (!m_labels[k] || m_label_values[k] == number)
            return;
        m_label_values[k] = number;
        m_labels[k]->set_text(std::to_string(number));
    };
    for (int k = 1; k <= 10; ++k)
        show_number(k, terrain_count(k));
    // Label 11 is left out: it belongs to the first object brush, which keeps the tile's unit and
    // has nothing to count.
    for (int k = 12; k < k_labels_Q; ++k)
        show_number(k, count_at(g__ME.m_tiles_by_unit, kCounted_units[k - 12]));
}

// With apply false it stops after the province buttons; the rest of the bar is set with apply
// true. Nothing is touched without a current snapshot or while the selected cell lies outside the
// map.
void CGameScreen_Edit::f_refresh_buttons_visibility(bool apply)
{
    if (!has_current_snapshot() || g_map_marks.m_selected_cell[0] >= CMap::m_w
        || g_map_marks.m_selected_cell[1] >= CMap::m_h)
        return;
    const vx::Size window = vx::director().window_size();
    const bool wider = window.width > window.height;
    g_G_Screen_Map.m_bl_portrait = window.width < window.height;
    const bool auto_move_running = gf_is_auto_move_kind(g_GS_Changes.m_auto_move_kind_running);
    const bool group_open = m_bl_terrain_brushes_open || m_bl_object_brushes_open;
    if (apply)
        gf_set_shown(m_icons[e_money], g_GS_Changes.m_wave_end_ms == 0 && !auto_move_running);
    // Without a running game the mode that shows the attack and defence icons all the time is
    // switched off.
    if (!g_GS_Changes.m_bl_game_running && EGGI::g_button_icon_EYE_mode == 2)
        EGGI::g_button_icon_EYE_mode = 0;
    gf_ask_for__refresh_attack_defence_icons_visibility();
    // The value -1 means that the first count has not been written yet. After that the counts are
    // renewed while a palette is open, as closed palettes hide them.
    if (m_label_values[1] == -1 || group_open)
        f_refresh_count_labels();

    auto show = [this](int index, bool shown) {
        gf_set_shown(m_buttons[index], shown);
        gf_set_shown(m_icons[index], shown);
    };
    const bool province_buttons = g__ME.m_bl_in_editor && !painting();
    show(e_pre_province, province_buttons);
    show(e_nxt_province, province_buttons);
    if (!apply)
        return;

    // In portrait an open palette takes the places of the side buttons, so they give way; in
    // landscape it leaves them room.
    const bool side_room = !group_open || wider;
    const int done = g__ME.m_changes_done;
    show(e_undo, g_GS_Changes.m_bl_game_running && done > 0 && side_room);
    // Redo needs at least one undone change: with 3 of 3 changes done undo is shown and redo is
    // not; with 2 of 3 both are.
    show(e_redo, g_GS_Changes.m_bl_game_running && done + 1 <= g__ME.m_changes_Q && side_room);
    show(e_share, false);
    show(e_menu, true);
    show(e_move, true);
    // Move and the two group buttons fade in opposition, so the bright ones tell whether a press
    // on the map paints.
    const std::uint8_t move_opacity = painting() ? kFaded_opacity : kFull_opacity;
    const std::uint8_t group_opacity = painting() ? kFull_opacity : kFaded_opacity;
    for (int i : {int(e_move), int(e_terrain_group), int(e_object_group)}) {
        set_opacity(m_buttons[i], i == e_move ? move_opacity : group_opacity);
        set_opacity(m_icons[i], i == e_move ? move_opacity : group_opacity);
    }
    for (int i = e_first_terrain; i <= e_last_terrain; ++i)
        show(i, m_bl_terrain_brushes_open);
    for (int k = 1; k <= 10; ++k)
        gf_set_shown(m_labels[k], m_bl_terrain_brushes_open);
    for (int i = e_first_object; i <= e_last_object; ++i)
        show(i, m_bl_object_brushes_open);
    for (int k = 11; k < k_labels_Q; ++k)
        gf_set_shown(m_labels[k], m_bl_object_brushes_open);
    show(e_zoom_out, side_room);
    show(e_zoom_in, side_room);
}

// Painting and a selection exclude each other: while painting, the money texts, the selected
// province and the selected unit are cleared before the highlights are updated. After that the
// money button gets its look from the state just set.
void CGameScreen_Edit::f_refresh_Create_button()
{
    if (painting()) {
        for (const std::shared_ptr<vx::Label>& label : {m_labels[0], m_label_income})
            if (label)
                label->set_text("");
        g_map_marks.m_selected_province.m_id = 0;
        g_map_marks.m_selected_unit_cell = CSelected_unit_cell();
        g_GS_Changes.f_clean_selection(false, true, true);
        g_map_marks.f_update_hightlites(true);
    }
    if (!m_icons[e_money] || !m_buttons[e_money])
        return;
    const char* icon = "png/btn/btn_coin.png";
    const char* normal = "png/dialogs/btn/bmsu_brown.png";
    const char* selected = "png/dialogs/btn/bmss_brown.png";
    // The coin picture needs a selected province with an id above 256; otherwise the button's
    // colour tells whether the map has human players.
    if (painting() || g_map_marks.m_selected_province.m_id <= 256) {
        const bool humans = g__ME.m_humans_Q != 0;
        icon = humans ? "png/btn/menu_yel.png" : "png/btn/menu_bla.png";
        normal = humans ? "png/dialogs/btn/bmsu_gold.png" : "png/dialogs/btn/bmsu_red.png";
        selected = humans ? "png/dialogs/btn/bmss_gold.png" : "png/dialogs/btn/bmss_red.png";
    }
    m_icons[e_money]->set_texture(icon);
    m_buttons[e_money]->load_textures(normal, selected);
}

// Switches between painting and moving. On the way back to moving, the provinces and the capitals
// able to buy are derived again from the painted map, since painting may have changed both.
void CGameScreen_Edit::f_press_move()
{
    g__ME.m_paint_switch = g__ME.m_paint_switch < 1 ? 1 : 0;
    if (!painting()) {
        if (CGame_Step_Full* step = g_GS_Changes.f_current_step()) {
            step->m_countries_id_map.refresh_countries_list(E_update_provinces_money::e_keep);
            // Emptied first, or capitals that were painted over would stay in the set.
            step->m_capitals_able_to_buy.clear();
            // A capital is one number, x * 256 + y: 1287 is the tile (5, 7). The value 0 means
            // that the province has no capital.
            for (const auto& [id, province] : step->m_countries_list)
                if (province.m_capital != 0)
                    step->m_capitals_able_to_buy.insert(CBPT(province.m_capital / 256, province.m_capital % 256));
        }
        // Three wide digits serve as the sample that the main font is fitted to in the next call.
        if (m_label_fit_main)
            m_label_fit_main->set_text("888");
        f_refresh_buttons_texts_pos_size(false);
    }
    f_refresh_Create_button();
    m_bl_terrain_brushes_open = 0;
    m_bl_object_brushes_open = 0;
    f_hand_map_window();
    m_bl_refresh_buttons_visibility__asked = 1;
}

// A second press closes the palette, but painting stays on with the brush chosen before. Both
// flags are set before the map window is handed over, because its top margin depends on them.
void CGameScreen_Edit::f_press_terrain_group()
{
    m_bl_terrain_brushes_open = !m_bl_terrain_brushes_open;
    m_bl_object_brushes_open = 0;
    g__ME.m_paint_switch = 1;
    f_hand_map_window();
    f_refresh_Create_button();
    m_bl_refresh_buttons_visibility__asked = 1;
}

void CGameScreen_Edit::f_press_object_group()
{
    m_bl_object_brushes_open = !m_bl_object_brushes_open;
    m_bl_terrain_brushes_open = 0;
    g__ME.m_paint_switch = 1;
    f_hand_map_window();
    f_refresh_Create_button();
    m_bl_refresh_buttons_visibility__asked = 1;
}

void CGameScreen_Edit::f_close_groups_after_brush_press(bool keep_terrain_open, bool keep_object_open)
{
    // The chosen brush's group stays open only in landscape.
    const vx::Size window = vx::director().window_size();
    // A square window counts as portrait here, so its palettes close after a choice.
    const bool landscape = window.height < window.width;
    m_bl_terrain_brushes_open = keep_terrain_open && landscape;
    m_bl_object_brushes_open = keep_object_open && landscape;
    g__ME.m_paint_switch = 1;
    m_bl_refresh_buttons_visibility__asked = 1;
    m_relayout_countdown = 2;
    // Forced, because the placement also hands over the map margins for the new flags and puts the
    // chosen brush on its group button.
    f_refresh_buttons_pos_size(true);
}

void CGameScreen_Edit::f_press_terrain_brush(int index)
{
    if (index < e_first_terrain || index > e_last_terrain)
        return;
    // The brush number counts from the first terrain button, so 0 is the brush that keeps the
    // owner.
    g__ME.m_brush_owner = static_cast<unsigned char>(index - e_first_terrain);
    f_close_groups_after_brush_press(m_bl_terrain_brushes_open, false);
}

void CGameScreen_Edit::f_press_object_brush(int index)
{
    if (index < e_first_object || index > e_last_object)
        return;
    g__ME.m_brush_unit = static_cast<unsigned char>(gf_edit_object_brush_unit(index));
    // Stored one higher than the index, so that 0 can mean no button;
    // f_dress_group_and_terrain_icons subtracts the one again.
    g__ME.m_brush_unit_button = static_cast<unsigned char>(index + 1);
    f_close_groups_after_brush_press(false, m_bl_object_brushes_open);
}
