/*
 * Makes one button per language table and refreshes captions and colours on every f_init, so a
 * changed current language shows after the next call.
 */
#include "dialogs/languages_panel.h"

#include "localisation/cle.h"

namespace {

constexpr int kTitle_text = 53;

} // namespace

void C_Languages__Panel::f_init(int screen_nr)
{
    m_screen_nr = screen_nr;
    m_image_background = "png/dialogs/bg/bg_lilac.png";
    m_image_frame = "png/dialogs/panel/pa_cartoon.png";
    m_image_row_frame = "png/dialogs/panel/pa_to_trasnparent.png";
    m_image_button = "png/dialogs/btn/bmsu.png";
    m_image_button_selected = "png/dialogs/btn/bmss.png";
    m_bl_button_columns = 1;
    // Since f_init can run again, keeping the old ids would list each button twice: 3 tables would
    // give 6 ids.
    m_widget_ids.clear();
    m_title = mLE.getText(kTitle_text, false);
    for (std::size_t i = 0; i < mLE.m_Languages.size(); ++i)
        m_widget_ids.push_back(k_first_button_id + int(i));
    CmyNodeScrollScalePanel::f_init(screen_nr);
    show_language_buttons();
}

void C_Languages__Panel::show_language_buttons()
{
    for (std::size_t i = 0; i < mLE.m_Languages.size(); ++i) {
        const std::vector<std::string>& table = mLE.m_Languages[i];
        const int id = k_first_button_id + int(i);
        // Entry 1 of a table is the language's own name; a table with fewer than two entries gives
        // an empty caption.
        f_replace_widget_text(id, table.size() >= 2 ? table[1] : std::string(), false);
        auto button = std::dynamic_pointer_cast<vx::Button>(f_own_widget(id));
        if (!button)
            continue;
        // Both branches load pictures, so the button of the former language loses its green.
        if (int(i) == mLE.m_CurrentLanguageCode_index)
            button->load_textures("png/dialogs/btn/bmsu_green.png", "png/dialogs/btn/bmss_green.png");
        else
            button->load_textures("png/dialogs/btn/bmsu_blue.png", "png/dialogs/btn/bmss_blue.png");
    }
}

void C_Languages__Panel::f_dialog_data__SET__first_show()
{
    f_dialog_data__SET();
    f_on_ScreenSizeChanged();
}
