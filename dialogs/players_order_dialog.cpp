/*
 * Keeps three views of the same players in step, place by place: the records in gpGI, the pairs in
 * m_value_need_a and the sliders. Data runs from the records into the pairs and through the
 * wrapper method to the sliders; a slider's level returns to the record only once slider and pair
 * agree. An arrow press changes the order first, then reloads the rest through f_dialog_data__SET.
 * The loops over places run to m_n, so f_players_count has to come before them.
 */
#include "dialogs/players_order_dialog.h"

#include "common/screens.h"
#include "core/game_info.h"
#include "core/game_start.h"
#include "core/map_edit_wrapper.h"
#include "dialogs/game_start_requests.h"
#include "dialogs/new_game_dialog.h"
#include "dialogs/row_caption.h"
#include "dialogs/setup_dialog_common.h"
#include "localisation/cle.h"
#include "online/nmpe2.h"
#include "online/online_game_players.h"

#include <algorithm>

namespace {

constexpr int kTitle = 129;
constexpr int kFirst_place = 418;
constexpr int kFirst_up = 426, kLast_up = 433, kFirst_down = 434, kLast_down = 441;
constexpr int kStart = 158, kOk = 171, kCancel = 182, kBack = 184;
// A slider stands at twice the bot level less two, so levels 1 to 4 sit at 0, 2, 4 and 6.
constexpr int kLevel_max_percent = 6;
constexpr int kUnknown_value = 127;
constexpr int kName_characters = 20;
const vx::Color3 kMy_player_colour{140, 0, 255};
const vx::Color3 kWhite{255, 255, 255};

bool in_editor() { return g__ME.m_bl_in_editor != 0; }

// This device's own player during an online set-up.
bool is_my_player(const CPlayer_Info& player)
{
    return g__md___online_game_players_Q != 0 && player.m_bl_human && g_p_nmpe_2
           && player.m_participant_index == g_p_nmpe_2->m_my_player_index + 1;
}

int players_in_list() { return gpGI ? int(gpGI->m_players.size()) : 0; }

} // namespace

int C_Start_new_game__Panel__players_order::f_players_count()
{
    m_n = gf_setup_players_count();
    return m_n;
}

int C_Start_new_game__Panel__players_order::f_player_index_of_place(int k) const
{
    if (k < 1 || k > 8)
        return -1;
    // In an online room place k is record k - 1. Otherwise the order table decides: an entry of 5
    // gives record 4, and an entry below 1 or past the list gives -1.
    const int index = gf_online_room_ready() ? k - 1 : g__ME.m_players_order[k] - 1;
    return index >= 0 && index < players_in_list() ? index : -1;
}

int C_Start_new_game__Panel__players_order::f_player_of_row(std::size_t row) const
{
    const int k = int(row);
    return k >= 1 && k <= m_n ? f_player_index_of_place(k) + 1 : 0;
}

void C_Start_new_game__Panel__players_order::f_init(int screen_nr)
{
    // The rows are listed once, while there is no root node. The title takes row 0, so row k is
    // place k, and both lists must grow together to keep that match.
    if (!m_root_node) {
        m_image_background = in_editor() && gpGI ? "png/dialogs/empty_2.png" : "png/dialogs/bg/bg__4.png";
        gf_set_setup_dialog_pictures(*this);
        m_title.clear();
        m_bl_button_columns = 1;
        m_bl_layout_labels = 1;
        // Outside the editor the arrows move the records themselves, so the table has to map each
        // place to itself; a leftover editor order would show other players.
        if (!in_editor())
            for (int k = 0; k <= 8; ++k)
                g__ME.m_players_order[k] = static_cast<signed char>(k);
        const int n = f_players_count();
        m_widget_ids = {kTitle};
        m_row_kinds = {E_WIDGET_KIND::e_label};
        for (int k = 1; k <= n; ++k) {
            m_widget_ids.push_back(kFirst_place + k - 1);
            m_row_kinds.push_back(E_WIDGET_KIND::e_slider);
        }
        auto add_button = [this](int id) {
            m_widget_ids.push_back(id);
            m_row_kinds.push_back(E_WIDGET_KIND::e_button);
        };
        if (!in_editor() && g_e_create_load___Map_need_for_val == 2)
            add_button(kStart);
        add_button(kOk);
        if (!in_editor())
            add_button(gf_online_set_up() ? kCancel : kBack);
    }
    CmyNodeScrollScalePanel::f_init(screen_nr);
}

