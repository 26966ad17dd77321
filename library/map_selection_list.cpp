#include "library/map_selection_list.h"

#include "library/stat_s_w.h"

C_load_delete_map_selection_list_data_wrapper g__LW;

namespace {
struct C_list_mode
{
    int entry;
    unsigned char edit, server, campaign, my_maps_stat;
};
constexpr C_list_mode k_list_modes[] = {
    {245, 0, 0, 0, 0}, // local maps
    {246, 1, 0, 0, 0}, // local maps with delete marks
    {242, 0, 1, 0, 0}, // library maps
    {243, 0, 1, 1, 0}, // campaign maps
    {40, 0, 1, 0, 1},  // statistics of my maps
    {41, 0, 1, 0, 1},
};
} // namespace

bool C_load_delete_map_selection_list_data_wrapper::f_set_modes_for_entry(int entry)
{
    for (const C_list_mode& mode : k_list_modes)
        if (mode.entry == entry) {
            m_bl_edit_mode = mode.edit;
            m_bl_server = mode.server;
            m_bl_campaign = mode.campaign;
            m_bl_my_maps_stat = mode.my_maps_stat;
            // The filter dialog colours its ranges by the counts of the list it filters.
            g__ASW.m_counts_in_use = mode.server ? &g__ASW.m_server_counts : &g__ASW.m_local_counts;
            return true;
        }
    return false;
}
