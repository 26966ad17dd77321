/*
 * Switches the language by the caption of the picked widget, then has texts and screens renewed
 * and returns to the main menu.
 */
#include "shell/languages_menu.h"

#include "common/screens.h"
#include "view/my_node_panel.h"
#include "localisation/cle.h"
#include "platform/engine/settings_store.h"
#include "shell/map_texts_calls.h"
#include "shell/screen_switch.h"

namespace {

constexpr int kMain_menu = 1;

// The first table whose own name (entry 1) is `caption`, byte for byte; null when none.
const std::vector<std::string>* table_named(const std::string& caption)
{
    for (const std::vector<std::string>& table : mLE.m_Languages)
        if (table.size() >= 2 && table[1] == caption)
            return &table;
    return nullptr;
}

void select_language_named(const std::string& caption)
{
    const std::vector<std::string>* table = table_named(caption);
    if (!table)
        return;
    // Entry 0 holds the table's code. It is written to the settings only when the index lookup
    // that follows returns 0.
    mLE.m_CurrentLanguageCode = (*table)[0];
    if (mLE.m_set__m_CurrentLanguageCode_index() == 0)
        vx::settings_set_string("lang_code", mLE.m_CurrentLanguageCode);
}

} // namespace

void gf_pick_language(CmyNodePanel& menu, int id)
{
    // Id 0 or an unknown caption keeps the current language, yet the renewal and the return still
    // happen.
    if (id != 0)
        select_language_named(menu.f_get_widget_text(id));
    gf_map_texts_on_language_changed();
    gf_rebuild_screens_at_the_next_switch();
    g_Scene_now = kMain_menu;
}
