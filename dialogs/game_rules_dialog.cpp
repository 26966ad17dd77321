/*
 * Shows the rules in g_Game_Rules__current as rows and writes changes straight back to them. On
 * first show the values go from the rules into m_value_need_a; changed rows return through
 * f_dialog_data__limits_and_game_data, while typed money updates the rules and the row value
 * together. Outside the editor, Start asks for a new game and OK leads to the players order; in
 * the editor, OK first hands the money to the provinces with a capital and then returns to the
 * map. Loading and write-back both need gpGI and do nothing without it.
 */
#include "dialogs/game_rules_dialog.h"

#include "common/screens.h"
#include "core/countries.h"
#include "core/game_info.h"
#include "core/game_rules.h"
#include "core/game_start.h"
#include "core/game_step.h"
#include "core/game_step_changes.h"
#include "core/map_edit_wrapper.h"
#include "dialogs/game_start_requests.h"
#include "dialogs/number_text.h"
#include "dialogs/setup_dialog_common.h"
#include "localisation/cle.h"

#include <algorithm>

namespace {

constexpr int kStart = 160, kOk = 174, kCancel = 177, kBack = 185;
// Marks a row value that has not been loaded; the money caption then falls back to the current
// rules.
constexpr int kUnknown_value = 127;

// The rule switch a check-box row edits; -1 for other rows.
int rule_of(int text_nr)
{
    switch (text_nr) {
    case 223: return e_rule_unit_only_on_empty;
    case 224: return e_rule_non_close_attack;
    case 225: return e_rule_close_attack_downgrades;
    case 226: return e_rule_close_attack_captures;
    case 227: return e_rule_capture_ownerless;
    case 228: return e_rule_one_tile_province_units;
    case 229: return e_rule_neutral_protect;
    default: return -1;
    }
}

bool in_editor() { return g__ME.m_bl_in_editor != 0; }

} // namespace

void C_Game_rules__Panel::f_init(int screen_nr)
{
    // The rows are chosen only while no root node exists, so the editor flag, the map need and the
    // online state at that moment decide which rows the dialog keeps until it is built anew.
    if (!m_root_node) {
        m_image_background = in_editor() && gpGI ? "png/dialogs/empty_2.png" : "png/dialogs/bg/bg__33.png";
        gf_set_setup_dialog_pictures(*this);
        m_title.clear();
        m_bl_button_columns = 1;
        m_bl_layout_labels = 1;
        m_bl_keep_row_texts = 1;
        // Entry k of m_widget_ids and entry k of m_row_kinds describe the same row, so both lists
        // must grow together, which add() sees to.
        m_widget_ids = {222, k_money_id, 223, 224, 225, 226, 227};
        m_row_kinds = {1, 6, 4, 4, 4, 4, 4};
        auto add = [this](int id, int kind) {
            m_widget_ids.push_back(id);
            m_row_kinds.push_back(kind);
        };
        if (in_editor())
            add(228, E_WIDGET_KIND::e_check_box);
        add(229, E_WIDGET_KIND::e_check_box);
        if (!in_editor() && g_e_create_load___Map_need_for_val == 2)
            add(kStart, E_WIDGET_KIND::e_button);
        add(kOk, E_WIDGET_KIND::e_button);
        if (!in_editor())
            add(gf_online_set_up() ? kCancel : kBack, E_WIDGET_KIND::e_button);
        // These lists are sized after the last add(), so that every row has an entry. The index
        // used for the money row is valid because k_money_id is in the fixed list above; for an
        // absent id money_row() would give -1.
        m_edit_max_length.assign(m_widget_ids.size(), 0);
        m_edit_input_mode.assign(m_widget_ids.size(), 0);
        m_edit_max_length[size_t(money_row())] = -5;
        gf_store_row_texts(*this);
        f_dialog_data__update_text();
    }
    CmyNodeScrollScalePanel::f_init(screen_nr);
}

void C_Game_rules__Panel::f_on_ScreenSizeChanged()
{
    CmyNodeScrollScalePanel::f_on_ScreenSizeChanged();
    gf_fit_setup_dialog_markers(*this);
}

int C_Game_rules__Panel::money_row() const
{
    const auto it = std::find(m_widget_ids.begin(), m_widget_ids.end(), k_money_id);
    return it == m_widget_ids.end() ? -1 : int(it - m_widget_ids.begin());
}

void C_Game_rules__Panel::f_dialog_data__SET____m_value_need_a____from____game_data()
{
    if (!gpGI || m_value_need_a.empty())
        return;
    // Both bounds matter: outside the editor a dialog with Start has 11 rows but f_value_count()
    // gives 10 values, and the last row, a button, needs none.
    for (std::size_t row = 0; row < m_value_need_a.size() && row < m_widget_ids.size(); ++row) {
        if (!f_row_widget(row))
            continue;
        const int id = m_widget_ids[row];
        if (id == k_money_id)
            m_value_need_a[row] = g_Game_Rules__current.m_start_money;
        else if (rule_of(id) >= 0)
            m_value_need_a[row] = g_Game_Rules__current.m_switches[rule_of(id)];
    }
}

