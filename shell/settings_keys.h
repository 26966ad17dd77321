#pragma once
// The application's keys in the settings store beyond the view settings and the language: the
// switches, the games started and won per game type, and the map list's order and filters.
// Without a settings store nothing is read (every target keeps its value) and nothing is stored.
#include <array>

constexpr int kGame_types_Q = 5;

// The call trace, sound and the two inappropriate-content switches (the texts switch also into
// its old copy). The exchange switch is read with the tutorial step.
void gf_read_app_switches();
// Stores the five switches as 0 or 1.
void gf_store_app_switches();

// The games started and won of each game type, starts before wins for each type.
void gf_read_start_win_statistics(std::array<int, kGame_types_Q>& started, std::array<int, kGame_types_Q>& won);

// The map list's order and filter settings as stored.
struct CMap_list_order_keys
{
    // Each key is group × 10 + option.
    std::array<int, 5> m_sort_keys{10, 21, 31, 0, 40};
    // Text numbers: 302 all maps, 306 won by me, 307 not won by me.
    int m_won_filter = 302;
    // Text numbers: 303 all maps, 304 played by me, 305 not played by me.
    int m_played_filter = 303;
    int m_players_bgn = 0;
    int m_players_end = 6;
    int m_area_bgn = 0;
    int m_area_end = 8;
    unsigned char m_bl_creator_only = 0;
};

// Whether a sort key names an existing group and one of its options.
bool gf_is_valid_map_list_sort_key(int key);
// Reads the keys into `keys`: a sort key that is not valid keeps the current value, the filters
// are mapped into their sets and the range indexes clamped into their tables.
void gf_read_map_list_order_keys(CMap_list_order_keys& keys);
// Stores the twelve keys, sort keys first.
void gf_store_map_list_order_keys(const CMap_list_order_keys& keys);
