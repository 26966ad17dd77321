#pragma once
// The map selection list record: the local map names found by the last listing and the flags by
// which the shell, the listing callback and the map list hand that list to each other.
// Only the fields the local listing uses so far.
#include <set>
#include <string>
#include <vector>

class C_load_delete_map_selection_list_data_wrapper
{
public:
    // Nothing to refresh: the map list calls it when it sets itself up.
    void f_refresh_string_all() {}

    // The four mode bytes, written together by whoever opens the map list.
    unsigned char m_bl_edit_mode = 0;
    unsigned char m_bl_server = 0;           // the list shows server maps
    unsigned char m_bl_campaign = 0;
    unsigned char m_bl_my_maps_stat = 0;

    unsigned char m_bl_listing = 0;          // a listing of the local folder is running
    unsigned char m_bl_listed_for_menu = 0;  // a listing finished: the load menu lays out again
    unsigned char m_bl_listed_for_list = 0;  // a listing finished: the local list is filled again
    int m_longest_name_row = -1;
    std::string m_folder;                    // the folder listed, ending with "/"
    std::vector<std::string> m_shown_names;
    std::vector<std::string> m_listed_names; // without folder and without ".vlx", in listing order
    std::vector<bool> m_mark_bits;
    std::set<std::string> m_marked_names;
};

extern C_load_delete_map_selection_list_data_wrapper g__LW;
