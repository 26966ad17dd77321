// Who is out of the game, whether the game is over, and the winners' text with the statistics.
#include "common/app_globals.h"
#include "common/hooks.h"
#include "common/screens.h"
#include "common/text_functions.h"
#include "core/game_info.h"
#include "core/game_step_changes.h"
#include "core/online_game.h"
#include "core/pending_input.h"
#include "core/scene_hooks.h"
#include "core/timed_game.h"
#include "localisation/cle.h"
#include "platform/engine/clock.h"

#include <algorithm>
#include <set>

namespace {

struct Capital_survey
{
    std::set<int> players_without_capital;
    std::set<int> colours_with_capital;
    std::set<int> alliances_alive;
};

// Starts from every player index and takes out those whose capital turns up, so a player without
// any tile also counts as lost. Owner codes start at 1 and the sets hold indices from 0: a capital
// of colour 3 removes and records 2.
Capital_survey survey_capitals(const CGame_Step_Full& s)
{
    Capital_survey r;
    for (int i = 0; i < int(gpGI->m_players.size()); ++i)
        r.players_without_capital.insert(i);
    for (int y = 1; y <= CMap::m_h - 2; ++y) {
        // The first column moves left by one every two rows: with a shift of 10, rows 1 and 2
        // start at 9, rows 3 and 4 at 8.
        const int first = CMap::m_x_shift - y + y / 2;
        for (int x = std::max(1, first); x < first + CMap::m_usable_w && x < CMap::m_w; ++x) {
            if (s.m_step.m_map_units.f_at(x, y) != EM::e_capital)
                continue;
            const int o = s.m_step.m_map_color.f_at(x, y);
            const auto found = s.m_countries_list.find(s.m_countries_id_map.f_id(x, y));
            // A capital whose country is not in the list gets money 1 and income 0, which cannot
            // pass the dying test below, so its alliance counts as alive.
            const int money = found != s.m_countries_list.end() ? found->second.m_money : 1;
            const int income = found != s.m_countries_list.end() ? found->second.m_income_without_soldiers : 0;
            r.players_without_capital.erase(o - 1);
            r.colours_with_capital.insert(o - 1);
            const CPlayer_Info* p = o != E_map_color::e_no_owner ? gpGI->f_player(o) : nullptr;
            // Alliance 0 means no alliance here; such a player can win only as the single
            // remaining colour.
            if (!p || p->m_ally_nr == 0)
                continue;
            const bool dying = income < 0 && money <= 0 && !p->m_bl_has_units_able_to_act && p->m_ally_nr != g_current_Player_nr;
            if (!dying)
                r.alliances_alive.insert(p->m_ally_nr);
        }
    }
    return r;
}

std::string statistics_text(const CGame_Step_Full& s, int turn_nr, int64_t game_ms)
{
    // A negative time shows as 0:00; minutes are not split into hours, so 3725000 ms become 3725
    // seconds and read 62:05.
    const int seconds = int(std::max<int64_t>(0, game_ms) / 1000);
    const CGame_Step_Short& h = s.m_step;
    return "\n\n\n" + mLE.getText(107, false) + "\n\n" + mLE.getText(108, true, __printf("   %d", turn_nr + 1)) + "\n" +
           mLE.getText(109, true, __printf("  %d", h.m_units_created)) + "\n" +
           mLE.getText(110, true, __printf("  %d", h.m_units_destroyed)) + "\n" +
           mLE.getText(111, true, __printf("  %d", h.m_units_starved)) + "\n" +
           mLE.getText(112, true, __printf("  %d", h.m_money_spent)) + "\n" +
           mLE.getText(113, true, __printf("  %d:%02d", seconds / 60, seconds % 60));
}

} // namespace

