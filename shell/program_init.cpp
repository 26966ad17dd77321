#include "shell/program_init.h"

#include "core/game_rules.h"
#include "core/game_step_changes.h"

void gf_program_init()
{
    // 1. Rules: the unit table defaults (and the game info's rule flags when one exists).
    g_units_mods_def_reset();
    // 2. Controller: animation timing, then a new, empty game of one snapshot.
    g_GS_Changes.f_apply_anim_factor_cap();
    g_GS_Changes.reset();
}
