/*
 * Moves an online set-up from dialog to dialog by agreement. A press sends this device's row and
 * checks whether all participants now have the same one. If so the screen advances; if not it
 * stays until gf_tick_online_setup_rows takes a row that completes the agreement and presses
 * again. The shared table g__TD_start_panels_v_v_v is indexed by row and then by seat. Later,
 * screens 10 and 11 exchange the speeds before the map is handed out.
 */
#include "shell/online_setup.h"

#include "common/app_globals.h"
#include "common/screens.h"
#include "core/game_info.h"
#include "dialogs/my_node_scroll_scale_panel.h"
#include "online/nmpe2.h"
#include "online/online_game_players.h"
#include "online/story_wrapper.h"
#include "shell/main_scene.h"

#include "platform/engine/clock.h"

namespace {

constexpr int k_no_row = 0;

int screen_of_row(int row)
{
    switch (row) {
    case 1: return 3;
    case 2: return 31;
    case 3: return 20;
    case 4: return 21;
    default: return 0;
    }
}

// Rows whose received values the dialogs show: 1, 3 and 4 (the rules row always agrees).
int shown_row_of_screen(int screen)
{
    switch (screen) {
    case 3: return 1;
    case 20: return 3;
    case 21: return 4;
    default: return k_no_row;
    }
}

CmyNodeScrollScalePanel* setup_dialog(int screen)
{
    // Screen 0, which screen_of_row gives for an unknown row, is refused here. The result is also
    // null when the screen has no object or one of another type, so callers have to test it.
    if (screen <= 0 || screen >= kScreens_Q)
        return nullptr;
    return dynamic_cast<CmyNodeScrollScalePanel*>(g_game_Screens[screen]);
}

bool in_room(const NMPE2* c) { return c != nullptr && c->m_state == NMPE2::e_in_room; }

// This device's player: the record whose seat holds my user id; the first or the last match.
void find_my_player(NMPE2& c, bool first_match)
{
    if (gpGI == nullptr)
        return;
    for (int i = 0; i < int(gpGI->m_players.size()); ++i) {
        CPlayer_Info& p = gpGI->m_players[i];
        p.m_bl_local = false;
        const int seat = p.m_participant_index;
        if (seat >= 1 && seat < int(c.m_seats.size()) && c.m_seats[seat].m_user_id == c.m_my_user_id) {
            // Without any match the index keeps its former value. Stopping at the first match
            // leaves the local flags of the later players as they were.
            c.m_my_player_index = i;
            if (first_match)
                return;
        }
    }
}

void settle_the_dialog(int row)
{
    CmyNodeScrollScalePanel* dialog = setup_dialog(screen_of_row(row));
    if (dialog == nullptr)
        return;
    dialog->f_dialog_data__get__check_limitations__and__set__wrapper(true, false, false);
    dialog->m_disabled_until_ms = 0;
    dialog->f_set_enable(false);
    dialog->f_dialog_data__update_bubbles(true, true);
}

bool send_and_agree(int row)
{
    // Sent before the comparison, so the others receive this row even while the settings still
    // differ.
    g__SW.f___panel_1___send(row);
    return g__SW.f_are_all_players_has_same_panel_1_settings(row);
}

} // namespace

const std::vector<int>* gf_shown_setup_dialog_values()
{
    const int screen = g_Scene_now;
    if (screen != 3 && screen != 31 && screen != 20 && screen != 21)
        return nullptr;
    const CmyNodeScrollScalePanel* dialog = setup_dialog(screen);
    // The pointer leads into the dialog itself and is valid no longer than the dialog and its
    // vector.
    return dialog == nullptr ? nullptr : &dialog->m_value_need_a;
}

