/*
 * Hands the unit speed index from the visual settings to g_GS_Changes.
 */
#include "core/game_step_changes.h"
#include "view/game_screen_play.h"

void gf_aplay_Unit_movement_speed()
{
    g_GS_Changes.f_apply_unit_movement_speed(g_G_Screen_Play.m_visual_settings.m_unit_movement_speed_idx);
}
