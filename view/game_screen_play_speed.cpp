#include "core/game_step_changes.h"
#include "view/game_screen_play.h"

#include <algorithm>

void gf_aplay_Unit_movement_speed()
{
    const int last = CGameScreen_Play::k_speeds_Q - 1;
    const int i = std::clamp(g_G_Screen_Play.m_visual_settings.m_unit_movement_speed_idx, 0, last);
    // The slowest entry, 2000 ms, is factor 1.
    g_GS_Changes.m_anim_factor_setting = g_G_Screen_Play.m_unit_movement_speed_table[i] / 2000;
    g_GS_Changes.f_apply_anim_factor_cap();
    g_GS_Changes.m_anim_base_ms_others = 2000;
    g_GS_Changes.m_anim_base_ms_human = 2000;
}
