/*
 * Ties five global switches to rows of check boxes through a table of pointers, so loading and
 * applying are the same loop run in opposite directions. The values travel through m_value_need_a
 * in between, and the rows are described before the base class builds the widgets.
 */
#include "dialogs/app_settings_panel.h"

#include "common/app_switches.h"
#include "localisation/cle.h"
#include "dialogs/hint_press_check.h"
#include "core/shown_message.h"

#include <array>

namespace {

constexpr int kTitle_text = 215;

// The switches behind rows 1 to 5, in row order.
const std::array<unsigned char*, C_App_settings__Panel::k_switches_Q> kSwitches = {
    &g_app_sets_bl__exchange_data_with_Server_allowed, &g_app_sets_bl_Show_inappropriate_maps,
    &g_app_sets_bl_Show_inappropriate_texts, &g_app_sets_bl_CA_allowed, &g_app_sets_bl_Sound_allowed};

} // namespace

void C_App_settings__Panel::f_init(int screen_nr)
{
    if (!m_root_node) {
        f_use_lilac_pictures();
        m_title = mLE.getText(kTitle_text, false);
        m_bl_title_row = 1;
        m_bl_layout_labels = 1;
        // The ids and the kinds are parallel lists: entry i of both describes row i, so rows 1 to
        // 5 must stay in the order of kSwitches.
        m_widget_ids = {kTitle_text, 216, 218, 219, 220, 221, 163};
        m_row_kinds = {E_WIDGET_KIND::e_label,     E_WIDGET_KIND::e_check_box, E_WIDGET_KIND::e_check_box,
                       E_WIDGET_KIND::e_check_box, E_WIDGET_KIND::e_check_box, E_WIDGET_KIND::e_check_box,
                       E_WIDGET_KIND::e_button};
    }
    g_app_sets_bl__exchange_data_with_Server_allowed__OLD = g_app_sets_bl__exchange_data_with_Server_allowed;
    CmyNodeScrollScalePanel::f_init(screen_nr);
}

void C_App_settings__Panel::f_dialog_data__SET____m_value_need_a____from____game_data()
{
    m_value_need_a.resize(f_value_count(), 0);
    // Switch i belongs to row i + 1, so entry 1 of kSwitches fills row 2. The second bound keeps a
    // shorter value list from being overrun.
    for (std::size_t i = 0; i < k_switches_Q && k_first_switch_row + i < m_value_need_a.size(); ++i)
        m_value_need_a[k_first_switch_row + i] = *kSwitches[i] != 0;
}

void C_App_settings__Panel::f_dialog_data__SET()
{
    // The wrapper is busy while it moves values, so a call made from inside it returns instead of
    // starting a nested pass.
    if (!m_bl_data_busy)
        f_dialog_data__get__check_limitations__and__set__wrapper(false, m_bl_values_rule, false);
}

void C_App_settings__Panel::f_dialog_data__apply()
{
    for (std::size_t i = 0; i < k_switches_Q && k_first_switch_row + i < m_value_need_a.size(); ++i)
        *kSwitches[i] = m_value_need_a[k_first_switch_row + i] != 0;
}

void C_App_settings__Panel::f_react_to_check_box(vx::CheckBox& sender)
{
    if (gf_Msg_shown())
        gf_hide_and_clean_error_msg(5, true);
    // A sender without an entry is passed on as text number 0.
    const auto it = m_text_nr_of_widget.find(std::static_pointer_cast<vx::Widget>(sender.shared_from_this()));
    gf_hint_check_on_widget_press(it == m_text_nr_of_widget.end() ? 0 : it->second);
}
