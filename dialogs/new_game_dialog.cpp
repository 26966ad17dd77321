/*
 * Sets up a new game for three modes, hotseat, online and editor, in one dialog whose title, start
 * button and last slider change with the mode. Slider values are held doubled in m_value_need_a,
 * so a value of 6 means choice 3. A data pass first limits the values against each other in
 * apply_limits, then refresh_row turns them into captions and into the numbers for the game.
 * start_or_rules creates the game data and either starts or opens the rules screen. The count of
 * online players is shared global state that changes ranges, captions and visibility throughout.
 */
#include "dialogs/new_game_dialog.h"

#include "core/map_generator.h"
#include "core/map_edit_wrapper.h"
#include "dialogs/game_start_requests.h"
#include "library/map_files_show_order.h"
#include "dialogs/setup_dialog_common.h"
#include "localisation/cle.h"
#include "online/nmpe2.h"
#include "online/story_wrapper.h"
#include "core/game_start.h"
#include "online/online_game_players.h"
#include "common/screens.h"
#include "common/app_globals.h"
#include "view/game_screen_map.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

// A pointer, so that another source of numbers can be put in place of std::rand; callers reduce
// the result themselves with & 3 or % 8.
int (*g_p_setup_rand)() = &std::rand;

namespace {

constexpr int kStart = 157, kOk = 170, kCancel = 181;
constexpr int kTitle_hotseat = 114, kTitle_online = 115, kTitle_editor = 116;
constexpr int kMap_sizes_Q = 8;

int online_Q() { return g__md___online_game_players_Q; }

// True above 60 percent of started games won: 7 of 10 passes, 6 of 10 does not. With no games
// started it returns before the division.
bool high_ratio(int type)
{
    const CGame_start_requests* scene = gf_game_start_requests();
    if (!scene || scene->m_games_started[type] <= 0)
        return false;
    return float(scene->m_games_won[type]) / float(scene->m_games_started[type]) > 0.6f;
}

// Online is tested first, so it wins even when the editor flag is set.
int title_for_mode()
{
    if (g_e_create_load___Map_need_for_val == 3)
        return kTitle_online;
    if (g_e_create_load___Map_need_for_val == 1 || g__ME.m_bl_in_editor)
        return kTitle_editor;
    return kTitle_hotseat;
}

std::string minutes_seconds(int seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "  %d:%02d", seconds / 60, seconds % 60);
    return text;
}

} // namespace

void C_Start_new_game__Panel::f_init(int screen_nr)
{
    // The tables are filled once, before the base class builds from them. Ids and kinds are
    // parallel, and their order must match the row constants such as e_title and e_bots.
    if (!m_root_node) {
        m_image_background = "png/dialogs/bg/bg__3.png";
        gf_set_setup_dialog_pictures(*this);
        m_title.clear();
        m_bl_button_columns = 1;
        m_bl_layout_labels = 1;
        m_bl_keep_row_texts = 1;
        m_widget_ids = {kTitle_hotseat, 117, 152, 124, 125, 154, 151, 140, kStart, kOk, kCancel};
        m_row_kinds = {1, 5, 5, 5, 5, 4, 4, 5, 2, 2, 2};
        gf_store_row_texts(*this);
    }
    CmyNodeScrollScalePanel::f_init(screen_nr);
}

C_Start_new_game__Panel::C_Start_new_game__Panel()
{
    // A human's online turn: the time limit chosen in the new game dialog, 10 s without the dialog.
    g_p_online_turn_limit_ms = [] {
        const C_Start_new_game__Panel* dialog = gf_new_game_dialog();
        return dialog ? int64_t(dialog->m_time_limit_s) * 1000 : int64_t(10000);
    };
}

void C_Start_new_game__Panel::f_on_ScreenSizeChanged()
{
    CmyNodeScrollScalePanel::f_on_ScreenSizeChanged();
    gf_fit_setup_dialog_markers(*this);
}

