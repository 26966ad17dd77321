/*
 * Links the map library to the main scene through hooks and runs the library's part of each tick
 * in a fixed order.
 */
#include "shell/library_blocks.h"

#include "library/get_settings_from_server.h"
#include "library/library_tick.h"
#include "library/stat_s_w.h"
#include "shell/local_map_listing.h"
#include "shell/main_scene.h"
#include "shell/navigation_map_list.h"
#include "shell/startup_loading.h"

void gf_install_library_shell_hooks()
{
    g_library_shell_hooks.busy_start = [] {
        // A deadline of 0 means the indicator is not running, so one already under way is not
        // restarted.
        if (gp_this && gp_this->m_progress_deadline_ms == 0)
            gp_this->f_progress_bar__count_Ratio_from_Step__Start(true, false);
    };
    g_library_shell_hooks.startup_done = [] { gf_startup_loading_end(); };
    gf_install_map_list_hooks();
}

void gf_tick_library_blocks()
{
    gf_tick_remote_settings_start();
    gf_tick_load_menu_after_listing();
    gf_tick_library_local_list_ready();
    gf_tick_library_texts();
    // With the gate closed, only the four steps above have run in this tick.
    if (!gf_tick_library_pass_gate(gf_library_pass_now(g_map_list_rows)))
        return;
    gf_tick_library_downloads(g_map_list_rows);
    gf_tick_library_store0_read();
    gf_tick_library_sort();
    // Reading and caching wait until start-up loading reports nothing left to do.
    if (!gf_tick_library_startup_loading())
        gf_tick_library_read_and_caches(g_map_list_rows.m_bl_current_server_list);
}
