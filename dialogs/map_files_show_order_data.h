#pragma once
// The map list's order and filter settings: five sort keys, two filters, the area and players
// ranges, and the constant tables they index. `g__LOW` is the working copy, `g__LOW__default`
// the built-in defaults.

class C_map_files_show_order_data_wrapper
{
public:
    static constexpr int k_keys_Q = 5;
    static constexpr int k_area_steps_Q = 9;
    static constexpr int k_players_steps_Q = 7;

    // Makes the five keys name five different groups: a key whose group is taken, or whose value
    // lies outside 0..49, gets option 0 of the lowest group still free.
    void f_fix__m_type_sort();

    int m_type_sort[k_keys_Q] = {10, 21, 31, 0, 40};
    int m_options_q[k_keys_Q] = {2, 4, 4, 2, 2};
    int m_first_text_nr[k_keys_Q] = {283, 285, 289, 293, 297};
    int m_won_filter = 302;
    int m_played_filter = 303;
    int m_area_w[k_area_steps_Q] = {2, 10, 15, 20, 30, 40, 60, 80, 80};
    int m_area_h[k_area_steps_Q] = {2, 7, 10, 15, 20, 30, 40, 60, 80};
    int m_area_bgn = 0;
    int m_area_end = 8;
    int m_players_counts[k_players_steps_Q] = {2, 3, 4, 5, 6, 7, 8};
    int m_players_bgn = 0;
    int m_players_end = 6;
    int m_bl_creator_only = 0;
};

static_assert(sizeof(C_map_files_show_order_data_wrapper) == 47 * sizeof(int), "47 ints");

extern C_map_files_show_order_data_wrapper g__LOW;
extern const C_map_files_show_order_data_wrapper g__LOW__default;