// Returns a doubled value from 4 to 10. Without a high ratio f is 1, giving 1 * 2 + 2 = 4, or 6 in
// one case of four when r is 1. apply_limits later holds the row to 8, so a 10 ends as 8.
int C_Start_new_game__Panel::f_default_hardness_value()
{
    if (high_ratio(4))
        return 10;
    const int f = high_ratio(3) ? 3 : high_ratio(2) ? 2 : 1;
    const int r = (g_p_setup_rand() & 3) == 0 ? 1 : 0;
    return (f + r) * 2 + 2;
}

void C_Start_new_game__Panel::f_dialog_data__SET__first_show()
{
    m_scroll_ratio_to_restore = 1;
    // Comes before the defaults below, since the last slider's start value depends on the online
    // count.
    if (!g_new_game_asked_network)
        g__md___online_game_players_Q = 0;
    g_ms_map_creation_my_time = 0;
    g__SW.f_reset_data__all(0);
    gf_apply_setup_dialog_frames(*this);
    if (const auto start = f_own_widget(kStart)) {
        const bool hotseat = g_e_create_load___Map_need_for_val == 2;
        start->set_visible(hotseat);
        if (e_start < m_row_frames.size() && m_row_frames[e_start])
            m_row_frames[e_start]->set_visible(hotseat);
    }
    const int title = title_for_mode();
    // The dialog object is reused between modes, so the title widget is exchanged when the mode
    // differs from the last showing.
    if (m_widget_ids[e_title] != title) {
        f_replace_widget(m_widget_ids[e_title], title);
        gf_set_row_caption(*this, e_title, mLE.getText(title, false));
    }
    m_value_need_a.assign(m_widget_ids.size(), 0);
    m_difference_bits.assign(m_widget_ids.size(), false);
    m_value_need_a[e_bots] = 2;
    if (gf_game_start_requests()) {
        m_value_need_a[e_hardness] = f_default_hardness_value();
        // Online, 5 / 2 selects the third time limit; otherwise 0 stands for a random colour.
        m_value_need_a[e_colour] = online_Q() != 0 ? 5 : 0;
    }
    gf_show_setup_dialog(*this);
}

void C_Start_new_game__Panel::f_dialog_data__SET()
{
    // The busy flag keeps a layout that happens during a data pass from starting a second pass
    // inside it.
    if (!m_bl_data_busy)
        f_dialog_data__get__check_limitations__and__set__wrapper(false, m_bl_values_rule, false);
}

// The number of players at slider value 0: the online humans, or 2. The slider adds to it.
int C_Start_new_game__Panel::players_base() const { return online_Q() != 0 ? online_Q() : 2; }

int C_Start_new_game__Panel::value_of(std::size_t row) const
{
    return row < m_value_need_a.size() ? m_value_need_a[row] : 0;
}

void C_Start_new_game__Panel::f_dialog_data__limits_and_game_data(bool /*authoritative*/)
{
    // apply_limits indexes both vectors by row without checks, so their sizes are verified here.
    if (m_value_need_a.size() != m_widget_ids.size() || m_slider_max_new.size() != m_widget_ids.size())
        return;
    apply_limits();
}

