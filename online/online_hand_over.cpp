/*
 * Passes the main tick to the online controller, if one exists.
 */
#include "online/online_hand_over.h"

#include "online/nmpe2.h"

void gf_tick_online_controller()
{
    if (g_p_nmpe_2 != nullptr && g_p_nmpe_2->m_bl_initialised && g_p_nmpe_2->m_bl_idle)
        g_p_nmpe_2->f_OnTimer();
}