void C_Game_rules__Panel::f_dialog_data__limits_and_game_data(bool authoritative)
{
    if (authoritative || !gpGI)
        return;
    for (std::size_t row = 0; row < m_value_need_a.size() && row < m_widget_ids.size(); ++row) {
        const int id = m_widget_ids[row];
        // Only ids 223 to 233 can carry rule data, so row 222 and the buttons never reach the
        // rules.
        if (!f_row_widget(row) || id < 223 || id > k_money_id)
            continue;
        if (id == k_money_id)
            g_Game_Rules__current.m_start_money = m_value_need_a[row];
        else if (rule_of(id) >= 0)
            g_Game_Rules__current.m_switches[rule_of(id)] = m_value_need_a[row] != 0;
    }
}

void C_Game_rules__Panel::f_dialog_data__SET__first_show()
{
    m_scroll_ratio_to_restore = 1;
    // The fill with the unknown mark comes first, so a row that loading skips, such as a button,
    // keeps no value from the last show. The box is filled after loading because it takes its text
    // from the row value.
    m_value_need_a.assign(f_value_count(), kUnknown_value);
    m_difference_bits.assign(m_widget_ids.size(), false);
    f_dialog_data__SET____m_value_need_a____from____game_data();
    f_set_EditBox_text(nullptr);
    gf_show_setup_dialog(*this);
}

void C_Game_rules__Panel::f_dialog_data__update_text()
{
    for (std::size_t row = 0; row < m_widget_ids.size() && row < m_row_texts.size(); ++row) {
        const int id = m_widget_ids[row];
        if (id < 1 || id > 550)
            continue;
        if (id != k_money_id) {
            m_row_texts[row] = mLE.getText(id, false);
            continue;
        }
        const int money = row < m_value_need_a.size() && m_value_need_a[row] != kUnknown_value
                              ? m_value_need_a[row]
                              : g_Game_Rules__current.m_start_money;
        const std::string caption = mLE.getText(k_money_id, true, std::to_string(money));
        // A new caption also means a new layout, so an unchanged text skips both.
        if (caption != m_row_texts[row]) {
            gf_set_row_caption(*this, row, caption);
            f_on_ScreenSizeChanged();
        }
    }
    f_dialog_data__update_bubbles(false, false);
}

void C_Game_rules__Panel::f_set_EditBox_text(vx::EditBox* box)
{
    const int row = money_row();
    if (row < 0 || size_t(row) >= m_edit_boxes.size() || !m_edit_boxes[size_t(row)])
        return;
    vx::EditBox& money_box = *m_edit_boxes[size_t(row)];
    if (box && box != &money_box)
        return;
    const int money = size_t(row) < m_value_need_a.size() ? m_value_need_a[size_t(row)]
                                                          : g_Game_Rules__current.m_start_money;
    const std::string text = std::to_string(money);
    if (money_box.text() != text)
        money_box.set_text(text);
}

void C_Game_rules__Panel::f_user_changed_the_EditBox_text_so_get_it(int /*widget_id*/, vx::EditBox& box,
                                                                      const std::string& text)
{
    const int row = money_row();
    if (row < 0 || size_t(row) >= m_edit_boxes.size() || m_edit_boxes[size_t(row)].get() != &box)
        return;
    const std::optional<int> money = gf_parse_dialog_number(text);
    if (!money)
        return;
    // Both copies change together: with the old number left in m_value_need_a, the next write-back
    // in f_dialog_data__limits_and_game_data would undo the typed money, and the caption would
    // show the old one.
    g_Game_Rules__current.m_start_money = *money;
    if (size_t(row) < m_value_need_a.size())
        m_value_need_a[size_t(row)] = *money;
    f_dialog_data__update_text();
}

void C_Game_rules__Panel::give_capitals_the_money()
{
    CGame_Step_Full* current = g_GS_Changes.f_current_step();
    if (!current)
        return;
    // Overwrites whatever money these provinces held; provinces without a capital keep theirs.
    for (auto& [id, province] : current->m_countries_list)
        if (province.m_capital != 0)
            province.m_money = g_Game_Rules__current.m_start_money;
}

void C_Game_rules__Panel::menuButtonCallback__react(vx::Widget* sender)
{
    const int id = gf_setup_dialog_press(*this, sender);
    if (id == kStart || id == kOk) {
        if (in_editor()) {
            give_capitals_the_money();
            g_Scene_now = kMap_screen;
        } else if (id == kStart) {
            // Without a main scene hooked in, Start does nothing.
            if (CGame_start_requests* scene = gf_game_start_requests())
                scene->gf_start_new_game_pressed(2, true);
        } else {
            g_Scene_now = kPlayers_order_screen;
        }
    } else if (id == kCancel) {
        gf_leave_the_set_up();
    } else if (id == kBack) {
        g_Scene_now = kNew_game_screen;
    }
}

void C_Game_rules__Panel::f_cancel_pressed() { gf_leave_the_set_up(); }

