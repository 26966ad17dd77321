#pragma once
// Owner codes of the first layer and unit types of the second layer.
#include <cstdint>

namespace E_map_color {
enum e_map_color : uint8_t {
    e_no_owner = 15, // land without owner
    e_sea = 125,
    e_outside = 126,
};
}

namespace EM {
enum unit_types : uint8_t {
    e_none = 0,
    e_empty = 1,
    e_zombi1 = 2,
    e_grave = 3,
    e_tree = 4,
    e_unit1 = 5,
    e_farm = 6,
    e_capital = 7,
    e_unit2 = 8,
    e_tower2 = 9,
    e_unit3 = 10,
    e_tower3 = 11,
    e_unit4 = 12,
    e_grave2 = 16,
    e_grave3 = 17,
    e_grave4 = 18,
    e_zombi2 = 19,
    e_zombi3 = 20,
    e_zombi4 = 21,
    e_tower1 = 23,
    e_bubble_first = 24,
    e_bubble_last = 34,
};
constexpr int k_types_Q = 35;
} // namespace EM

constexpr bool gf_is_player_land(int code) { return code < E_map_color::e_sea && code != E_map_color::e_no_owner; }
constexpr bool gf_is_soldier_type(int t) { return t == 5 || t == 8 || t == 10 || t == 12; }
constexpr bool gf_is_tower_type(int t) { return t == 9 || t == 11 || t == 23; }

// What the play bar's purchase buttons 21 to 27 buy, in button order: farm, tower 2, tower 3,
// soldiers 1 to 4. The hints name a purchase by its button.
inline constexpr int k_purchase_buttons_Q = 7;
inline constexpr int k_first_purchase_button = 21;
inline constexpr int k_purchase_types[k_purchase_buttons_Q] = {EM::e_farm,  EM::e_tower2, EM::e_tower3, EM::e_unit1,
                                                               EM::e_unit2, EM::e_unit3,  EM::e_unit4};
// The unit type purchase button `button_nr` buys; 0 for any other button.
constexpr int gf_unit_of_purchase_button(int button_nr)
{
    const int i = button_nr - k_first_purchase_button;
    return i >= 0 && i < k_purchase_buttons_Q ? k_purchase_types[i] : 0;
}
// The purchase button of a unit type; 0 for a type that has none.
constexpr int gf_purchase_button_of(int unit_type)
{
    for (int i = 0; i < k_purchase_buttons_Q; ++i)
        if (k_purchase_types[i] == unit_type)
            return k_first_purchase_button + i;
    return 0;
}
