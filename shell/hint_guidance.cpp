#include "shell/hint_guidance.h"

#include "common/app_globals.h"
#include "common/screens.h"
#include "core/game_step_changes.h"
#include "core/hints.h"
#include "core/map_edit_wrapper.h"
#include "view/widget_registry.h"
#include "online/story_wrapper.h"
#include "platform/engine/settings_store.h"
#include "shell/hint_arrow.h"
#include "view/game_screen_map.h"
#include "view/game_screen_play.h"

#include <array>

namespace {

// Where the arrow points: a world point and the offset added to it.
struct CHint_target
{
    bool m_bl_found = false;
    vx::Vec2 m_pos;
    vx::Vec2 m_offset;
};

// One (step, screen) pair of the tutorial and the widget the arrow shows there.
struct CTutorial_row
{
    int m_countdown;
    int m_screen;
    int m_widget;
    float m_rotation;
};

constexpr CTutorial_row kTutorial_rows[] = {
    {9, kApp_settings_screen, 216, 0}, // the data-exchange question
    {8, kApp_settings_screen, 163, 0}, // "Close"
    {7, 1, 23, 0},                     // "Play..."
    {5, 2, 29, 0},                     // "Play\ Hotseat multiplayer game"
    {4, 24, 241, 0},                   // "Create new map"
    {3, 3, 157, -135},                 // "Start to play"
    {1, 5, 76, 0},                     // "Show hint"
};

// Step 2 points at the bar's menu button only where a local human can press it. An online game in
// play is read from the story layer's flag until the online controller with its game state exists.
bool menu_button_step_applies(const CGame_Step_Changes& c)
{
    return !g__SW.f_online_game_in_progress() && !g_new_game_asked_network && g__ME.m_edit_mode < 1
           && gf_hint_local_human_to_move(c);
}

// Sets the hinted widget for the tutorial's step on the current screen; gives the rotation.
float tutorial_step(CGame_Step_Changes& c)
{
    const int screen = g_Scene_now;
    const int step = c.m_hint_countdown;
    if ((step == 9 || step == 8) && screen == 1) {
        g_Scene_now = kApp_settings_screen;
        return 0;
    }
    if (step == 6 && screen == 2) {
        c.m_hint_countdown = 5;
        return 0;
    }
    if (step == 2 && screen == kMap_screen) {
        const bool applies = menu_button_step_applies(c);
        c.m_hint_widget = applies ? -(CGameScreen_Play::e_menu + 1) : 0;
        return -45;
    }
    for (const CTutorial_row& row : kTutorial_rows) {
        if (row.m_countdown != step || row.m_screen != screen)
            continue;
        c.m_hint_widget = row.m_widget;
        // Written once: the store writes its file through on every change.
        if (step == 9 && vx::settings_get_integer(kExchange_asked_key, 0) != 1)
            vx::settings_set_integer(kExchange_asked_key, 1);
        return row.m_rotation;
    }
    c.m_hint_widget = 0;
    return 0;
}

vx::Vec2 world_position_of(const vx::Node& node)
{
    return node.parent() ? node.parent()->convert_to_world(node.position()) : node.position();
}

CHint_target widget_target(int text_nr)
{
    const std::shared_ptr<vx::Widget> widget = gf_registered_widget(text_nr);
    if (!widget || !widget->visible())
        return {};
    const vx::Size size = widget->content_size();
    const float s = widget->scale_x();
    vx::Vec2 offset{-size.width * s / 3, 0};
    if (text_nr == 216)
        offset = {0, 0};
    else if (text_nr == 163)
        offset = {size.width * s / 12, size.height * s / 2};
    else if (text_nr == 157)
        offset = {size.width * s / 10, size.height * s / 2};
    return {true, world_position_of(*widget), offset};
}

CHint_target bar_button_target(int code)
{
    const int index = -code - 1;
    const std::shared_ptr<vx::Button>& button = g_G_Screen_Play.m_buttons[size_t(index)];
    if (!button || !button->visible())
        return {};
    return {true, world_position_of(*button), {10, -10}};
}

CHint_target target_of_widget(int w)
{
    if (gf_is_widget_id(w))
        return widget_target(w);
    if (w <= -1 && w >= -CGameScreen_Play::k_buttons_Q)
        return bar_button_target(w);
    return {};
}

// State 3: the search is over and its next result becomes the pointer's target.
void take_next_search_result(CGame_Step_Changes& c)
{
    c.f_make_bot_move_Stop_fake();
    c.m_hint_state = 4;
    if (c.m_hint_found_unit != CBPT()) {
        c.m_hint_cell = c.m_hint_found_unit;
        c.m_hint_found_unit = CBPT();
        c.f_clean_selection(true, true, true);
    } else if (c.m_hint_found_target != CBPT()) {
        c.m_hint_cell = c.m_hint_found_target;
        c.m_hint_found_target = CBPT();
    } else if (c.m_hint_found_widget != 0) {
        c.m_hint_widget = gf_hint_widget_of_search_result(c.m_hint_found_widget);
        c.m_hint_found_widget = 0;
    } else {
        c.m_hint_state = 2;
    }
}

CHint_target tile_target(CBPT cell)
{
    // Every frame: the view scrolls only as far as needed to keep the tile in the window.
    g_G_Screen_Map.f_show_map_cell_on_screen(cell.x, cell.y);
    if (!g_G_Screen_Map.m_p_map_root)
        return {};
    const std::array<float, 2> centre = CGameScreen_Map::f_cell_centre(cell.x, cell.y);
    return {true, g_G_Screen_Map.m_p_map_root->convert_to_world({centre[0], centre[1]}), {}};
}

// The map hint's step while no widget is hinted.
CHint_target map_hint_target(CGame_Step_Changes& c)
{
    if (c.m_hint_countdown != 0 || c.m_hint_state == 0 || !gf_hint_local_human_to_move(c))
        return {};
    if (c.m_hint_state == 3) {
        take_next_search_result(c);
    } else if (c.m_hint_state == 1) {
        c.m_hint_state = 2;
        c.f_make_bot_move_Start();
    }
    // A bar button taken from the results shows at once; a text-numbered widget from the next frame.
    if (c.m_hint_widget < 0)
        return target_of_widget(c.m_hint_widget);
    if (c.m_hint_widget > 0)
        return {};
    if (c.m_hint_state == 4 && c.m_hint_cell != CBPT())
        return tile_target(c.m_hint_cell);
    return {};
}

} // namespace

void gf_hint_guidance_step()
{
    CGame_Step_Changes& c = g_GS_Changes;
    if (c.m_hint_countdown == 0 && c.m_hint_state == 0)
        return;
    const float rotation = c.m_hint_countdown != 0 ? tutorial_step(c) : 0;
    const CHint_target target = c.m_hint_widget == 0 ? map_hint_target(c) : target_of_widget(c.m_hint_widget);
    const vx::Vec2 at{target.m_pos.x + target.m_offset.x, target.m_pos.y + target.m_offset.y};
    // Map hints show only over the map; a point with a coordinate of exactly 0 counts as none.
    const bool shown_here = c.m_hint_countdown != 0 || g_Scene_now == kMap_screen;
    if (shown_here && target.m_bl_found && target.m_pos.x != 0 && target.m_pos.y != 0)
        gf_hint_arrow_show_at(at, rotation);
    else
        gf_hint_arrow_hide();
}
