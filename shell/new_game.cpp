// The main scene's share in starting a game: the game info and its players, and the one map
// creation of screen 9.
#include "common/random_functions.h"
#include "core/game_info.h"
#include "core/game_start.h"
#include "core/game_step.h"
#include "core/game_step_changes.h"
#include "core/load_save_wrapper.h"
#include "core/map_edit_wrapper.h"
#include "dialogs/new_game_dialog.h"
#include "dialogs/setup_dialog_common.h"
#include "localisation/cle.h"
#include "online/story_wrapper.h"
#include "platform/engine/clock.h"
#include "shell/online_setup.h"
#include "shell/main_scene.h"
#include "core/shown_message.h"
#include "online/online_game_players.h"
#include "common/screens.h"
#include "common/app_globals.h"
#include "view/game_screen_map.h"
#include "view/scr_engine.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kMap_creation_panel = 7;
constexpr int kMap_creation_running = 9;
constexpr int kMap_made = 10;
constexpr int kPlay_menu = 2;
constexpr int kLoad_error_msg = 314;
constexpr int kNewest_version_text = 54;

// The set-up of a new game: from the new-game dialog, or without it two players, one of them a
// bot, each bot of its own random level.
struct CNew_game_values
{
    int m_hardness = 0;
    int m_players_Q = 2;
    int m_bots_Q = 1;
};

CNew_game_values new_game_values()
{
    CNew_game_values values;
    if (const C_Start_new_game__Panel* dialog = gf_new_game_dialog()) {
        values.m_hardness = dialog->m_hardness_nr;
        values.m_players_Q = dialog->m_players_nr;
        values.m_bots_Q = dialog->m_bots_nr;
    }
    return values;
}

CNew_game_dialog_choices new_game_dialog_choices()
{
    CNew_game_dialog_choices choices;
    if (const C_Start_new_game__Panel* dialog = gf_new_game_dialog()) {
        choices.m_bl_shown = true;
        choices.m_map_w = dialog->m_map_w;
        choices.m_map_h = dialog->m_map_h;
        choices.m_bl_one_province = dialog->m_bl_one_province != 0;
        choices.m_bl_classic_rules = dialog->m_bl_vorm_rules != 0;
    }
    return choices;
}

void reset_online_state() { gf_reset_online_state(); }

void seed_from_clock() { std::srand(unsigned(vx::engine_ms())); }

void mark_editor_map_unsaved()
{
    g__ME.m_bl_map_saved = 0;
    // No real map has -1 players or a zero size, so these values match none.
    g__ME.m_players_Q_saved = -1;
    g__ME.m_saved_w = 0;
    g__ME.m_saved_h = 0;
}

// Overwrites gpGI without deleting it, so the caller must see to it that there is no old object:
// create_gpGI deletes it first, and create_load_map calls this only when gpGI is null.
void make_game_info(int players_Q)
{
    gpGI = new CGame_Info();
    gpGI->m_players_Q = players_Q;
    mark_editor_map_unsaved();
}

// New random map parameters: the size scale grows with probability 1/4 a step, up to 8.
int draw_random_level()
{
    g_map_size_scale = 1;
    // A roll divisible by 4 adds a step and the first other roll ends the loop: the scale stays 1
    // in about 3 of 4 draws and becomes exactly 2 in about 3 of 16.
    while (g_map_size_scale < 8 && std::rand() % 4 == 0)
        ++g_map_size_scale;
    g_bl_no_owner_tiles_alllowed = std::rand() % 2;
    // Seeding again here makes the level number depend on the clock alone, not on how many rolls
    // the loop above used up.
    seed_from_clock();
    g_level_nr = gf_random_level_nr(std::rand());
    return g_level_nr;
}

