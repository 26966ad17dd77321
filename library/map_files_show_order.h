#pragma once
// The map-list order record: the five sort keys, the won and played filters and the players and
// area ranges by which the map list orders and filters maps, with the tables the ranges index.
// 47 ints; g__LOW is the working copy, g__LOW__default the built-in values.
#include <utility>

class C_map_files_show_order_data_wrapper
{
public:
    static constexpr int k_keys_Q = 5;
    static constexpr int k_area_steps_Q = 9;
    static constexpr int k_players_steps_Q = 7;

    // Makes the five sort keys name five different groups: a key whose group is still free keeps
    // it, every other key gets option 0 of the lowest free group.
    void f_fix__m_type_sort();
    // (smallest, largest) players count of the range; an index outside the table is clamped into it.
    std::pair<int, int> f_players_range() const;
    // (smallest, largest) area of the range, clamped the same way.
    std::pair<int, int> f_area_range() const;

    int m_type_sort[5] = {10, 21, 31, 0, 40}; // group * 10 + option, in priority order
    int m_options_q[5] = {2, 4, 4, 2, 2};
    int m_first_text_nr[5] = {283, 285, 289, 293, 297};
    int m_won_filter = 302;    // 302 all, 306 won by me, 307 not won by me
    int m_played_filter = 303; // 303 all, 304 played by me, 305 not played by me
    int m_area_w[9] = {2, 10, 15, 20, 30, 40, 60, 80, 80};
    int m_area_h[9] = {2, 7, 10, 15, 20, 30, 40, 60, 80};
    int m_area_bgn = 0;
    int m_area_end = 8;
    int m_players_counts[7] = {2, 3, 4, 5, 6, 7, 8};
    int m_players_bgn = 0;
    int m_players_end = 6;
    int m_bl_creator_only = 0;
};
static_assert(sizeof(C_map_files_show_order_data_wrapper) == 47 * sizeof(int));

extern C_map_files_show_order_data_wrapper g__LOW;
extern const C_map_files_show_order_data_wrapper g__LOW__default;

// Reads the "mfsop" keys from the settings store into g__LOW by their read rules.
void gf_load_settings__mfsop();
// Writes every "mfsop" key from g__LOW.
void gf_save_new_settings__mfsop();