// Each limit keeps its row's value within the slider's new range, so a caption never shows a
// value the slider cannot hold.
void C_Start_new_game__Panel::apply_limits()
{
    const int P0 = players_base();
    const int Q = online_Q();
    const bool has_players_row = f_row_widget(e_players) != nullptr;
    const int F = has_players_row ? m_value_need_a[e_players] : P0;
    auto limit = [&](std::size_t row, int max) {
        if (!f_row_widget(row))
            return;
        m_slider_max_new[row] = max;
        m_value_need_a[row] = std::clamp(m_value_need_a[row], 0, max);
    };
    limit(e_hardness, 8);
    // Holds the total at 8 players: with a base of 2 the maximum is 12, and 12 / 2 + 2 = 8.
    limit(e_players, 16 - 2 * P0);
    if (f_row_widget(e_map_size)) {
        limit(e_map_size, Q != 0 ? 6 : 14);
        // More players need a larger map. Offline with four players F is 4, so the lowest value is
        // 2, the second map size.
        const int lower = F + Q < 3 ? 0 : F + Q < 5 ? 2 : 4;
        m_value_need_a[e_map_size] = std::max(m_value_need_a[e_map_size], lower);
    }
    if (f_row_widget(e_bots)) {
        const int K = bots_max(F);
        m_slider_max_new[e_bots] = K;
        // A changed player count resets the bots to one below their maximum, as K - 2 is one step
        // in doubled values. With the count unchanged, the chosen number is merely kept in range.
        if (m_value_need_a[e_players] != m_players_value_seen) {
            m_players_value_seen = m_value_need_a[e_players];
            if (m_sliders[e_bots])
                m_sliders[e_bots]->set_max_percent(K);
            m_slider_max_old[e_bots] = K;
            m_value_need_a[e_bots] = K - 2;
        } else {
            m_value_need_a[e_bots] = std::clamp(m_value_need_a[e_bots], 0, K);
        }
        if (m_sliders[e_bots])
            m_sliders[e_bots]->set_visible(Q == 0);
    }
    if (m_sliders[e_colour] && f_row_widget(e_colour)) {
        vx::Slider& slider = *m_sliders[e_colour];
        if (Q != 0) {
            slider.set_opacity(m_bl_enabled_asked ? 255 : 100);
            // Online this row picks a time limit, and the last index is doubled like other values:
            // five choices give a maximum of 8.
            limit(e_colour, 2 * (int(m_time_limit_choices.size()) - 1));
        } else {
            slider.set_opacity(m_bl_enabled_asked && !g_new_game_asked_network ? 255 : 0);
            limit(e_colour, 16);
        }
    }
}

// These are the widest ranges possible, independent of the current values: the bots' maximum
// assumes the most players. Whether bots and players agree is checked in f_received_row_is_sound.
int C_Start_new_game__Panel::f_received_slider_max(std::size_t row) const
{
    const int Q = online_Q();
    const int players_max = 16 - 2 * players_base();
    switch (row) {
    case e_hardness: return 8;
    case e_map_size: return Q != 0 ? 6 : 14;
    case e_players: return players_max;
    case e_bots: return bots_max(players_max);
    case e_colour: return Q != 0 ? 2 * (int(m_time_limit_choices.size()) - 1) : 16;
    default: return CmyNodeScrollScalePanel::f_received_slider_max(row);
    }
}

bool C_Start_new_game__Panel::f_received_row_is_sound(const std::vector<int>& values) const
{
    // The size is compared first, because the bots and players entries are read by index.
    return values.size() == e_rows_Q && values[e_bots] <= bots_max(values[e_players]);
}

void C_Start_new_game__Panel::show_row(std::size_t row, bool shown)
{
    if (const auto caption = f_row_widget(row))
        caption->set_visible(shown);
    if (row < m_sliders.size() && m_sliders[row])
        m_sliders[row]->set_visible(shown);
}

