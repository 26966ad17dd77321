/*
 * Describes the simple menus as data and builds them into a panel. gf_plain_menu_of picks the row
 * numbers, title and pictures for a screen, and gf_build_plain_menu hands them to the panel's
 * f_init. Describing a menu also changes state: menus over the map hide the share button and ask
 * for a button refresh, screen 2 clears the online flag, and screens 27 to 29 reset the animation
 * timing. It therefore belongs to entering a screen; gf_is_plain_menu_screen answers the plain
 * question without such effects.
 */
#include "shell/plain_menus.h"

#include "core/game_info.h"
#include "core/game_start.h"
#include "core/game_step.h"
#include "core/game_step_changes.h"
#include "core/load_save_wrapper.h"
#include "core/map_edit_wrapper.h"
#include "view/my_node_panel.h"
#include "localisation/cle.h"
#include "online/story_wrapper.h"
#include "shell/navigation_ban_menu.h"
#include "shell/busy_indicator.h"
#include "shell/game_start_steps.h"
#include "view/game_screen_edit.h"
#include "view/game_screen_play.h"

#include <algorithm>

namespace {

constexpr int kFirst_random_level = 30001;
constexpr float kMenu_anim_base_ms = 2000;
const char* const kVersion = "\n(0.1.66)";

bool is_one_of(int value, std::initializer_list<int> values)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

std::string trim_blanks(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    // For "  a b " the first non-blank is at 2 and the last at 4, so 3 characters, "a b", remain.
    // The early return covers text made of blanks alone, where both searches find nothing.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

void remove_row(std::vector<int>& rows, int text_nr)
{
    // Removes each occurrence; a number that is not in the list changes nothing.
    rows.erase(std::remove(rows.begin(), rows.end(), text_nr), rows.end());
}

// A game runs: a game info whose current archive entry exists.
bool game_exists()
{
    // The index is checked against both ends before the entry is read, as the archive number may
    // be negative or past the end.
    return gpGI && g_current_archive_nr >= 0 && g_current_archive_nr < int(gpGI->m_p_GSA_archive.size())
           && gpGI->m_p_GSA_archive[size_t(g_current_archive_nr)] != nullptr;
}

bool no_current_file_name()
{
    // The automatic last-game name counts as no name, so the rows that need a named file (74 in
    // the game, 88 in the editor) are dropped for it too.
    return g__LS.m_s_file_name.empty() || g__LS.m_s_file_name == C_load_save_wrapper::k_last_game;
}

// The game stands at its start position: nothing to edit there but the start map itself.
bool at_start_position()
{
    const CGame_Step_Changes& c = g_GS_Changes;
    // The history is tested for being empty before its front is read. The turn of its first step
    // has to match as well: the start player and change 0 alone also fit a later turn.
    return g_p_GSS_start && g_p_GSS_start->m_current_player == g_current_Player_nr && g_change_nr_current_A == 0
           && !c.m_steps_history.empty() && c.m_steps_history.front().m_step.m_turn_nr == g_p_GSS_start->m_turn_nr;
}

void prepare_map_menu()
{
    g_bl_waiting_for_Facebook_response = 0;
    g_G_Screen_Play.m_bl_button_shown[g_G_Screen_Play.m_share_button_nr] = 0;
    g_G_Screen_Play.m_bl_refresh_buttons_visibility__asked = 1;
    g_G_Screen_Edit.m_bl_refresh_buttons_visibility__asked = 1;
}

void restore_animation_timing()
{
    CGame_Step_Changes& c = g_GS_Changes;
    c.m_anim_base_ms_others = kMenu_anim_base_ms;
    c.m_anim_base_ms_human = kMenu_anim_base_ms;
    c.f_apply_anim_factor_cap();
}

CPlain_menu over_the_map(std::vector<int> rows, std::string title)
{
    CPlain_menu menu;
    menu.m_rows = std::move(rows);
    // Taken before the title is moved out on the next line; afterwards the parameter's content is
    // no longer defined.
    menu.m_bl_title_row = !title.empty();
    menu.m_title = std::move(title);
    menu.m_background = "png/dialogs/bg/bg_tra_1.png";
    menu.m_frame = "png/dialogs/panel/pa_green.png";
    return menu;
}

CPlain_menu main_menu()
{
    CPlain_menu menu;
    menu.m_rows = {56, 5, 52, 53, 23, 20};
    // Text 20 is also the last row number, and the version follows it on a line of its own.
    menu.m_title = mLE.getText(20, false) + kVersion;
    menu.m_bl_title_row = true;
    menu.m_background = "png/dialogs/bg/bg__0.png";
    menu.m_frame = "png/dialogs/panel/pa_vio.png";
    return menu;
}

CPlain_menu play_menu()
{
    // Opening the play menu ends the online mode, so describing this menu during an online game
    // would switch its flag off.
    g__SW.m_bl_online_game = 0;
    CPlain_menu menu;
    menu.m_rows = {84, 43, 40, 32, 29};
    menu.m_background = "png/dialogs/bg/bg__1.png";
    menu.m_frame = "png/dialogs/panel/pa_vio.png";
    return menu;
}

CPlain_menu map_creation_panel()
{
    CPlain_menu menu;
    menu.m_rows = {99};
    menu.m_title = mLE.getText(99, false);
    menu.m_bl_title_row = true;
    menu.m_background = "png/dialogs/bg/bg_lilac.png";
    menu.m_frame = "png/dialogs/panel/pa_cartoon.png";
    // The one-row panel uses the same empty picture for both button states, so a press changes
    // nothing in its look.
    menu.m_button = menu.m_button_pressed = "png/dialogs/empty_327.png";
    return menu;
}

CPlain_menu game_ended_menu()
{
    const bool online = g__SW.f_online_game_in_progress();
    CPlain_menu menu;
    menu.m_rows = {161, online ? 106 : 105, 101};
    menu.m_title = g_GS_Changes.m_s_winners_text;
    menu.m_bl_title_row = true;
    const bool won = g_GS_Changes.m_bl_won_by_local_human != 0;
    menu.m_background = won ? "png/dialogs/bg/bg_tra_2.png" : "png/dialogs/bg/bg_tra_0.png";
    menu.m_frame = won ? "png/dialogs/panel/pa_cartoon.png" : "png/dialogs/panel/pa_dark_blue.png";
    return menu;
}

CPlain_menu map_source_menu()
{
    const int need = g_e_create_load___Map_need_for_val;
    CPlain_menu menu;
    menu.m_rows = {187};
    if (need == 1 || need == 2)
        menu.m_rows.push_back(247);
    const int title_nr = need == 1 ? 240 : need == 2 ? 238 : need == 3 ? 239 : 237;
    // The title's number closes the row list. A need of 1 gives 187, 247, 241, 246, 243, 242, 240;
    // a need of 0 gives 187, 241, 245, 243, 242, 237.
    menu.m_rows.insert(menu.m_rows.end(), {241, need == 1 ? 246 : 245, 243, 242, title_nr});
    menu.m_title = mLE.getText(title_nr, false);
    menu.m_bl_title_row = true;
    menu.m_background = "png/dialogs/bg/bg__2.png";
    // The order of the tests matters: a need of 3 keeps its own frame even in the editor, while
    // the other needs share the editor's frame there.
    menu.m_frame = need == 3                              ? "png/dialogs/panel/pa_41.png"
                   : need == 1 || g__ME.m_bl_in_editor ? "png/dialogs/panel/pa_61.png"
                                                         : "png/dialogs/panel/pa_cartoon.png";
    return menu;
}

CPlain_menu second_in_game_menu()
{
    g_GS_Changes.f_update_map_PQ__alive_provinces__and__actual_map_size(false, false);
    // Starts from the full list and takes out what does not apply. An unnamed game at its start
    // position whose map may not be rated is left with 81, 72, 75, 78 and 68.
    std::vector<int> rows = {255, 81, 72, 71, 74, 75, 78, 68};
    if (no_current_file_name())
        remove_row(rows, 74);
    if (at_start_position())
        remove_row(rows, 71);
    if (!gf_current_server_map_may_be_rated())
        remove_row(rows, 255);
    return over_the_map(std::move(rows), "");
}

CPlain_menu ban_menu()
{
    CPlain_menu menu;
    menu.m_rows = {183, 276, 277, 278};
    menu.m_background = "png/dialogs/bg/bg_tra_2.png";
    menu.m_frame = "png/dialogs/panel/pa_cartoon.png";
    return menu;
}

CPlain_menu first_editor_menu()
{
    g_GS_Changes.f_update_map_PQ__alive_provinces__and__actual_map_size(true, false);
    std::vector<int> rows = {92, 91, 155, 89, 88, 78, 87};
    if (no_current_file_name())
        remove_row(rows, 88);
    return over_the_map(std::move(rows), "");
}

CPlain_menu second_editor_menu()
{
    g_GS_Changes.f_update_map_PQ__alive_provinces__and__actual_map_size(true, false);
    return over_the_map({96, 206, 128, 95, 86}, "");
}

} // namespace

// The same screens as the cases of gf_plain_menu_of; a new menu has to be added to both.
bool gf_is_plain_menu_screen(int screen) { return is_one_of(screen, {1, 2, 5, 6, 7, 16, 24, 27, 28, 29, 34}); }

std::string gf_in_game_menu_title(bool with_server_map_name)
{
    if (with_server_map_name && g__LS.m_bl_server_map && !g__LS.m_s_server_map_name.empty())
        return mLE.getText(61, true, trim_blanks(g__LS.m_s_server_map_name));
    // The cast turns a negative level into a huge number, so one comparison covers both ends:
    // level 12 gives text 61 with "12", while -1 and 30001 give text 66.
    if (unsigned(g_level_nr) < unsigned(kFirst_random_level))
        return mLE.getText(61, true, std::to_string(g_level_nr));
    return mLE.getText(66, false);
}

bool gf_plain_menu_of(int screen, CPlain_menu& menu)
{
    // Done before the switch, so it also happens on screens 27 to 29 when no game exists and no
    // menu results.
    if (is_one_of(screen, {5, 6, 27, 28, 29}))
        prepare_map_menu();
    switch (screen) {
    case 1:
        menu = main_menu();
        return true;
    case 2:
        menu = play_menu();
        return true;
    case 5:
        menu = over_the_map({85, g_GS_Changes.m_hint_state != 0 ? 77 : 76, 155, 69, 67, 61}, gf_in_game_menu_title(true));
        return true;
    case 6:
        menu = over_the_map({85, 78, 67, 61}, gf_in_game_menu_title(false));
        return true;
    case 7:
        menu = map_creation_panel();
        return true;
    case 16:
        menu = game_ended_menu();
        return true;
    case 24:
        menu = map_source_menu();
        return true;
    case 34:
        menu = ban_menu();
        return true;
    case 27:
    case 28:
    case 29: {
        const bool built = game_exists();
        // The builders of these three menus work on the running game, so without one they are not
        // called and `menu` stays untouched.
        if (built)
            menu = screen == 27 ? second_in_game_menu() : screen == 28 ? first_editor_menu() : second_editor_menu();
        // The timing is restored whether or not a menu was built.
        restore_animation_timing();
        return built;
    }
    default:
        return false;
    }
}

void gf_build_plain_menu(CmyNodePanel& panel, int screen)
{
    CPlain_menu menu;
    // For any other screen, or 27 to 29 without a game, the panel keeps its present content and
    // build state.
    if (!gf_plain_menu_of(screen, menu))
        return;
    panel.m_build_state = 1;
    panel.f_init(screen, menu.m_rows, menu.m_background, menu.m_frame, menu.m_button, menu.m_button_pressed,
                 menu.m_title, menu.m_bl_title_row, 9999);
    // Remembering the shown number of humans makes this run once per change: going from 2 to 3
    // refreshes the button and asks for a new layout, and entering again with 3 does neither.
    if (screen == 29 && g__ME.m_edit_mode >= 1 && g__ME.m_humans_Q != g__ME.m_humans_Q_shown) {
        g_G_Screen_Edit.f_refresh_Create_button();
        panel.m_relayout_countdown = 2;
        g__ME.m_humans_Q_shown = g__ME.m_humans_Q;
    }
}