void C_Start_new_game__Panel__players_order::f_on_ScreenSizeChanged()
{
    CmyNodeScrollScalePanel::f_on_ScreenSizeChanged();
    gf_fit_setup_dialog_markers(*this);
}

void C_Start_new_game__Panel__players_order::load_values_from_players()
{
    if (!gpGI || m_n <= 0)
        return;
    // Place 3 owns indexes 4 and 5: alliance number, then slider position. The resize fills only
    // new entries with 127, and a place without a player keeps what it had.
    m_value_need_a.resize(2 * std::size_t(m_n), kUnknown_value);
    for (int k = 1; k <= m_n; ++k) {
        const int index = f_player_index_of_place(k);
        if (index < 0)
            continue;
        const CPlayer_Info& player = gpGI->m_players[size_t(index)];
        m_value_need_a[size_t(2 * (k - 1))] = player.m_ally_nr;
        m_value_need_a[size_t(2 * (k - 1) + 1)] = player.m_bot_level * 2 - 2;
    }
}

void C_Start_new_game__Panel__players_order::f_dialog_data__SET__first_show()
{
    m_scroll_ratio_to_restore = 1;
    const int n = f_players_count();
    m_value_need_a.assign(2 * std::size_t(n), kUnknown_value);
    m_difference_bits.assign(std::size_t(n), false);
    load_values_from_players();
    if (in_editor() && gpGI)
        gpGI->f_refresh_all_players_name();
    gf_show_setup_dialog(*this);
}

void C_Start_new_game__Panel__players_order::f_dialog_data__SET()
{
    // The wrapper sets this flag while it works, so a call made from inside it cannot start a
    // second pass.
    if (m_bl_data_busy)
        return;
    f_players_count();
    load_values_from_players();
    f_dialog_data__get__check_limitations__and__set__wrapper(false, m_bl_values_rule, false);
}

// The received alliance numbers name the players in their new order; each keeps the number of
// its new place, as the arrows keep it.
void C_Start_new_game__Panel__players_order::rebuild_in_received_order(const std::vector<CPlayer_Info>& copy)
{
    // With records whose alliance numbers are 1, 2, 3 and received numbers 3, 1, 2, the third
    // record comes first, and the colours are then renumbered 1, 2, 3 by place.
    std::vector<CPlayer_Info> rebuilt;
    for (std::size_t e = 0; e < m_value_need_a.size(); e += 2) {
        const int ally = m_value_need_a[e];
        if (ally < 1 || ally > int(copy.size()))
            continue;
        const auto player = std::find_if(copy.begin(), copy.end(),
                                          [ally](const CPlayer_Info& p) { return p.m_ally_nr == ally; });
        if (player != copy.end())
            rebuilt.push_back(*player);
    }
    // A number that matches no record leaves the new list short, and then the old order stays
    // untouched.
    if (rebuilt.size() != copy.size())
        return;
    for (std::size_t i = 0; i < rebuilt.size(); ++i)
        rebuilt[i].m_color = int(i) + 1;
    gpGI->m_players = std::move(rebuilt);
}

