// Every menu and dialog in the offscreen window, landscape and portrait: each caption, title and
// message reads against the pixels drawn behind it (4.5 : 1 at full opacity, 1.5 : 1 dimmed).
// And the dialogs at three window sizes, scrolled to the top and to the bottom: no scrolled row
// shows under the fixed rows.
#include "caption_contrast.h"
#include "offscreen_shell_fixture.h"

#include "core/game_step_changes.h"
#include "dialogs/my_node_scroll_scale_panel.h"
#include "core/map_edit_wrapper.h"
#include "shell/game_start_steps.h"
#include "view/game_screen_edit.h"
#include "view/game_screen_play.h"

#include <algorithm>
#include <sstream>
#include <tuple>

namespace {

// The parameter is the window size. The screens' findings are gathered in m_unreadable instead of
// failing one by one, so a single run lists them all.
class Caption_contrast : public Offscreen_shell_test, public ::testing::WithParamInterface<vx::Size>
{
protected:
    void SetUp() override
    {
        Offscreen_shell_test::SetUp();
        // Set here because the tests call launch() themselves, after SetUp.
        before_scene = store_returning_player;
    }
    // g_Scene_now is the screen asked for and g_Scene_old follows once the switch is done, so both
    // must be 4, and the pending start must be over.
    static bool game_started() { return g_Scene_now == 4 && g_Scene_old == 4 && !g_GS_Changes.m_bl_game_start_pending; }

    // The screen's texts that do not read, one line each.
    std::string unreadable_captions(const std::string& screen)
    {
        // A few frames first, so that what was just changed or clicked is laid out before it is
        // measured.
        frames(3);
        std::ostringstream out;
        for (const vxt::CaptionContrast& c : vxt::caption_contrasts(*vx::director().scene(), app->renderer(), GetParam()))
            if (!c.readable())
                out << screen << ": \"" << c.text.substr(0, 40) << "\" at opacity " << c.opacity << " contrast " << c.contrast
                    << " < " << c.needed() << "\n";
        return out.str();
    }
    void expect_readable(int screen, const std::string& name)
    {
        g_Scene_now = screen;
        frames(3);
        // Without this check the captions of the previous screen could be reported under this
        // name. A failure leaves only this helper, so the test goes on with the next screen.
        ASSERT_EQ(g_Scene_old, screen) << name;
        m_unreadable += unreadable_captions(name);
    }
    void start_a_generated_game()
    {
        gp_this->create_gpGI(false);
        gp_this->f_NG_create_g_C_player_name_hardness_v();
        gp_this->gf_start_new_game_pressed(1, true);
        // Screen 7 is passed through on the way to the game, so it has to be caught and measured
        // before waiting for the game to start.
        ASSERT_TRUE(frames_until([] { return g_Scene_old == 7; }, 20));
        m_unreadable += unreadable_captions("map creation");
        ASSERT_TRUE(frames_until(game_started)) << "screen " << g_Scene_now;
        frames(90);
        m_unreadable += unreadable_captions("the game's first message");
        // Clicks at the left edge only while a message is open; without one the click would go to
        // the game itself.
        if (!gp_this->m_s_Msg.empty())
            click(5, int(vx::director().window_size().height / 2));
    }