// The kind of game for the start and win counters: one more than the bots' hardness (0 a random
// level for each bot, 1 to 4 easy to expert) for a new local game of one human against bots; 0,
// which counts nothing, for loaded, restarted, edited and online games.
int counted_game_type(bool edited_map)
{
    if (edited_map || g__ME.m_edit_mode == 1 || !g__LS.m_s_file_name.empty() || g_new_game_asked_network
        || g__SW.f_online_game_in_progress())
        return 0;
    int local_humans = 0;
    // The list counts from 0 but player numbers count from 1, hence i + 1.
    for (int i = 0; i < int(gpGI->m_players.size()); ++i)
        local_humans += gf_is_local_human(i + 1) ? 1 : 0;
    if (local_humans != 1 || int(gpGI->m_players.size()) < 2)
        return 0;
    // The clamp keeps the result within 1 to 5, so 0 stays free for games that are not counted:
    // setting 0 gives 1, setting 4 gives 5.
    return std::clamp(gpGI->m_bot_level_setting, 0, 4) + 1;
}

// Undoes a creation that failed and returns to the play menu. The message has to be built first,
// because it names the map and the file name is cleared at the end. A server map goes by its
// server name if it has one, otherwise by its file name.
void report_failed_creation()
{
    const std::string name = g__LS.m_bl_server_map && !g__LS.m_s_server_map_name.empty() ? g__LS.m_s_server_map_name
                                                                                         : g__LS.m_s_file_name;
    gf_set_new_Msg(kLoad_error_msg, true, name, mLE.getText(kNewest_version_text, false));
    reset_online_state();
    g_GS_Changes.f_clean_selection(true, true, true);
    g_Scene_now = kPlay_menu;
    g__LS.m_bl_reuse_start = 0;
    g__SW.f_leave_the_game();
    g__LS.m_s_file_name.clear();
    g__LS.m_bl_server_map = 0;
}

} // namespace

void HelloWorld::gf_start_new_game_pressed(int row, bool straight_to_map_creation)
{
    // With the reuse flag down and no file name, the creation that follows draws a new random
    // level instead of repeating the last map.
    g__LS.m_bl_reuse_start = 0;
    g__LS.m_s_file_name.clear();
    g__LS.m_bl_server_map = 0;
    // Online set-ups agree on their rows first.
    if (!g_new_game_asked_network)
        g_Scene_now = kMap_creation_panel;
    else
        gf_online_start_new_game_pressed(row, straight_to_map_creation);
}

void HelloWorld::create_gpGI(bool keep)
{
    const int players_Q = new_game_values().m_players_Q;
    // An existing game info is kept with its players; only the editor's saved marks are reset. If
    // keep is set but there is no object, a new one is still made.
    if (gpGI && keep) {
        mark_editor_map_unsaved();
        return;
    }
    delete gpGI;
    gpGI = nullptr;
    make_game_info(players_Q);
}

void HelloWorld::f_NG_create_g_C_player_name_hardness_v()
{
    if (!gpGI)
        return;
    gpGI->m_players.clear();
    const CNew_game_values values = new_game_values();
    const int h = std::min(values.m_hardness, 4);
    const int P = values.m_players_Q;
    // Humans take the first places and bots the rest. With 4 players and 3 bots humans_Q is 1, so
    // index 0 is the human and indexes 1 to 3 become bots numbered 1 to 3.
    const int humans_Q = P - values.m_bots_Q;
    for (int i = 0; i < P; ++i) {
        gpGI->m_bot_level_setting = h;
        // Hardness 0 rolls a level anew for each player, so bots can differ, while
        // m_bot_level_setting keeps the 0 itself for counted_game_type to read later.
        const int level = h == 0 ? rand_from_to_included(1, 4) : h;
        CPlayer_Info player;
        player.m_bl_human = i < humans_Q;
        player.m_name = player.m_bl_human ? mLE.getText(203, true, std::to_string(i + 1))
                                          : mLE.getText(204, true, std::to_string(i - humans_Q + 1));
        // Runs before the colour, ally number and bot level are written, so those three come from
        // the lines below whatever the seat sets.
        gf_give_online_seat(player, i);
        player.m_color = i + 1;
        player.m_ally_nr = i + 1;
        player.m_bot_level = std::min(level, 4);
        gpGI->m_players.push_back(player);
    }
}

