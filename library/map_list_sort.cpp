// The list the map list pages through: the local map files, the library, its campaign or the
// statistics of my uploaded maps, filtered by the order record and the vote rules and sorted by
// its five keys.
#include "common/app_switches.h"
#include "common/utf8_functions.h"
#include "library/get_settings_from_server.h"
#include "library/library_tick.h"
#include "library/map_files_show_order.h"
#include "library/map_info.h"
#include "library/map_selection_list.h"
#include "library/map_votes.h"
#include "library/stat_instances.h"
#include "library/stat_s_w.h"

#include <cstdio>
#include <cstring>

namespace {

// The order record's filters, read once per rebuild so that all maps are tested against the same
// values. Both ranges include their ends.
struct C_filters
{
    std::pair<int, int> players;
    std::pair<int, int> area;
    int won;
    int played;
};

bool passes(const C_filters& f, int players, int area, uint64_t wins, uint64_t starts)
{
    if (area < f.area.first || area > f.area.second || players < f.players.first || players > f.players.second)
        return false;
    // A filter code other than the listed ones lets no map through, so the record must hold only
    // those that loading accepts.
    const bool won = f.won == 302 || (f.won == 306 && wins >= 1) || (f.won == 307 && wins == 0);
    const bool played = f.played == 303 || (f.played == 304 && starts >= 1) || (f.played == 305 && starts == 0);
    return won && played;
}

// Descending keys are complemented: even options of groups 0 to 3, odd options of group 4.
uint64_t directed(int group, int option, uint64_t value)
{
    // The list is sorted in ascending order, and complementing an unsigned value reverses it: of 5
    // and 9, ~9 is the smaller, so 9 comes first. A value of 0 becomes the largest key and goes
    // last.
    const bool descending = group <= 3 ? option % 2 == 0 : option % 2 == 1;
    return descending ? ~value : value;
}

// One value per sort group for a local file. The option of a sort key changes only the direction
// here, not the value.
struct C_local_values
{
    uint64_t last_start, time_per_start, time_per_win, area, like_brimmel;
};


uint64_t local_value(int group, const C_local_values& v)
{
    switch (group) {
    case 0: return v.last_start;
    case 1: return v.time_per_start;
    case 2: return v.time_per_win;
    case 3: return v.area;
    case 4: return v.like_brimmel;
    default: return 0;
    }
}

uint64_t library_value(int group, int option, const C_Stat_S_e& e)
{
    switch (group) {
    case 0: return e.m_my_last_start;
    // In groups 1 and 2 the option picks the measure as well as the direction: 0 and 1 read the
    // first field, 2 and 3 the m_my_ one.
    case 1: return option < 2 ? e.m_starts_per_player : e.m_my_time_per_start;
    case 2: return option < 2 ? e.m_time_per_win : e.m_my_time_per_win;
    case 3: return e.m_area;
    case 4: return e.m_source_nr >= 0 ? uint64_t(e.m_source_nr) << 32 : 0;
    default: return 0;
    }
}

template <class Value_of>
void fill_keys(uint64_t keys[5], Value_of value_of)
{
    // A stored key of 21 means group 2, option 1. A group outside 0..4 gives 0 for every map, so
    // that key decides nothing.
    for (int i = 0; i < 5; ++i) {
        const int group = g__LOW.m_type_sort[i] / 10;
        const int option = g__LOW.m_type_sort[i] % 10;
        const uint64_t value = group >= 0 && group <= 4 ? value_of(group, option) : 0;
        keys[i] = group >= 0 && group <= 4 ? directed(group, option, value) : 0;
    }
}

// Reads exactly `count` digits from `at`; -1 when one of them is missing or is no digit.
int decimal(const std::string& text, size_t at, size_t count)
{
    int n = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (i >= text.size() || text[i] < '0' || text[i] > '9')
            return -1;
        n = n * 10 + (text[i] - '0');
    }
    return n;
}

// The number after " #" or "_#" in a local file name; 0 when there is none.
uint64_t like_brimmel_number(const std::string& name)
{
    for (size_t i = 0; i + 1 < name.size(); ++i)
        if ((name[i] == ' ' || name[i] == '_') && name[i + 1] == '#') {
            uint64_t n = 0;
            // Stopping once n reaches 2^40 keeps the multiplication far from overflow. Only the
            // first marker counts, so one without digits after it gives 0.
            for (size_t j = i + 2; j < name.size() && name[j] >= '0' && name[j] <= '9' && n < (uint64_t(1) << 40); ++j)
                n = n * 10 + uint64_t(name[j] - '0');
            return n;
        }
    return 0;
}

} // namespace