void CGame_Step_Changes::f_check_for_loosers(bool show_result)
{
    const CGame_Step_Full* current = f_current_step();
    if (!gpGI || !current)
        return;
    int local_humans = 0;
    int local_human_index = -1;
    for (int i = 0; i < int(gpGI->m_players.size()); ++i) {
        if (gf_is_local_human(i + 1)) {
            ++local_humans;
            local_human_index = i;
        }
    }
    Capital_survey survey = survey_capitals(*current);
    for (const int i : survey.players_without_capital)
        gpGI->m_players[i].m_bl_in_game = false;
    // At least one player must have lost the capital: without this condition, a game whose players
    // all share one alliance would end at once.
    const bool over = !survey.players_without_capital.empty() &&
                      (survey.colours_with_capital.size() == 1 || survey.alliances_alive.size() == 1);
    if (!over)
        return;
    m_anim_base_ms_others = m_anim_base_ms_human = 2000;
    f_apply_anim_factor_cap();
    m_bl_game_running_stat = 0;
    // The frozen game drops the pending tap; the tap machine's tile is the selection's business.
    g_tapped_new_x_get = g_tapped_new_y_get = -1;
    // Without show_result the losers are marked and the running state is cleared, but
    // m_bl_game_running, the scene and the winners' text stay as they were.
    if (!show_result)
        return;

    m_bl_game_running = 0;
    f_time_left_update(-1);
    std::set<int> winners = survey.colours_with_capital;
    // A single living alliance wins as a whole, members without a capital included. With players 1
    // and 2 in alliance 3 and only player 1 still holding a capital, winners becomes {0, 1};
    // everyone outside it leaves the game, even with a dying capital still on the map.
    if (survey.alliances_alive.size() == 1 && *survey.alliances_alive.begin() != 0) {
        const int alliance = *survey.alliances_alive.begin();
        winners.clear();
        for (int i = 0; i < int(gpGI->m_players.size()); ++i) {
            if (gpGI->m_players[i].m_ally_nr == alliance)
                winners.insert(i);
            else
                gpGI->m_players[i].m_bl_in_game = false;
        }
    }
    const CGame_Step_Short* archive =
        g_current_archive_nr >= 0 && g_current_archive_nr < int(gpGI->m_p_GSA_archive.size()) ? gpGI->m_p_GSA_archive[g_current_archive_nr] : nullptr;
    const std::string stats = statistics_text(*current, archive ? archive->m_turn_nr : 0, vx::engine_ms() - m_game_start_ms);
    // The range check covers -1, the index used below when winners is empty, and gives an empty
    // name.
    auto name_of = [](int i) { return i >= 0 && i < int(gpGI->m_players.size()) ? gpGI->m_players[i].m_name : std::string(); };
    if (winners.size() >= 2) {
        std::string names;
        m_bl_won_by_local_human = 0;
        for (const int i : winners) {
            if (!names.empty())
                names += ", \n";
            names += mLE.getText(100, true, name_of(i));
            if (gf_is_local_human(i + 1))
                m_bl_won_by_local_human = 1;
        }
        m_s_winners_text = mLE.getText(102, true, "\n" + names + "  \n", stats);
    } else {
        const int winner = winners.empty() ? -1 : *winners.begin();
        // Text 103 gets no name, for the case where the one local human has won. With two or more
        // local humans a single winner is named through text 101 and the won flag is 0, even if
        // one of them won.
        if (local_humans == 1 && winner == local_human_index) {
            m_bl_won_by_local_human = 1;
            gf_if_hooked(g_scene_hooks.m_count_won_game, gpGI->m_game_type - 1);
            m_s_winners_text = mLE.getText(103, true, stats);
        } else {
            m_bl_won_by_local_human = 0;
            m_s_winners_text = mLE.getText(101, true, name_of(winner), stats);
        }
    }
    if (gf_online_turn().f_online_game_in_progress())
        f_current_Player_Turn__pass(false);
    g_Scene_now = kGame_ended_screen;
    gf_timed_game_decided(m_bl_won_by_local_human != 0);
}
