#include "shell/library_blocks.h"

#include "library/get_settings_from_server.h"
#include "library/library_tick.h"
#include "shell/main_scene.h"
#include "shell/startup_loading.h"

void gf_install_library_shell_hooks()
{
    g_library_shell_hooks.busy_start = [] {
        if (gp_this && gp_this->m_progress_deadline_ms == 0)
            gp_this->f_progress_bar__count_Ratio_from_Step__Start(true, false);
    };
    g_library_shell_hooks.startup_done = [] { gf_startup_loading_end(); };
}

void gf_tick_library_blocks()
{
    gf_tick_remote_settings_start();
    // No map list exists yet whose visible rows could ask for a pass at once.
    if (!gf_tick_library_pass_gate(false))
        return;
    gf_tick_library_store0_read();
    if (!gf_tick_library_startup_loading())
        gf_tick_library_read_and_caches(false);
}
