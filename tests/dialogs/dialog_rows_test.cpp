// Row captions and which reaction a check box reaches on each screen.
#include "dialog_fixture.h"

#include "core/game_info.h"
#include "dialogs/row_caption.h"

namespace {

class CaptionDialog : public CmyNodeScrollScalePanel
{
public:
    CaptionDialog(std::vector<int> ids, std::vector<int> kinds)
    {
        m_widget_ids = std::move(ids);
        m_row_kinds = std::move(kinds);
    }
    void f_init(int screen_nr) override
    {
        m_image_button = kButton;
        m_image_button_selected = kButton_pressed;
        m_bl_layout_labels = 1;
        CmyNodeScrollScalePanel::f_init(screen_nr);
    }
    void f_react_to_check_box(vx::CheckBox&) override { ++reactions; }
    void f_dialog_data__limits_and_game_data(bool) override { ++checks; }

    int reactions = 0;
    int checks = 0;
};

std::string caption_text(int text_nr)
{
    return dynamic_cast<C_row_caption&>(*gf_registered_widget(text_nr)).label().text();
}

} // namespace

TEST_F(DialogTest, SoftBreakIsANewlineInPortraitGoneInLandscapeAndAlwaysANewlineInTheTitle)
{
    struct Case {
        vx::Size window;
        const char* row;
        const char* title;
    };
    for (const Case& c : {Case{{1280, 720}, "Filter and the order", "Top\nrow"},
                          Case{{720, 1280}, "Filter and \nthe order", "Top\nrow"}}) {
        SCOPED_TRACE(c.window.width);
        make_driver(c.window);
        add_dialog_pictures();
        CaptionDialog d({1, 249, 162}, {1, 1, 2});
        d.m_bl_title_row = 1;
        d.m_title = "Top\\row";
        enter(d, 33);
        EXPECT_EQ(caption_text(249), c.row);
        EXPECT_EQ(caption_text(1), c.title);
        d.f_clean();
    }
}

TEST_F(DialogTest, PlayerRowsNameTheirPlayerCutToTwentyCharacters)
{
    gpGI = new CGame_Info();
    gpGI->m_players.resize(2);
    gpGI->m_players[0].m_name = "Ann";
    // 21 two-byte characters: the cut keeps 20 whole ones.
    std::string long_name;
    for (int i = 0; i < 21; ++i)
        long_name += "é";
    gpGI->m_players[1].m_name = long_name;
    gpGI->m_players[1].m_bot_level = 9;

    CaptionDialog d({1, 418, 474, 162}, {1, 1, 1, 2});
    enter(d, 20);
    // Text 202 with the row index, the name and the widest difficulty name ("balancer").
    EXPECT_EQ(caption_text(418), "1. “Ann”, difficulty: balancer");
    // Text 210 with the name and the difficulty of its level, clamped to 1..4.
    EXPECT_EQ(caption_text(474), "“" + long_name.substr(0, 40) + "” (expert)");
    d.f_clean();
    delete gpGI;
    gpGI = nullptr;
}

TEST_F(DialogTest, CheckBoxReachesTheReactionOfItsScreen)
{
    struct Case {
        int screen;
        int checks;
        int reactions;
    };
    // 21 runs the check itself, 25 only the map list's reaction, 23 the check then the settings
    // reaction, any other screen the check.
    for (const Case& c : {Case{21, 1, 0}, Case{25, 0, 1}, Case{23, 1, 1}, Case{31, 1, 0}}) {
        SCOPED_TRACE(c.screen);
        CaptionDialog d({1, 223, 162}, {1, 4, 2});
        enter(d, c.screen);
        tick(d, 3);
        const int checks = d.checks;
        tap_node(*d.m_check_boxes[1]);
        EXPECT_EQ(d.checks - checks, c.checks);
        EXPECT_EQ(d.reactions, c.reactions);
        d.f_clean();
    }
}

TEST_F(DialogTest, ALaterDialogTakesAnIdOver)
{
    CaptionDialog first({1, 223, 162}, {1, 4, 2});
    enter(first, 31);
    const auto earlier = gf_registered_widget(162);
    CaptionDialog second({1, 162}, {1, 2});
    enter(second, 33);
    EXPECT_NE(gf_registered_widget(162), earlier);
    EXPECT_EQ(earlier->parent(), nullptr);
    EXPECT_EQ(first.f_own_widget(162), nullptr);
    // Cleaning the first dialog leaves the second one's widget registered.
    first.f_clean();
    EXPECT_NE(gf_registered_widget(162), nullptr);
    second.f_clean();
}

TEST_F(DialogTest, HiddenStartButtonTakesNoHeight)
{
    CaptionDialog d({1, 154, 157, 162}, {1, 1, 2, 2});
    enter(d, 31);
    const float shown_y = gf_registered_widget(154)->position().y;
    gf_registered_widget(157)->set_visible(false);
    d.f_on_ScreenSizeChanged();
    // The label comes down by the start button's row: its title height and 5 units.
    const float row = 1.2f * 50 * d.m_unit / 60 + 5 * d.m_unit;
    EXPECT_NEAR(gf_registered_widget(154)->position().y, shown_y - row, 0.01f);
    d.f_clean();
}

// A tall list of players on screen 20 opens zoomed out to show it whole.
TEST_F(DialogTest, PlayersOrderOpensZoomedOutAndAScrollRatioIsRestoredOnce)
{
    CaptionDialog d({1, 418, 419, 420, 421, 422, 423, 424, 425, 154, 155, 156, 162},
                    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2});
    enter(d, 20);
    ASSERT_LT(d.m_zoom_min, 1);
    EXPECT_EQ(d.m_zoom, 1);
    EXPECT_FLOAT_EQ(d.m_zoom_base, d.m_zoom_min);
    EXPECT_FLOAT_EQ(d.m_zoom_node->scale_x(), d.m_zoom_min);

    d.m_zoom_base = 1;
    d.m_zoom_node->set_scale(1);
    d.f_on_ScreenSizeChanged();
    d.m_scroll_ratio_to_restore = 0.25f;
    d.f_resize_scroll_view();
    EXPECT_NEAR(d.m_scroll_view->inner_container_position().y, -0.25f * d.m_inner_size.height, 0.01f);
    EXPECT_EQ(d.m_last_scroll_y, 9999);
    d.f_clean();
}
