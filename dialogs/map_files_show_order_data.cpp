/*
 * Defines the two settings objects and repairs the sort keys in two passes, first claiming groups
 * for good keys, then filling the gaps.
 */
#include "dialogs/map_files_show_order_data.h"

C_map_files_show_order_data_wrapper g__LOW;
const C_map_files_show_order_data_wrapper g__LOW__default;

void C_map_files_show_order_data_wrapper::f_fix__m_type_sort()
{
    bool taken[k_keys_Q] = {};
    bool set_aside[k_keys_Q] = {};
    for (int k = 0; k < k_keys_Q; ++k) {
        const int v = m_type_sort[k];
        const int group = v / 10;
        if (v >= 0 && v <= 49 && !taken[group])
            taken[group] = true;
        else
            set_aside[k] = true;
    }
    // Good keys claim first, so {10, 10, 31, 0, 40} becomes {10, 20, 31, 0, 40}.
    for (int k = 0; k < k_keys_Q; ++k) {
        if (!set_aside[k])
            continue;
        for (int group = 0; group < k_keys_Q; ++group) {
            if (!taken[group]) {
                taken[group] = true;
                m_type_sort[k] = group * 10;
                break;
            }
        }
    }
}