uint64_t gf_local_map_counter(E_local_map_counter counter, const std::string& name)
{
    // Looked up with find, so asking about an unknown name gives 0 without adding an entry.
    const auto found = g__ALW_a[counter].m_data.find(name);
    return found == g__ALW_a[counter].m_data.end() ? 0 : found->second;
}

bool C_Stat_Sort__ull_ull_ull::operator<(const C_Stat_Sort__ull_ull_ull& other) const
{
    // The first differing key decides and the text breaks ties; m_entry takes no part in the
    // order.
    for (int i = 0; i < 5; ++i)
        if (m_keys[i] != other.m_keys[i])
            return m_keys[i] < other.m_keys[i];
    return m_text < other.m_text;
}

// Players and area of a local file name: "q_wwxhh…"; players outside 2..8 count as 8 and areas
// below 35 (or unreadable) as 6400, neither into a bucket.
static void local_shape(const std::string& name, C_Stat_counts& counts, int& players, int& area)
{
    players = name.empty() ? -1 : name[0] - '0';
    if (players >= 2 && players <= 8)
        ++counts.m_players[players];
    else
        players = 8;
    // A name starting "4_20x15" and at least 8 characters long has 4 players, width 20 and height
    // 15. Its area of 300 equals a bound and is counted in bucket 7.
    const int w = name.size() >= 8 ? decimal(name, 2, 2) : -1;
    const int h = name.size() >= 8 ? decimal(name, 5, 2) : -1;
    area = w < 0 || h < 0 ? 0 : w * h;
    if (area < 35) {
        area = 6400;
        return;
    }
    const int bucket = gf_area_bucket(uint32_t(area));
    if (bucket >= 0)
        ++counts.m_areas[bucket];
}

// Rebuilds m_sorted for the list mode in force. The rows on display change only when
// f_fill_iterators_vector copies the result, so that must run afterwards.
void C_Stat_S_w::f_sort_filter_changed()
{
    // A reader is walking the list; nothing is changed, and m_bl_rebuilding keeps its value.
    if (m_readers_q != 0)
        return;
    m_sorted.clear();
    const C_filters filters{g__LOW.f_players_range(), g__LOW.f_area_range(), g__LOW.m_won_filter, g__LOW.m_played_filter};
    Table& table = f_table_in_use();
    if (!g__LW.m_bl_server) {
        m_local_counts.f_clear_histograms();
        for (const std::string& name : g__LW.m_listed_names) {
            int players = 0, area = 0;
            // Runs before the filters, so the histograms cover all listed files and not just those
            // that pass.
            local_shape(name, m_local_counts, players, area);
            const uint64_t starts = gf_local_map_counter(e_local_starts, name);
            const uint64_t time = gf_local_map_counter(e_local_time, name);
            const uint64_t wins = gf_local_map_counter(e_local_wins, name);
            if (!passes(filters, players, area, wins, starts))
                continue;
            // The zero checks prevent a division by zero. Time per win divides the whole play time
            // by the wins: 600 with 4 starts and 2 wins gives 150 and 300.
            const C_local_values values{gf_local_map_counter(e_local_last_start, name), starts == 0 ? 0 : time / starts,
                                        wins == 0 ? 0 : time / wins, uint64_t(area), like_brimmel_number(name)};
            C_Stat_Sort__ull_ull_ull sort;
            fill_keys(sort.m_keys, [&](int group, int) { return local_value(group, values); });
            sort.m_text = name;
            // Local files have no table entry; end() marks that, and f_fill_iterators_vector tests
            // for it.
            sort.m_entry = table.end();
            m_sorted.insert(std::move(sort));
        }
    } else if (!g__LW.m_bl_my_maps_stat) {
        for (auto it = table.begin(); it != table.end(); ++it) {
            const C_Stat_S_e& e = it->second;
            const bool campaign_map = e.m_source_nr < 0;
            // The campaign list takes every campaign map without the order record's filters, while
            // the library list leaves those maps out and applies them. The vote rule below holds
            // for both.
            if (g__LW.m_bl_campaign ? !campaign_map
                                    : campaign_map || !passes(filters, e.m_players, e.m_area, e.m_my_wins, e.m_my_starts))
                continue;
            if (!gf_map_shown_by_votes(e))
                continue;
            C_Stat_Sort__ull_ull_ull sort;
            // The five chosen sort keys are not used for campaign maps. The negated source makes
            // -1 come before -2.
            if (campaign_map)
                sort.m_keys[4] = uint64_t(-e.m_source_nr);
            else
                fill_keys(sort.m_keys, [&](int group, int option) { return library_value(group, option, e); });
            sort.m_text = it->first;
            sort.m_entry = it;
            m_sorted.insert(std::move(sort));
        }
    } else {
        // The conditional yields a temporary map, which this reference keeps alive until the end
        // of the block.
        const auto& values = m_stat_new ? g__24h_of_my_maps_a.m_increase : std::map<std::string, uint64_t>();
        for (const auto& [key, newest] : g__24h_of_my_maps_a.m_newest) {
            const auto entry = table.find(key);
            if (entry == table.end())
                continue;
            uint64_t value = newest.m_value;
            if (m_stat_new) {
                const auto found = values.find(key);
                value = found == values.end() ? 0 : found->second;
            }
            C_Stat_Sort__ull_ull_ull sort;
            // Sorting by times puts the largest value first and leaves the name to break ties;
            // otherwise all keys are equal and the name alone decides.
            sort.m_keys[0] = m_stat_by_times ? ~value : 0;
            sort.m_text = entry->second.m_name;
            sort.m_entry = entry;
            // A value of 0 leaves the text empty; 12 becomes "+12" for the increase and "12" for
            // the total.
            char text[32] = "";
            if (value != 0)
                std::snprintf(text, sizeof text, m_stat_new ? "+%llu" : "%llu", static_cast<unsigned long long>(value));
            entry->second.m_stat_text = text;
            m_sorted.insert(std::move(sort));
        }
    }
    m_state = 17;
    m_bl_rebuilding = 0;
}

