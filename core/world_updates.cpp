// Changes of the world between turns: the game turn's plants and the players still in the game.
#include "common/random_functions.h"
#include "core/game_info.h"
#include "core/game_step_changes.h"
#include "core/hex_geometry.h"
#include "core/map_edit_wrapper.h"
#include "core/map_marks.h"
#include "core/scan_band.h"
#include "localisation/cle.h"

#include <algorithm>
#include <set>
#include <string>

namespace {
constexpr int k_full_player_list = 8;

// Includes land without owner (15), which gf_is_player_land leaves out; sea (125) and outside
// (126) fail.
bool is_land(int owner) { return owner <= 124; }

CGame_Step_Short* current_archive_entry()
{
    if (!gpGI || g_current_archive_nr < 0 || g_current_archive_nr >= int(gpGI->m_p_GSA_archive.size()))
        return nullptr;
    return gpGI->m_p_GSA_archive[g_current_archive_nr];
}

// The tiles that change in one game turn: graves turn into plants, and plants spread.
struct Plant_changes
{
    std::set<CBPT> to_zombie;
    std::set<CBPT> to_tree;
};

// Sorts graves into coming zombies (at least one sea neighbour) and coming trees (none). The empty
// land tiles around a grave go into excluded, so draw_spreading, which must run afterwards, puts
// no plant there this turn.
void survey_graves(const CGame_Step_Short& s, Plant_changes& changes, std::set<CBPT>& excluded)
{
    gf_for_each_scan_band_tile([&](int x, int y) {
        const CBPT tile(x, y);
        if (s.m_map_units.f_at(x, y) != EM::e_grave || !is_land(s.m_map_color.f_at(x, y)))
            return;
        const bool coastal = s.m_map_color.f_unit_presented_arround_Q(tile, E_map_color::e_sea) >= 1;
        (coastal ? changes.to_zombie : changes.to_tree).insert(tile);
        for (int d = 0; d < 6; ++d) {
            const CBPT n = CBPT::f_from_packed(CMap::get_around_hex_pos_by_0_5_index(tile, d, 0, 0));
            if ((n.x != 0 || n.y != 0) && s.m_map_units.f_at(n.x, n.y) == EM::e_empty && is_land(s.m_map_color.f_at(n.x, n.y)))
                excluded.insert(n);
        }
    });
}

// Each empty tile draws at most one chance per game turn: coastal creep first, then a tree.
void draw_spreading(CGame_Step_Changes& gsc, const CGame_Step_Short& s, const std::set<CBPT>& excluded, Plant_changes& changes)
{
    const int zombie_chance = gsc.f_get_creep_appearance_possibility(EM::e_zombi1);
    const int tree_chance = gsc.f_get_creep_appearance_possibility(EM::e_tree);
    gf_for_each_scan_band_tile([&](int x, int y) {
        const CBPT tile(x, y);
        if (s.m_map_units.f_at(x, y) != EM::e_empty || !is_land(s.m_map_color.f_at(x, y)) || excluded.count(tile))
            return;
        const int sea = s.m_map_color.f_unit_presented_arround_Q(tile, E_map_color::e_sea);
        const int zombies = s.m_map_units.f_unit_presented_arround_Q(tile, EM::e_zombi1);
        const int trees = s.m_map_units.f_unit_presented_arround_Q(tile, EM::e_tree);
        // A random number is drawn only once the neighbours qualify, because of the && order. A
        // failed creep draw still falls through to the tree test, so a coastal tile next to one
        // zombie and one tree may get a second draw. Two zombies without a tree never give a tree.
        if (sea >= 1 && zombies >= 1 && gf_true_if_random_199_smaller_than(zombie_chance))
            changes.to_zombie.insert(tile);
        else if (trees >= 1 && trees + zombies >= 2 && gf_true_if_random_199_smaller_than(tree_chance))
            changes.to_tree.insert(tile);
    });
}

CPlayer_Info new_bot_record(int number, int bot_number)
{
    CPlayer_Info bot;
    bot.m_color = number;
    bot.m_ally_nr = 0;
    bot.m_name = mLE.getText(204, true, std::to_string(bot_number));
    bot.m_bl_human = false;
    bot.m_bl_local = true;
    bot.m_bl_in_game = false;
    const int setting = gpGI->m_bot_level_setting;
    // Setting 0 draws a level from 1 to 4 for each new bot; higher settings are capped, so 6
    // becomes 4.
    bot.m_bot_level = std::min(setting == 0 ? rand_from_to_included(1, 4) : setting, 4);
    return bot;
}
} // namespace