void C_Start_new_game__Panel__players_order::write_levels_or_push()
{
    m_recheck_asked = 0;
    for (int k = 1; k <= m_n; ++k) {
        const std::size_t row = std::size_t(k);
        if (row >= m_sliders.size() || !m_sliders[row] || !f_row_widget(row))
            continue;
        vx::Slider& slider = *m_sliders[row];
        if (slider.max_percent() != kLevel_max_percent) {
            slider.set_max_percent(kLevel_max_percent);
            m_recheck_asked = 1;
        }
        const int wanted = m_value_need_a[size_t(2 * (k - 1) + 1)];
        const int index = f_player_index_of_place(k);
        // The record takes the level only in a pass that finds the slider already in place. A
        // slider dragged to 3 is read as 4, so this pass moves it and asks for a recheck; a pass
        // that then finds 4 stores level 4 / 2 + 1 = 3.
        if (slider.percent() != wanted) {
            slider.set_percent(wanted);
            m_recheck_asked = 1;
        } else if (index >= 0) {
            gpGI->m_players[size_t(index)].m_bot_level = wanted / 2 + 1;
        }
    }
}

// With apply set, the sliders and captions are left alone; without it, the pairs are pushed to the
// sliders and the captions rebuilt. The result is true only when an authoritative pass with mark
// set found a place that differs.
bool C_Start_new_game__Panel__players_order::f_dialog_data__get__check_limitations__and__set__wrapper(
    bool apply, bool authoritative, bool mark)
{
    if (!gpGI)
        return false;
    m_bl_data_busy = 1;
    if (m_bl_enabled_asked) {
        f_players_count();
        if (apply)
            m_value_need_a.clear();
        m_value_need_a.resize(2 * std::size_t(m_n), 0);
    }
    // Taken before any reordering, so the comparison in the loop sets the received alliance
    // numbers against the previous order.
    const std::vector<CPlayer_Info> copy = gpGI->m_players;
    if (authoritative) {
        m_bl_values_rule = 1;
        if (gf_online_room_ready() && !m_value_need_a.empty() && f_received_row_is_sound(m_value_need_a))
            rebuild_in_received_order(copy);
    }
    if (m_difference_bits.size() < std::size_t(m_n))
        m_difference_bits.resize(std::size_t(m_n), false);
    bool differs = false;
    for (int k = 1; k <= m_n && 2 * std::size_t(k) <= m_value_need_a.size(); ++k) {
        const std::size_t row = std::size_t(k);
        if (row >= m_sliders.size() || !m_sliders[row] || !f_row_widget(row))
            continue;
        const int p = m_sliders[row]->percent();
        const int read_ally = size_t(k - 1) < copy.size() ? copy[size_t(k - 1)].m_ally_nr : 0;
        int& ally = m_value_need_a[size_t(2 * (k - 1))];
        int& level = m_value_need_a[size_t(2 * (k - 1) + 1)];
        // The sliders still stand at their old levels here, because the push comes after the loop;
        // a comparison made later would miss the changes.
        if (authoritative && mark) {
            m_difference_bits[size_t(k - 1)] = read_ally != ally || p != level;
            differs = differs || m_difference_bits[size_t(k - 1)];
        } else if (!authoritative && m_bl_enabled_asked) {
            const int index = f_player_index_of_place(k);
            ally = index >= 0 ? gpGI->m_players[size_t(index)].m_ally_nr : 0;
            // Odd positions lie between two levels and round up: 3 becomes 4 and 5 becomes 6, so
            // the maximum is not passed.
            level = p + (p & 1);
        }
    }
    if (!apply) {
        write_levels_or_push();
        f_dialog_data__update_text();
    }
    m_bl_data_busy = 0;
    return differs;
}

void C_Start_new_game__Panel__players_order::f_dialog_data__update_text()
{
    if (gpGI) {
        for (int k = 1; k <= m_n; ++k) {
            const int index = f_player_index_of_place(k);
            if (index < 0 || !f_row_widget(size_t(k)))
                continue;
            const CPlayer_Info& player = gpGI->m_players[size_t(index)];
            const std::string caption =
                mLE.getText(202, true, std::to_string(k), gf_first_characters(player.m_name, kName_characters),
                            mLE.getText(131 + std::clamp(player.m_bot_level, 1, 4), false));
            gf_set_row_caption(*this, size_t(k), caption);
            // White is set as well, since a move can put another player on a row that had the own
            // player's colour.
            if (auto caption_widget = std::dynamic_pointer_cast<C_row_caption>(f_row_widget(size_t(k))))
                caption_widget->label().set_color(is_my_player(player) ? kMy_player_colour : kWhite);
        }
    }
    f_dialog_data__update_bubbles(false, false);
}

