#pragma once
// The map selection list record: which list the map list shows, the local map names found by the
// last listing, the names marked for deletion, and the flags by which the shell, the listing
// callback and the list sort hand the local list to each other.
#include <set>
#include <string>
#include <vector>

class C_load_delete_map_selection_list_data_wrapper
{
public:
    // Nothing to refresh: the map list calls it when it sets itself up.
    void f_refresh_string_all() {}
    // Writes the four mode bytes for the menu entry that opens the map list (245, 246, 242, 243,
    // 40, 41); false for any other entry, which changes nothing.
    bool f_set_modes_for_entry(int entry);

    unsigned char m_bl_edit_mode = 0;        // local maps for editing and deleting
    unsigned char m_bl_server = 0;           // the list shows library maps
    unsigned char m_bl_campaign = 0;         // the library list is the campaign
    unsigned char m_bl_my_maps_stat = 0;     // the library list shows the statistics of my maps
    unsigned char m_bl_listing = 0;          // a listing of the local folder is running
    unsigned char m_bl_listed_for_menu = 0;  // a listing finished: the load menu lays out again
    unsigned char m_bl_listed_for_list = 0;  // a listing finished: the local list is filled again
    int m_longest_stat_row = -1;             // shown row with the longest statistics text; -1 none
    int m_longest_name_row = -1;             // shown row with the longest name; -1 none
    std::string m_folder;                    // the folder listed, ending with "/"
    std::vector<std::string> m_shown_names;
    std::vector<std::string> m_listed_names; // without folder and without ".vlx", in listing order
    std::vector<bool> m_mark_bits;
    std::set<std::string> m_marked_names;
};

extern C_load_delete_map_selection_list_data_wrapper g__LW;
