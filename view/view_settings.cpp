/*
 * Copies view settings between the settings store and the globals of the game screen. One table of
 * key, member and range drives both directions for the visual block, while the twist mode, eye
 * mode and theme are handled one by one. Limits are applied on loading; saving writes the values
 * as they stand.
 */
#include "view/view_settings.h"

#include "platform/engine/settings_store.h"
#include "view/game_screen_play.h"
#include "view/game_screen_play_buttons.h"

#include <algorithm>
#include <climits>

namespace {

struct CSetting_key
{
    const char* key;
    // Pointer to member, so the load and save loops reach the field through one table row; a new
    // integer setting in the block needs just a row here.
    int CVisual_settings::*field;
    int default_value;
    // A range of INT_MIN to INT_MAX lets any stored integer through unchanged.
    int min_value;
    int max_value;
};

// The speed index stays inside the speed table and the sea colours inside 0..255.
const CSetting_key kVisual_keys[] = {
    {"visual_settings__unit_movement_speed", &CVisual_settings::m_unit_movement_speed_idx, 3, 0, CGameScreen_Play::k_speeds_Q - 1},
    {"visual_settings__units_bounce", &CVisual_settings::m_bl_units_bounce, 1, INT_MIN, INT_MAX},
    {"visual_settings__sea_changes", &CVisual_settings::m_bl_sea_changes, 1, INT_MIN, INT_MAX},
    {"visual_settings__sea_0", &CVisual_settings::m_sea_0, 128, 0, 255},
    {"visual_settings__sea_1", &CVisual_settings::m_sea_1, 128, 0, 255},
    {"visual_settings__show_zoom_b", &CVisual_settings::m_bl_show_zoom_b, 1, INT_MIN, INT_MAX},
    {"visual_settings__show_nxt_u_b", &CVisual_settings::m_bl_show_nxt_u_b, 1, INT_MIN, INT_MAX},
    {"visual_settings__show_nxt_p_b", &CVisual_settings::m_bl_show_nxt_p_b, 1, INT_MIN, INT_MAX},
    {"visual_settings__show_auto_move_b", &CVisual_settings::m_bl_show_auto_move_b, 1, INT_MIN, INT_MAX},
};

const char* const kTwist_key = "top_keys_twisted";
const char* const kEye_key = "visual_settings__AD_mode";
const char* const kTheme_key = "visual_settings__button_color";

int read_bounded(const char* key, int default_value, int min_value, int max_value)
{
    // A stored sea colour of 300 loads as 255, and -5 as 0. The clamp needs min_value <=
    // max_value.
    return std::clamp(vx::settings_get_integer(key, default_value), min_value, max_value);
}

} // namespace

void gf_load_view_settings()
{
    EGGI::g_button_Twist_mode = vx::settings_get_integer(kTwist_key, 0);
    EGGI::g_button_icon_EYE_mode = read_bounded(kEye_key, 1, 0, 2);
    // Modes 1 and 2 give 0 here and mode 0 gives 1, so the old mode differs from the current one
    // after every load.
    EGGI::g_button_icon_EYE_mode__old = !EGGI::g_button_icon_EYE_mode;
    CGameScreen_Play& bar = g_G_Screen_Play;
    for (const CSetting_key& k : kVisual_keys)
        bar.m_visual_settings.*k.field = read_bounded(k.key, k.default_value, k.min_value, k.max_value);
    bar.m_button_theme = gf_bounded_button_theme(vx::settings_get_integer(kTheme_key, 1));
    // Differs from the wanted theme, so the first build makes the icons.
    bar.m_button_theme_built = !bar.m_button_theme;
    // Comes after the table loop, which has loaded the speed index by then.
    gf_aplay_Unit_movement_speed();
}

void gf_save_view_settings()
{
    if (!vx::settings_store())
        return;
    vx::settings_set_integer(kTwist_key, EGGI::g_button_Twist_mode);
    vx::settings_set_integer(kEye_key, EGGI::g_button_icon_EYE_mode);
    const CGameScreen_Play& bar = g_G_Screen_Play;
    for (const CSetting_key& k : kVisual_keys)
        vx::settings_set_integer(k.key, bar.m_visual_settings.*k.field);
    vx::settings_set_integer(kTheme_key, bar.m_button_theme);
}
