/*
 * Ends the start-up loading in order: the start background is detached and released, the message
 * and the busy indicator go, and the flag behind gf_startup_loading_runs is cleared last.
 */
#include "shell/startup_loading.h"

#include "library/stat_l_w_common.h"
#include "shell/main_scene.h"
#include "core/shown_message.h"

bool gf_startup_loading_runs() { return g__ALW_common.m_bl_start_up_loading != 0; }

void gf_startup_loading_end()
{
    if (gp_this && gp_this->m_p_start_bg) {
        gp_this->m_p_start_bg->set_visible(false);
        gp_this->m_p_start_bg->remove_from_parent();
        gp_this->m_p_start_bg.reset();
    }
    gf_hide_and_clean_error_msg(0, false);
    if (gp_this)
        gp_this->f_progress_bar__count_Ratio_from_Step__End();
    g__ALW_common.m_bl_start_up_loading = 0;
}