bool CGame_Step_Changes::f_advance_game_turn_nr()
{
    CGame_Step_Short* archive_entry = current_archive_entry();
    CGame_Step_Full* current = f_current_step();
    if (!archive_entry || !current)
        return false;
    // The archive entry holds the counter and the current step gets a copy, so both show the same
    // turn. With either one absent nothing changes and the caller stops.
    ++archive_entry->m_turn_nr;
    current->m_step.m_turn_nr = archive_entry->m_turn_nr;
    return true;
}

void CGame_Step_Changes::f_spawn_trees_for_new_Turn()
{
    if (!f_advance_game_turn_nr())
        return;
    CGame_Step_Short& s = f_current_step()->m_step;

    // Changes are collected first and written afterwards, so a plant that appears this turn does
    // not count as a neighbour for another tile. A tile lands in at most one of the two sets, so
    // the order of the writing loops does not matter.
    Plant_changes changes;
    std::set<CBPT> excluded;
    survey_graves(s, changes, excluded);
    draw_spreading(*this, s, excluded, changes);
    for (const CBPT t : changes.to_tree)
        s.m_map_units.f_at(t.x, t.y) = EM::e_tree;
    for (const CBPT t : changes.to_zombie)
        s.m_map_units.f_at(t.x, t.y) = EM::e_zombi1;
}

void CGame_Step_Changes::f_update_map_PQ__alive_provinces__and__actual_map_size(bool, bool)
{
    if (!current_archive_entry() || !f_current_step())
        return;
    // The editor's measure: living provinces by owner code, the used map size, the changed rules.
    f_update_edited_map_new_size_and_pq(false, false);
    // Indexed by owner code, so entry i belongs to m_players[i - 1]; it is read after the
    // measuring call above.
    const std::vector<int>& alive = g__ME.m_living_by_owner;
    g__ME.m_humans_Q = 0;
    gpGI->m_players_Q = std::clamp(gpGI->m_players_Q, 2, 8);
    int bots = 0;
    for (int i = 1; i <= int(gpGI->m_players.size()) && i < int(alive.size()); ++i) {
        CPlayer_Info& player = gpGI->m_players[i - 1];
        player.m_bl_in_game = alive[i] > 0;
        if (!player.m_bl_human)
            ++bots;
        else if (player.m_bl_in_game)
            ++g__ME.m_humans_Q;
    }
    // New records take the next colour and carry on the bot count: three players with one human
    // give colours 4 to 8 and bot numbers 3 to 7.
    while (gpGI->m_players.size() < k_full_player_list) {
        const int number = int(gpGI->m_players.size()) + 1;
        gpGI->m_players.push_back(new_bot_record(number, ++bots));
    }
    for (size_t i = 0; i < gpGI->m_players.size(); ++i) {
        CPlayer_Info& player = gpGI->m_players[i];
        player.m_color = int(i) + 1;
        // Done after the bot count, so a human without living provinces does not shift the numbers
        // in the new bots' names.
        if (!player.m_bl_in_game)
            player.m_bl_human = false;
    }
    gpGI->m_players_Q = int(gpGI->m_players.size());
}

void CGame_Step_Changes::f_cells_View_changes_Micro_arr___wave_current_____clean()
{
    m_wave_cells.clear();
    g_map_marks.m_changing_borders.clear();
}