void HelloWorld::f_start_new_random_game(float)
{
    // Nothing happens unless screen 9 is current and no creation is running. Success and failure
    // both leave screen 9, so a repeated call does not create a second map.
    if (g_Scene_now != kMap_creation_running || !m_bl_map_creation_idle)
        return;
    m_bl_map_creation_idle = 0;
    // Read before the creation, since a failure and the end of this method both clear the flag.
    const bool keep = g__LS.m_bl_reuse_start != 0;
    const int level = keep ? g_level_nr : draw_random_level();
    if (create_load_map(level, keep))
        g_Scene_now = kMap_made;
    else
        report_failed_creation();
    f_progress_bar__count_Ratio_from_Step__End();
    if (gpSE) {
        gpSE->m_show_state = 1;
        gpSE->m_intro_countdown = 2;
    }
    seed_from_clock();
    g__LS.m_bl_reuse_start = 0;
    // Mode -2 plays the edited map for this one creation; modes 1 and 2 stay set.
    if (g__ME.m_edit_mode == -2)
        g__ME.m_edit_mode = 0;
    m_bl_map_creation_idle = 1;
}

// Builds the start position and the game on it, and returns false when that fails, leaving the
// message and the clean-up to the caller. Edit modes 2 and -2 go through the editor's switch
// instead of creating a campaign game.
bool HelloWorld::create_load_map(int level_nr, bool keep_start)
{
    g_map_marks.f_clean_highlighted_cells_on_screen();
    if (!gpGI)
        make_game_info(new_game_values().m_players_Q);
    // Level 0 cannot keep a start position that does not exist. Any other level goes on and gets a
    // new one below.
    if (level_nr == 0 && keep_start && !g_p_GSS_start)
        return false;
    if (!keep_start) {
        delete g_p_GSS_start;
        // The null makes the next check create a fresh start position.
        g_p_GSS_start = nullptr;
    }
    if (!g_p_GSS_start)
        g_p_GSS_start = new CGame_Step_Start();
    const bool edited_map = g__ME.m_edit_mode == 2 || g__ME.m_edit_mode == -2;
    if (edited_map) {
        g_GS_Changes.f_enter_exit_edit_mode();
    } else {
        g_GSS_start__m_Current_Player__need_to_recreate__load = 0;
        // Copied anew before the game is created, so choices from an earlier dialog do not linger.
        g_new_game_dialog_choices = new_game_dialog_choices();
        if (!gpGI->create_campaign_game(level_nr, keep_start, g__LS.m_s_file_name, g__LS.m_bl_server_map))
            return false;
    }
    if (!keep_start) {
        gpGI->m_game_type = counted_game_type(edited_map);
        // The game type is one above the counter's index: type 5 counts at index 4. A kept start
        // skips this block, so replaying a map adds no further start.
        if (gpGI->m_game_type > 0)
            f_increase_and_set_start_win_statistics(0, gpGI->m_game_type - 1);
    }
    // Only an archive entry that exists takes the start position's turn.
    if (g_current_archive_nr >= 0 && g_current_archive_nr < int(gpGI->m_p_GSA_archive.size()))
        if (CGame_Step_Short* entry = gpGI->m_p_GSA_archive[size_t(g_current_archive_nr)])
            entry->m_turn_nr = g_p_GSS_start->m_turn_nr;
    // Reset only now, because the archive entry above is found by the old number.
    g_current_archive_nr = 0;
    g_change_nr_previou = 0;
    g_change_nr_current_A = 0;
    g_GS_Changes.m_bl_game_start_pending = 1;
    g_GS_Changes.m_bl_game_running = 1;
    // Edited maps have already gone through the editor's switch above. In mode 1 the map is loaded
    // first and the editor entered afterwards.
    if (!edited_map) {
        g_GS_Changes.f_load_current_map_from_archive();
        if (g__ME.m_edit_mode == 1)
            g_GS_Changes.f_enter_edit_mode();
    }
    gf_ask_big_redraw(3);
    // The next map draw recomputes the influence maps of the new map.
    g_map_marks.m_bl_influence_fresh = 0;
    return true;
}
