#include "library/stat_l_w_common.h"

#include "library/stat_instances.h"

C_Stat_L_w_common g__ALW_common;

void C_Stat_L_w_common::f_game_event_ended(int result)
{
    if (m_map_name.empty() || m_start_ms == 0)
        return;
    ++m_games_ended;
    if (result == 1)
        ++m_games_won;
    m_map_name.clear();
    m_start_ms = 0;
}

void C_Stat_L_w_common::f_delete_file_and_clear_memory__ALL(int)
{
    for (C_Stat_L_w& counters : g__ALW_a)
        counters.f_delete_file_and_clear_memory();
}