// Chooses by text number and stores the game's setting along with the caption. A caption still at
// "----" means the row keeps its text, as the check boxes and the title do.
void C_Start_new_game__Panel::refresh_row(std::size_t row)
{
    const int b = value_of(row);
    const int i = b / 2;
    const int Q = online_Q();
    std::string caption = "----";
    switch (m_widget_ids[row]) {
    case 117:
        m_hardness_nr = i;
        caption = mLE.getText(117, true, mLE.getText(118 + std::clamp(i, 0, 4), false));
        break;
    case 124:
        m_players_nr = i + players_base();
        caption = mLE.getText(124, true, std::to_string(m_players_nr));
        break;
    case 125: {
        const int c = value_of(e_players) / 2;
        // The suffix appears offline when every player is a bot: a players value of 4 means four
        // players, c is 2, and a bots value of 8 gives i = 4 = c + 2.
        const std::string suffix = c + 2 == i && Q == 0 ? "  " + mLE.getText(126, false) : "";
        // Online the humans are the base count, so all players added by the slider are bots.
        m_bots_nr = Q != 0 ? c : i;
        caption = mLE.getText(125, true, std::to_string(m_bots_nr) + suffix);
        show_row(row, Q == 0);
        break;
    }
    case 140:
        m_color_nr = i;
        if (Q != 0 && g_new_game_asked_network) {
            std::string shown = "1:00";
            // One minute remains in force if the index is outside the list of choices.
            m_time_limit_s = 60;
            if (b >= -1 && i >= 0 && i < int(m_time_limit_choices.size())) {
                m_time_limit_s = m_time_limit_choices[size_t(i)];
                shown = minutes_seconds(m_time_limit_s);
            }
            caption = mLE.getText(200, true, shown);
            show_row(row, true);
        } else {
            caption = mLE.getText(139, true, mLE.getText(141 + std::clamp(i, 0, 8), false));
            // With bots alone there is no human to choose a colour, so the row disappears.
            show_row(row, m_players_nr != m_bots_nr);
        }
        break;
    case 151:
        m_bl_vorm_rules = b;
        break;
    case 154:
        m_bl_one_province = b;
        break;
    case 152:
        // 10 x 10 is the fallback. Map sizes are read from the area tables one entry further on,
        // so choice 0 uses entry 1.
        m_map_w = m_map_h = 10;
        if (i >= 0 && i < kMap_sizes_Q) {
            m_map_w = g__LOW.m_area_w[i + 1];
            m_map_h = g__LOW.m_area_h[i + 1];
        }
        caption = mLE.getText(152, true, std::to_string(m_map_w), std::to_string(m_map_h));
        break;
    default:
        break;
    }
    if (caption != "----")
        gf_set_row_caption(*this, row, caption);
}

void C_Start_new_game__Panel::f_dialog_data__update_text()
{
    // The players row comes first: the bots and colour captions read its count.
    std::vector<std::size_t> order = {e_players};
    for (std::size_t row = 0; row < m_widget_ids.size(); ++row)
        if (row != e_players)
            order.push_back(row);
    for (std::size_t row : order) {
        const int kind = row < m_row_kinds.size() ? m_row_kinds[row] : 0;
        const bool refreshed = kind == E_WIDGET_KIND::e_label || kind == E_WIDGET_KIND::e_slider
                               || kind == E_WIDGET_KIND::e_check_box;
        if (refreshed && f_row_widget(row))
            refresh_row(row);
    }
    f_dialog_data__update_bubbles(false, false);
}

// The player data must exist before names and colours are set, and the colour shift is decided
// before the colours are reset.
void C_Start_new_game__Panel::start_or_rules(int id)
{
    CGame_start_requests* scene = gf_game_start_requests();
    if (!scene)
        return;
    scene->create_gpGI(false);
    scene->f_NG_create_g_C_player_name_hardness_v();
    g_map_marks.m_colors_shift = g_p_setup_rand() % 8 + 1;
    // A chosen colour 1 to 8 replaces the random shift with 0 to 7; 0 keeps the random one, and so
    // does a ready online room.
    if (m_color_nr >= 1 && m_color_nr <= 8 && !gf_online_room_ready())
        g_map_marks.m_colors_shift = m_color_nr - 1;
    g__ME.f_Player_colors_reset();
    // A ready room starts the game whichever of the two buttons was pressed; the rules screen is
    // reached by OK outside such a room.
    if (gf_online_room_ready()) {
        g__md___online_game_players_Q = g_p_nmpe_2->m_active_players_Q;
        scene->gf_start_new_game_pressed(1, false);
    } else if (id == kStart) {
        scene->gf_start_new_game_pressed(1, true);
    } else {
        g_Scene_now = kRules_screen;
    }
}

void C_Start_new_game__Panel::menuButtonCallback__react(vx::Widget* sender)
{
    const int id = gf_setup_dialog_press(*this, sender);
    if (id == kStart || id == kOk)
        start_or_rules(id);
    else if (id == kCancel)
        gf_leave_the_set_up();
}

void C_Start_new_game__Panel::f_cancel_pressed() { gf_leave_the_set_up(); }
