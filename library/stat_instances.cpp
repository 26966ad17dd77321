/*
 * Defines the global statistics containers with the type ids and "stat/" file names handed to
 * their constructors, and prepares the try counters of the per-map and 24-hour ones.
 */
#include "library/stat_instances.h"

// The order is fixed: other code picks a file by index, so element 2 must stay the one for wins.
C_Stat_L_w g__ALW_a[5] = {
    {0, "stat/l_pts"}, {1, "stat/l_t"}, {2, "stat/l_pwq"}, {3, "stat/l_plq"}, {4, "stat/l_ltp"},
};
C_Stat_my_maps_24h_chng_w g__24h_of_my_maps_a;
C_Stat__str_set g__Server_my_sent_maps__Home___name(10, "stat/l_snt_h");
C_Stat__str_set g__Server_my_sent_maps__Server_name(11, "stat/l_snt_s");
C_Stat__str_set g__Server_maps_started(12, "stat/z_pft");
C_Stat__str_set g__valued_maps_set__banned__(30, "stat/l_va_b");
C_Stat__str_set g__valued_maps_set__unbanned(31, "stat/l_va_u");
C_Stat__str_set g__valued_maps_set__hided___(32, "stat/l_va_h");
C_Stat__str_set g__texts_comments___seen_set[2] = {{33, "stat/l_tcu"}, {33, "stat/l_tcu"}};

void gf_restore_stat_try_counters()
{
    for (C_Stat_L_w& counters : g__ALW_a) {
        counters.m_load_tries = 5;
        counters.m_save_tries = 5;
        counters.f_restore_tries();
    }
    g__24h_of_my_maps_a.m_load_tries = 5;
    g__24h_of_my_maps_a.m_save_tries = 5;
    g__24h_of_my_maps_a.f_restore_tries();
}