    std::string m_unreadable;
};

TEST_P(Caption_contrast, EveryMenuAndDialogReads)
{
    launch(GetParam());
    for (const auto& [screen, name] : std::initializer_list<std::pair<int, const char*>>{
             {1, "main menu"}, {2, "play menu"}, {23, "settings"}, {18, "credits"}, {17, "languages menu"}})
        expect_readable(screen, name);
    for (int need : {0, 1, 2, 3}) {
        g_e_create_load___Map_need_for_val = need;
        expect_readable(24, "map source menu, need " + std::to_string(need));
    }
    expect_readable(26, "filter and order dialog");
    expect_readable(25, "map list");
    // The loop above left this at 3; it is set again before the new game dialog is opened.
    g_e_create_load___Map_need_for_val = 2;
    g_Scene_now = 1;
    frames(2);
    // The dialogs from here on are reached by clicks through the menus, and the screen number is
    // checked after them, so a row that leads elsewhere is noticed before its captions are
    // measured.
    click_row(23);
    click_row(29);
    click_row(241);
    ASSERT_EQ(g_Scene_old, 3);
    m_unreadable += unreadable_captions("new game dialog");
    click_row(170);
    ASSERT_EQ(g_Scene_old, 31);
    m_unreadable += unreadable_captions("game rules");
    click_row(174);
    ASSERT_EQ(g_Scene_old, 20);
    m_unreadable += unreadable_captions("players order");

    g_Scene_now = 1;
    frames(2);
    start_a_generated_game();
    click_widget(*g_G_Screen_Play.m_buttons[CGameScreen_Play::e_menu]);
    ASSERT_EQ(g_Scene_old, 5);
    m_unreadable += unreadable_captions("in-game menu");
    click_row(69);
    ASSERT_EQ(g_Scene_old, 27);
    m_unreadable += unreadable_captions("second in-game menu");
    // Goes back to the game by setting the screen, without looking for a way out of the menu.
    g_Scene_now = 4;
    frames(2);
    click_widget(*g_G_Screen_Play.m_buttons[CGameScreen_Play::e_eye]);
    ASSERT_EQ(g_Scene_old, 36);
    m_unreadable += unreadable_captions("view dialog");
    click_row(168);
    ASSERT_EQ(g_Scene_old, 4);
    // The winner flag and text are filled in by hand, so both forms of the menu can be shown
    // without playing a game to its end.
    for (int won : {1, 0}) {
        g_GS_Changes.m_bl_won_by_local_human = won;
        g_GS_Changes.m_s_winners_text = "\"Human-1\" is the winner!\n\nGame statistics:\nTurns done: 2";
        expect_readable(16, won ? "game-ended menu of a winner" : "game-ended menu");
    }
    expect_readable(34, "ban menu");

    // The editor on a new map and its menus and dialogs.
    g_Scene_now = 2;
    frames(2);
    click_row(43);
    click_row(241);
    ASSERT_EQ(g_Scene_old, 3);
    m_unreadable += unreadable_captions("new game dialog of the editor");
    // Goes through the confirm buttons in this order and clicks those on show at that moment.
    // Being registered is not enough, as a registered widget may be hidden.
    for (int ok : {170, 174, 171, 172})
        if (const auto button = gf_registered_widget(ok); button && button->visible_in_tree())
            click_row(ok);
    ASSERT_TRUE(frames_until([] { return game_started() && g__ME.m_bl_in_editor == 1; })) << "screen " << g_Scene_now;
    frames(90);
    m_unreadable += unreadable_captions("the editor's message");
    if (!gp_this->m_s_Msg.empty())
        click(5, int(vx::director().window_size().height / 2));
    click_widget(*g_G_Screen_Edit.m_buttons[CGameScreen_Edit::e_menu]);
    ASSERT_EQ(g_Scene_old, 28);
    m_unreadable += unreadable_captions("editor menu");
    g_Scene_now = 4;
    frames(2);
    click_widget(*g_G_Screen_Edit.m_buttons[CGameScreen_Edit::e_money]);
    ASSERT_EQ(g_Scene_old, 29);
    m_unreadable += unreadable_captions("second editor menu");
    for (const auto& [row, screen, name] : std::initializer_list<std::tuple<int, int, const char*>>{
             {95, 30, "players type and colour"}, {128, 20, "editor players order"}, {206, 21, "editor allies"}}) {
        // The row before left its own dialog open, so each one starts again from screen 29.
        g_Scene_now = 29;
        frames(2);
        ASSERT_EQ(g_Scene_old, 29);
        // A row that is not there or is disabled cannot open its dialog, so that dialog is left
        // out in this run.
        if (!gf_registered_widget(row) || !gf_registered_widget(row)->enabled())
            continue;
        click_row(row);
        ASSERT_EQ(g_Scene_old, screen) << name;
        m_unreadable += unreadable_captions(name);
    }
    // Comparing with an empty text makes the failure print all the collected lines.
    EXPECT_EQ(m_unreadable, "");
}

INSTANTIATE_TEST_SUITE_P(Windows, Caption_contrast, ::testing::Values(vx::Size{1280, 720}, vx::Size{720, 1280}));

struct Box {
    float left, bottom, right, top;
    bool empty() const { return right <= left || top <= bottom; }
};

// Two opposite corners are enough for nodes that are moved, scaled or mirrored; a turned node
// would need all four.
Box world_box(const vx::Node& node, vx::Rect r)
{
    const vx::Vec2 a = node.convert_to_world({r.x, r.y}), b = node.convert_to_world({r.x + r.width, r.y + r.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// Boxes that merely touch give an empty result: 0 to 10 cut with 10 to 20 has its left and right
// both at 10.
Box cut(Box a, Box b)
{
    return {std::max(a.left, b.left), std::max(a.bottom, b.bottom), std::min(a.right, b.right), std::min(a.top, b.top)};
}

// Builds on Caption_contrast for the launch and the window parameter, but has its own list of
// window sizes below.
class Fixed_rows : public Caption_contrast
{
protected:
    // The shown parts of the scrolled rows that lie under a fixed row, at the top and at the
    // bottom of the scroll.
    std::string rows_under_the_fixed_rows(const std::string& name)
    {
        auto* d = dynamic_cast<CmyNodeScrollScalePanel*>(gf_current_screen_panel());
        // A screen without a scrolled dialog is reported as a finding, so one that did not open
        // cannot pass unnoticed.
        if (!d || !d->m_scroll_view || !d->m_scrolled_node)
            return name + ": no dialog\n";
        std::ostringstream out;
        for (float percent : {0.0f, 100.0f}) {
            d->m_scroll_view->jump_to_percent_vertical(percent);
            // The rows are measured only after the jump has been drawn, and the fixed rows are
            // measured again at both ends of the scroll.
            frames(2);
            std::vector<Box> fixed;
            for (std::size_t row = 0; row < d->m_widget_ids.size(); ++row)
                if (const auto w = gf_registered_widget(d->m_widget_ids[row]); w && d->f_row_is_fixed(row) && w->visible_in_tree())
                    fixed.push_back(world_box(*w, {0, 0, w->content_size().width, w->content_size().height}));
            // Parts of rows outside this region are clipped away, so every box is cut to it before
            // it is compared.
            const Box shown = world_box(*d->m_scrolled_node, d->m_scrolled_node->region());
            // A std::function, because the lambda has to call itself by name. A hidden node ends
            // its branch, children included.
            std::function<void(const vx::Node&)> walk = [&](const vx::Node& node) {
                if (!node.visible())
                    return;
                const vx::Size size = node.content_size();
                const Box box = cut(world_box(node, {0, 0, size.width, size.height}), shown);
                // The scrolled node itself is left out, as it holds the rows and is not one of
                // them. A row that only meets the edge of a fixed one does not count.
                for (const Box& f : fixed)
                    if (&node != d->m_scrolled_node.get() && !box.empty() && !cut(box, f).empty())
                        out << name << " at " << percent << "%: a " << node.kind() << " " << node.picture() << "\n";
                for (const vx::NodePtr& child : node.children())
                    walk(*child);
            };
            walk(*d->m_scrolled_node);
        }
        return out.str();
    }
};

TEST_P(Fixed_rows, NoScrolledRowShowsUnderTheFixedRows)
{
    launch(GetParam());
    std::string found;
    for (const auto& [screen, name] : std::initializer_list<std::pair<int, const char*>>{
             {23, "settings"}, {18, "credits"}, {26, "filter and order dialog"}}) {
        g_Scene_now = screen;
        frames(3);
        found += rows_under_the_fixed_rows(name);
    }
    g_Scene_now = 2;
    frames(2);
    click_row(29);
    click_row(241);
    ASSERT_EQ(g_Scene_old, 3);
    found += rows_under_the_fixed_rows("new game dialog");
    // Each dialog is opened from the one before it, so the order of these clicks matters.
    click_row(170);
    found += rows_under_the_fixed_rows("game rules");
    click_row(174);
    found += rows_under_the_fixed_rows("players order");
    EXPECT_EQ(found, "");
}

// 480 by 800 is the smallest of the three and leaves the scrolled rows the least width.
INSTANTIATE_TEST_SUITE_P(Windows, Fixed_rows,
                         ::testing::Values(vx::Size{1280, 720}, vx::Size{720, 1280}, vx::Size{480, 800}));

} // namespace