void gf_tick_online_setup_rows()
{
    const int row = shown_row_of_screen(g_Scene_now);
    if (row == k_no_row || !in_room(g_p_nmpe_2))
        return;
    const int sender = g__SW.m_panel_last_sender[row];
    CmyNodeScrollScalePanel* dialog = setup_dialog(g_Scene_now);
    if (sender == 0 || dialog == nullptr || int(g__TD_start_panels_v_v_v.size()) <= row)
        return;
    const auto& entries = g__TD_start_panels_v_v_v[row];
    if (sender >= int(entries.size()))
        return;
    const auto taken = dialog->f_take_received_setup_row(entries[sender]);
    // The sender stays noted, so the next tick offers the same row again.
    if (taken == CmyNodeScrollScalePanel::E_received_row::waits)
        return;
    // Cleared before the press, and also when the row was not taken, so one received row is
    // handled once.
    g__SW.m_panel_last_sender[row] = 0;
    if (taken == CmyNodeScrollScalePanel::E_received_row::taken && g__SW.f_are_all_players_has_same_panel_1_settings(row) &&
        gp_this != nullptr)
        gp_this->gf_start_new_game_pressed(row, false);
}

void gf_online_start_new_game_pressed(int row, bool straight)
{
    NMPE2* c = g_p_nmpe_2;
    if (!in_room(c))
        return;
    if (row >= 1 && row <= 4)
        settle_the_dialog(row);
    // Both indexes are checked before the table is read. Seat 0 means this device has no seat yet
    // and therefore no row to send.
    if (c->m_my_seat <= 0 || row < 0 || row >= int(g__TD_start_panels_v_v_v.size()) ||
        c->m_my_seat >= int(g__TD_start_panels_v_v_v[row].size()))
        return;
    // The current screen, not the row argument, decides which row is sent: 3 sends row 1, 31 row
    // 2, 20 row 3 and 21 row 4.
    switch (g_Scene_now) {
    case 3:
        if (send_and_agree(1) && gpGI != nullptr) {
            find_my_player(*c, false);
            g_Scene_now = straight ? 7 : 20;
        }
        break;
    case 20:
        if (send_and_agree(3)) {
            find_my_player(*c, true);
            // Screen 21 is for three or more players; with two, the set-up goes from 20 straight
            // to the map creation on 7.
            g_Scene_now = gpGI != nullptr && gpGI->m_players.size() >= 3 ? 21 : 7;
        }
        break;
    case 21:
        if (send_and_agree(4))
            g_Scene_now = 7;
        break;
    case 31:
        if (send_and_agree(2))
            g_Scene_now = straight ? 7 : 20;
        break;
    default:
        break;
    }
}

void gf_give_online_seat(CPlayer_Info& player, int i)
{
    // Reset first, so bots and the players of an offline game end with seat 0, which
    // find_my_player skips.
    player.m_participant_index = 0;
    const NMPE2* c = g_p_nmpe_2;
    // Players count from 0 and seats from 1. With three entries in m_seats, players 0 and 1 get
    // seats 1 and 2, while player 2 would need seat 3 and gets none.
    if (g__md___online_game_players_Q == 0 || c == nullptr || !player.m_bl_human || i + 1 >= int(c->m_seats.size()))
        return;
    player.m_participant_index = i + 1;
    CPI2& seat = g_p_nmpe_2->m_seats[i + 1];
    if (!seat.m_name.empty())
        player.m_name = seat.m_name;
    else
        seat.m_name = player.m_name;
}

void gf_tick_online_speed_steps()
{
    NMPE2* c = g_p_nmpe_2;
    if (g_Scene_now == 10) {
        // Leaving 10 at once makes the speed story go out a single time.
        g_Scene_now = c == nullptr ? 15 : 11;
        if (in_room(c))
            g__SW.f___a__game_data__players_speed___send();
    }
    // Tested in the same tick as the step from 10 and in each later one on 11, so a device whose
    // room breaks up while it waits goes on to 15 instead of staying there.
    if (g_Scene_now == 11 && !(c != nullptr && g__md___online_game_players_Q >= 1 && in_room(c)))
        g_Scene_now = 15;
}

bool gf_online_game_starts()
{
    return g_p_nmpe_2 != nullptr && g_new_game_asked_network && in_room(g_p_nmpe_2);
}
