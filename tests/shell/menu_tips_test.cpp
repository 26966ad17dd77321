// The tip labels beside the plain menus' buttons, over the real menus the screen switch builds.
#include "main_scene_fixture.h"

#include <map>
#include <set>

namespace {

// No SetUp is overridden here, so a test calls start itself and can pick the window; only the
// missing-picture test sets up by hand.
class Menu_tips : public Main_scene_test
{
protected:
    void start(vx::Size window = {1280, 720})
    {
        // The window comes first, then the pictures, then the game start, so that the scene finds
        // the label pictures when it makes its tip sprites.
        driver.emplace(window);
        add_pictures();
        for (const char* name : {"dc", "ds", "edit", "exit", "ll", "my_maps", "new", "play", "pnw", "pw", "settings",
                                 "rotate", "save_n", "save", "qm", "qmn"})
            add_picture(std::string("png/dialogs/labels/") + name + ".png", 256, 96);
        start_returning_player();
        tick(2);
    }
    void go_to(int screen)
    {
        g_Scene_now = screen;
        tick(3);
        // g_Scene_old catches up only once the main tick has carried out the switch, so this
        // proves the menu was really changed.
        ASSERT_EQ(g_Scene_old, screen);
    }
    std::set<int> shown_tips() const
    {
        // A slot is null when its picture could not be found, hence the pointer test before
        // visible().
        std::set<int> shown;
        for (int i = 0; i < HelloWorld::kTips_Q; ++i)
            if (scene->m_p_tips_sprites[size_t(i)] && scene->m_p_tips_sprites[size_t(i)]->visible())
                shown.insert(i);
        return shown;
    }
    // The point a tip stands at beside a widget: its centre on the button's left edge.
    static vx::Vec2 tip_point_of(int text_nr)
    {
        const std::shared_ptr<vx::Widget> widget = gf_registered_widget(text_nr);
        // EXPECT is used because gtest's ASSERT cannot return from a function with a result; the
        // early return then keeps a missing widget from being dereferenced.
        EXPECT_TRUE(widget) << text_nr;
        if (!widget)
            return {};
        const vx::Vec2 at = widget->parent()->convert_to_world(widget->position());
        // The widget's position is taken as its centre: at x 640, scale 0.5 and width 400, the
        // left edge is 640 - 0.5 * 0.5 * 400 = 540.
        return {at.x - 0.5f * widget->scale_x() * widget->content_size().width, at.y};
    }
    void expect_tip_beside(int tip, int text_nr) const
    {
        const vx::Sprite& sprite = *scene->m_p_tips_sprites[size_t(tip)];
        ASSERT_TRUE(sprite.visible()) << tip;
        const vx::Vec2 expected = tip_point_of(text_nr);
        const vx::Vec2 at = scene->convert_to_world(sprite.position());
        EXPECT_NEAR(at.x, expected.x, 0.01f) << tip << " beside " << text_nr;
        EXPECT_NEAR(at.y, expected.y, 0.01f) << tip << " beside " << text_nr;
    }
};

TEST_F(Menu_tips, EachMenuShowsItsOwnTipsBesideItsButtons)
{
    start();
    struct Case {
        int screen;
        // Maps a tip's slot number to the text number of its button. Comparing the whole set of
        // shown tips also catches a tip left over from the previous screen.
        std::map<int, int> tip_beside;
    };
    const Case main_menus[] = {
        {1, {{3, 56}, {7, 23}, {10, 52}}},
        {2, {{2, 43}, {3, 84}, {5, 40}, {8, 29}, {9, 32}}},
        {24, {{0, 243}, {1, 242}, {3, 187}, {4, 245}, {6, 241}}},
    };
    for (const Case& c : main_menus) {
        go_to(c.screen);
        std::set<int> expected;
        for (const auto& [tip, text_nr] : c.tip_beside) {
            expected.insert(tip);
            expect_tip_beside(tip, text_nr);
        }
        EXPECT_EQ(shown_tips(), expected) << "screen " << c.screen;
    }

    // These menus belong to a running game, so one is started before they are opened.
    start_generated_game();
    const Case game_menus[] = {
        // The exit tip stands beside 85 on the in-game menus and beside 92 on the editor's.
        {5, {{3, 85}, {14, 76}}},
        {6, {{3, 85}, {11, 78}}},
        {27, {{11, 78}, {12, 75}, {17, 72}}},
        {28, {{3, 92}, {18, 91}, {19, 78}, {20, 89}}},
    };
    for (const Case& c : game_menus) {
        go_to(c.screen);
        std::set<int> expected;
        for (const auto& [tip, text_nr] : c.tip_beside) {
            expected.insert(tip);
            expect_tip_beside(tip, text_nr);
        }
        EXPECT_EQ(shown_tips(), expected) << "screen " << c.screen;
    }
}

TEST_F(Menu_tips, TipsAreScaledToTheSmallestShownButtonAndHiddenAtEverySwitch)
{
    start();
    go_to(1);
    float smallest = 9999;
    for (const int text_nr : {56, 23, 52}) {
        const std::shared_ptr<vx::Widget> widget = gf_registered_widget(text_nr);
        smallest = std::min(smallest, widget->scale_x() * widget->content_size().height);
    }
    // One common scale goes to all tips, hidden ones included: a smallest button height of 64
    // gives 64 / 512 = 0.125.
    for (const auto& sprite : scene->m_p_tips_sprites)
        EXPECT_FLOAT_EQ(sprite->scale_x(), smallest / 512);

    // The switch hides them; a screen that is no plain menu places none, and its own relayout
    // changes nothing.
    go_to(23);
    EXPECT_EQ(shown_tips(), std::set<int>{});
    // Called directly, to show that a relayout on this screen does not bring back the tips of menu
    // 1.
    scene->f_tips_sprites__show();
    EXPECT_EQ(shown_tips(), std::set<int>{});
    go_to(1);
    EXPECT_EQ(shown_tips(), (std::set<int>{3, 7, 10}));
}

TEST_F(Menu_tips, TipsFollowTheButtonsInPortrait)
{
    start({720, 1280});
    go_to(1);
    expect_tip_beside(7, 23);
    expect_tip_beside(3, 56);
    expect_tip_beside(10, 52);
}

TEST_F(Menu_tips, WithNoTipShownEveryTipGetsTheLargestScaleAndStaysHidden)
{
    start();
    go_to(1);
    for (const int text_nr : {56, 23, 52})
        gf_registered_widget(text_nr)->set_visible(false);
    scene->f_tips_sprites__show();
    EXPECT_EQ(shown_tips(), std::set<int>{});
    // With no visible button the search for the smallest height keeps its start value of 9999,
    // which gives a scale of about 19.5.
    for (const auto& sprite : scene->m_p_tips_sprites)
        EXPECT_FLOAT_EQ(sprite->scale_x(), 9999.0f / 512);
}

TEST_F(Menu_tips, AMissingPictureLeavesItsTipOutAndTheOthersStillShow)
{
    // start() would add all the label pictures, so its steps are repeated here with play.png
    // alone.
    driver.emplace(vx::Size{1280, 720});
    add_pictures();
    add_picture("png/dialogs/labels/play.png", 256, 96);
    start_returning_player();
    tick(2);
    go_to(1);
    // The slot of a missing picture stays in place as null, so the play tip keeps number 7.
    EXPECT_EQ(scene->m_p_tips_sprites[3], nullptr);
    EXPECT_EQ(shown_tips(), std::set<int>{7});
}

} // namespace