// The rebuild relies on this check. The alliance numbers must be the players' own in some order:
// for players 1, 2, 3 the values 2, 4, 1, 0, 3, 6 pass, while 2, 4, 2, 0, 3, 6 fail.
bool C_Start_new_game__Panel__players_order::f_received_row_is_sound(const std::vector<int>& values) const
{
    if (!gpGI || values.size() % 2 != 0)
        return false;
    std::vector<int> received, players;
    for (std::size_t e = 0; e < values.size(); e += 2) {
        received.push_back(values[e]);
        const int level = values[e + 1];
        if (level < 0 || level > kLevel_max_percent || level % 2 != 0)
            return false;
    }
    for (const CPlayer_Info& player : gpGI->m_players)
        players.push_back(player.m_ally_nr);
    std::sort(received.begin(), received.end());
    std::sort(players.begin(), players.end());
    return received == players;
}

void C_Start_new_game__Panel__players_order::move_place(int k, int neighbour)
{
    const int a = f_player_index_of_place(k);
    const int b = f_player_index_of_place(neighbour);
    if (a < 0 || b < 0)
        return;
    if (in_editor()) {
        if (k <= 8 && neighbour <= 8)
            std::swap(g__ME.m_players_order[k], g__ME.m_players_order[neighbour]);
    } else {
        CPlayer_Info& first = gpGI->m_players[size_t(a)];
        CPlayer_Info& second = gpGI->m_players[size_t(b)];
        // Swapping the records carries the colours along, and the second swap puts them back.
        // Players A and B with colours 1 and 2 end as B with 1 and A with 2: the colour belongs to
        // the place.
        std::swap(first, second);
        std::swap(first.m_color, second.m_color);
    }
    if (!gf_online_room_ready())
        gpGI->f_refresh_all_players_name();
    // The pairs are stored by place, so after the swap they are stale and must be reloaded.
    f_dialog_data__SET();
    m_relayout_countdown = 2;
    f_on_ScreenSizeChanged();
}

void C_Start_new_game__Panel__players_order::menuButtonCallback__react(vx::Widget* sender)
{
    const int id = gf_setup_dialog_press(*this, sender, kFirst_up, kLast_down);
    if (id >= kFirst_up && id <= kLast_down) {
        if (players_in_list() < 2)
            return;
        const int n = f_players_count();
        const bool up = id <= kLast_up;
        // Id 428 is the up arrow of place 3, and id 434 the down arrow of place 1.
        const int k = up ? id - (kFirst_up - 1) : id - (kFirst_down - 1);
        if (k < 1 || k > n)
            return;
        // The ends wrap by exchange, not by rotation: up from place 1 of 4 swaps places 1 and 4,
        // while 2 and 3 stay.
        int neighbour = up ? k - 1 : k + 1;
        if (neighbour < 1)
            neighbour = n;
        if (neighbour > n)
            neighbour = 1;
        move_place(k, neighbour);
    } else if (id == kStart || id == kOk) {
        // The editor's order is already in g__ME, so OK just returns to the map. Elsewhere the
        // allies screen follows only for OK with three or more players, a new game dialog and no
        // online players; otherwise the game start is asked for at once.
        if (in_editor()) {
            g_Scene_now = kMap_screen;
        } else if (id == kStart || players_in_list() < 3 || !gf_new_game_dialog()
                   || g__md___online_game_players_Q > 0) {
            if (CGame_start_requests* scene = gf_game_start_requests())
                scene->gf_start_new_game_pressed(3, false);
        } else {
            g_Scene_now = kAllies_screen;
        }
    } else if (id == kCancel) {
        gf_leave_the_set_up();
    } else if (id == kBack) {
        g_Scene_now = kRules_screen;
    }
}

void C_Start_new_game__Panel__players_order::f_cancel_pressed() { gf_leave_the_set_up(); }
