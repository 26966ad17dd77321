#include "core/program_init.h"

#include "common/app_globals.h"
#include "core/game_rules.h"
#include "core/game_step_changes.h"
#include "core/load_save_wrapper.h"
#include "core/map_edit_wrapper.h"
#include "platform/engine/file_utils.h"

#include <lzo/lzo1x.h>

void gf_program_init()
{
    // 1. Rules: the unit table defaults (and the game info's rule flags when one exists).
    g_units_mods_def_reset();
    // 2. Controller: animation timing, then a new, empty game of one snapshot.
    g_GS_Changes.f_apply_anim_factor_cap();
    g_GS_Changes.reset();
    // 3. Game files: the compressor and the folder they live under.
    lzo_init();
    g_s_WritablePath = vx::writable_path();
    gf_remove_leftovers_of_killed_saves();
    // 4. Players set-up record: the colours and order from the renderer's colour shift.
    g__ME.f_Player_colors_reset();
}