void C_Stat_S_w::f_fill_iterators_vector()
{
    if (m_readers_q != 0)
        return;
    // -1 means that no row is measured yet, so the first row is always taken, even with a length
    // of 0. Later rows must be strictly longer to replace it.
    g__LW.m_longest_stat_row = g__LW.m_longest_name_row = -1;
    m_shown.clear();
    g__LW.m_shown_names.clear();
    g__LW.m_mark_bits.clear();
    size_t longest_name = 0, longest_stat = 0;
    int row = 0;
    if (!g__LW.m_bl_server) {
        g__LW.m_shown_names.reserve(m_sorted.size());
        for (const C_Stat_Sort__ull_ull_ull& sort : m_sorted) {
            if (g__LW.m_longest_name_row < 0 || sort.m_text.size() > longest_name) {
                // Local names are measured in bytes, library names further down in UTF-8
                // characters.
                longest_name = sort.m_text.size();
                g__LW.m_longest_name_row = row;
            }
            g__LW.m_shown_names.push_back(sort.m_text);
            ++row;
        }
        g__LW.m_mark_bits.assign(g__LW.m_shown_names.size(), false);
    } else {
        m_shown.reserve(m_sorted.size());
        for (const C_Stat_Sort__ull_ull_ull& sort : m_sorted) {
            // Sorted as local files before the list's mode changed: no entry to show.
            if (sort.m_entry == f_table_in_use().end())
                continue;
            const size_t name = size_t(strlen_utf8(sort.m_entry->second.m_name));
            if (g__LW.m_longest_name_row < 0 || name > longest_name) {
                longest_name = name;
                g__LW.m_longest_name_row = row;
            }
            if (g__LW.m_bl_my_maps_stat) {
                const std::string& text = sort.m_entry->second.m_stat_text;
                // Leading spaces are not counted, so "  +12" has length 3. For a blank text the
                // search returns npos, which the minimum turns into a length of 0.
                const size_t stat = text.size() - std::min(text.size(), text.find_first_not_of(' '));
                if (g__LW.m_longest_stat_row < 0 || stat > longest_stat) {
                    longest_stat = stat;
                    g__LW.m_longest_stat_row = row;
                }
            }
            m_shown.push_back(sort.m_entry);
            ++row;
        }
    }
    // The hook is optional, and it is called only once the rows and the longest-row indices are
    // complete.
    if (g_library_shell_hooks.map_list_relayout)
        g_library_shell_hooks.map_list_relayout();
    m_state = 0;
    m_bl_rebuilding = 0;
}
