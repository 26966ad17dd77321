/*
 * Gathers the credit lines from the language tables and makes one row of each, labels first and
 * the closing button last. The texts must be ready before the base class builds the widgets. There
 * are no values to exchange, so showing the dialog comes down to a layout.
 */
#include "dialogs/credits_panel.h"

#include "localisation/cle.h"

#include <algorithm>

namespace {

constexpr std::size_t kOwn_language_line = 3, kEnglish_line = 4;
constexpr int kClose = 162;

} // namespace

std::vector<std::string> C_Credits__Panel::f_credit_lines()
{
    std::vector<std::string> english;
    for (const std::vector<std::string>& table : mLE.m_Languages)
        if (table.size() > kEnglish_line && !table[kEnglish_line].empty())
            english.push_back(table[kEnglish_line]);
    std::sort(english.begin(), english.end());
    std::vector<std::string> lines;
    if (std::string own = mLE.getText(int(kOwn_language_line), false); !own.empty())
        lines.push_back(std::move(own));
    lines.insert(lines.end(), english.begin(), english.end());
    if (std::string close = mLE.getText(kClose, false); !close.empty())
        lines.push_back(std::move(close));
    return lines;
}

void C_Credits__Panel::f_init(int screen_nr)
{
    if (!m_root_node) {
        f_use_lilac_pictures();
        m_bl_keep_row_texts = 1;
        m_bl_layout_labels = 1;
        m_row_texts = f_credit_lines();
        m_widget_ids.clear();
        m_row_kinds.clear();
        for (std::size_t i = 0; i < m_row_texts.size(); ++i) {
            // The button is chosen by position: with five lines, rows 0 to 3 get the ids 363 to
            // 366 and row 4 gets 162.
            const bool last = i + 1 == m_row_texts.size();
            m_widget_ids.push_back(last ? kClose : k_first_line_id + int(i));
            m_row_kinds.push_back(last ? E_WIDGET_KIND::e_button : E_WIDGET_KIND::e_label);
        }
    }
    CmyNodeScrollScalePanel::f_init(screen_nr);
}

void C_Credits__Panel::f_dialog_data__SET__first_show()
{
    f_dialog_data__SET();
    f_on_ScreenSizeChanged();
}
