// Building a panel, the widget registry, presses and the operations on rows.
#include "dialogs/panel_fixture.h"

#include "common/screens.h"
#include "core/shown_message.h"
#include "view/message_panel.h"

TEST_F(PanelTest, BuildsOneButtonPerIdWithText)
{
    // 6 is the empty text; 0 and 551 lie outside the ids.
    build(panel, {0, 52, 6, 551, 5});
    EXPECT_EQ(panel.m_build_state, 2);
    // Of the five ids two remain: 6 is dropped for its empty text, 0 and 551 for lying outside
    // 1..550.
    EXPECT_EQ(panel.m_content_node->children().size(), 2u);
    EXPECT_EQ(g_all_widgets_type__a[52], 2);
    EXPECT_EQ(g_all_widgets_type__a[6], 0);
    EXPECT_EQ(gf_registered_widget(6), nullptr);
    EXPECT_EQ(button(52)->parent(), panel.m_content_node.get());
    EXPECT_TRUE(button(52)->scale9_enabled());
    EXPECT_EQ(panel.m_root_node->parent(), main_scene.get());
    // The rows at 17 lie above the frame at 13, and the frame above the background at 11.
    EXPECT_EQ(panel.m_content_node->local_z(), 17);
    EXPECT_EQ(panel.m_background->local_z(), 11);
    EXPECT_EQ(panel.m_frame->local_z(), 13);
}

TEST_F(PanelTest, WithoutMainSceneNothingIsBuilt)
{
    gp_this = nullptr;
    build(panel, {52});
    // The root needs the main scene as its parent. Without one the build stops before it creates a
    // node or registers an id, so no half-built panel is left.
    EXPECT_EQ(panel.m_build_state, 0);
    EXPECT_EQ(panel.m_root_node, nullptr);
    EXPECT_EQ(gf_registered_widget(52), nullptr);
}

TEST_F(PanelTest, WithoutButtonPictureOnlyTheTitleRowGetsAButton)
{
    panel.f_init(1, {52, 5}, "", "", "", "", "Title", true, 0);
    EXPECT_EQ(gf_registered_widget(52), nullptr);
    // The title row brings a picture of its own, so it does not depend on the panel's button
    // picture.
    EXPECT_NE(gf_registered_widget(5), nullptr);
}

TEST_F(PanelTest, ColourClassesPickTheirPictures)
{
    struct Case {
        int id;
        const char* picture;
    };
    // Id 52 belongs to no colour class and keeps the picture handed to the build. All six ids
    // share one panel, so the choice is made for each row and not for the panel.
    const Case cases[] = {{242, "png/dialogs/btn/bmsu_gold.png"},  {23, "png/dialogs/btn/bmsu_green.png"},
                          {40, "png/dialogs/btn/bmsu_cyan.png"},   {56, "png/dialogs/btn/bmsu_red.png"},
                          {84, "png/dialogs/btn/bmsu_purple.png"}, {52, kButton}};
    std::vector<int> ids;
    for (const Case& c : cases)
        ids.push_back(c.id);
    build(panel, ids);
    for (const Case& c : cases) {
        EXPECT_EQ(button(c.id)->normal_texture()->name(), c.picture) << c.id;
        EXPECT_NE(button(c.id)->pressed_texture(), nullptr) << c.id;
    }
}

TEST_F(PanelTest, RootZOrderComesFromTheScreenTable)
{
    // The table covers screens 0 to 36. Screen 2 takes its entry, 44, while screen 40 lies beyond
    // the end and falls back to 9. The message panel gets 9600 although it is built as screen 0,
    // whose entry is 0.
    g_screens_z_order_v.assign(37, 0);
    g_screens_z_order_v[2] = 44;
    build(panel, {52}, 2);
    EXPECT_EQ(panel.m_root_node->local_z(), 44);

    CmyNodePanel unlisted;
    build(unlisted, {5}, 40);
    EXPECT_EQ(unlisted.m_root_node->local_z(), 9);

    g_Message_panel.f_init(0, {7}, "", "", "", "", "", true, 9999);
    EXPECT_EQ(g_Message_panel.m_root_node->local_z(), 9600);
    g_Message_panel.f_clean();
}

TEST_F(PanelTest, SameIdTwiceRegistersTheLaterWidgetOnly)
{
    build(panel, {52, 52});
    ASSERT_NE(button(52), nullptr);
    // The second widget replaces the first in the tree as well as in the registry, so no button is
    // left that its id cannot reach.
    EXPECT_EQ(panel.m_content_node->children().size(), 1u);
    EXPECT_EQ(button(52)->parent(), panel.m_content_node.get());
    EXPECT_EQ(panel.m_text_nr_of_widget.size(), 1u);
}

TEST_F(PanelTest, PanelBuiltLastOwnsASharedId)
{
    build(panel, {52, 5});
    // Holds the first button itself, because after the next build the id leads to the other
    // panel's button.
    const auto first = button(52);
    CmyNodePanel later;
    build(later, {52}, 2);
    EXPECT_EQ(button(52)->parent(), later.m_content_node.get());
    EXPECT_EQ(first->parent(), nullptr);
    // The panel still lists 52, but the registered widget now hangs under another content node, so
    // it no longer counts as its own.
    EXPECT_EQ(panel.f_own_widget(52), nullptr);

    // Relaying out or cleaning the first panel leaves the other panel's widget alone.
    panel.f_on_ScreenSizeChanged();
    panel.f_clean();
    EXPECT_EQ(button(52)->parent(), later.m_content_node.get());
    // Id 5 was never taken over, so cleaning the first panel does remove it.
    EXPECT_EQ(gf_registered_widget(5), nullptr);
}

TEST_F(PanelTest, RebuildReplacesTheWidgetsOfThePreviousList)
{
    build(panel, {52, 5});
    // These shared pointers keep the old nodes alive past the rebuild, so that their lost parents
    // can be checked.
    const auto old_root = panel.m_root_node;
    const auto old_button = button(5);
    build(panel, {52, 23});
    EXPECT_EQ(old_root->parent(), nullptr);
    EXPECT_EQ(old_button->parent(), nullptr);
    EXPECT_EQ(gf_registered_widget(5), nullptr);
    EXPECT_EQ(button(23)->parent(), panel.m_content_node.get());
    EXPECT_EQ(main_scene->children().size(), 1u);
}

TEST_F(PanelTest, ShowHintIsEnabledAfterABuild)
{
    build(panel, {76, 52});
    button(76)->set_enabled(false);
    button(76)->set_bright(false);
    CmyNodePanel other;
    // Building any panel switches 76 back on, even where, as here, the button sits in a panel
    // other than the one being built.
    build(other, {5});
    EXPECT_TRUE(button(76)->enabled());
    EXPECT_TRUE(button(76)->bright());
}

TEST_F(PanelTest, TapOnABrightButtonIsThePendingPress)
{
    build(panel, {52, 5});
    tap(5);
    // The callback only records the button, as a weak reference, and does not act on it; reading
    // it therefore needs lock().
    EXPECT_EQ(g_pSender_for_react.lock(), button(5));
}

TEST_F(PanelTest, PressOfAWidgetDimmedBeforeTheTouchEndsIsNotRecorded)
{
    build(panel, {52, 5});
    const vx::Vec2 c = centre(5);
    // Touches count y from the top and nodes from the bottom, hence the subtraction: in the 720
    // high window the centre at 566.55 is touched at 153.45.
    driver->touch_down(1, c.x, window_height() - c.y);
    // Brightness is judged when the touch ends, so a button dimmed while the finger is down drops
    // the press.
    button(5)->set_bright(false);
    driver->touch_up(1, c.x, window_height() - c.y);
    EXPECT_EQ(g_pSender_for_react.lock(), nullptr);
}

TEST_F(PanelTest, TitleRowTakesNoPressExceptOnTheMessagePanel)
{
    build(panel, {52, 5}, 1, true, "Title");
    tap(5);
    EXPECT_EQ(g_pSender_for_react.lock(), nullptr);

    // The only row here is also the title row, yet on the message panel its press counts.
    g_Message_panel.f_init(0, {7}, "", "", "", "", "", true, 9999);
    tap(7);
    EXPECT_EQ(g_pSender_for_react.lock(), button(7));
    g_Message_panel.f_clean();
}

TEST_F(PanelTest, TouchOnAButtonFirstHidesAShownMessage)
{
    build(panel, {52, 5});
    gf_set_new_Msg(8, false);
    driver->clock().advance(1000);
    const vx::Vec2 c = centre(5);
    driver->touch_down(1, c.x, window_height() - c.y);
    EXPECT_FALSE(main_scene->m_s_Msg.empty()) << "a message stays for its first 1300 ms";
    driver->touch_up(1, c.x, window_height() - c.y);
    EXPECT_EQ(g_pSender_for_react.lock(), button(5)) << "the press still counts";

    // Now 1400 ms have passed since the message was set, more than its 1300, so the next touch
    // hides it. The pending press is cleared first, so that a button found later can come only
    // from this touch.
    driver->clock().advance(400);
    g_pSender_for_react.reset();
    driver->touch_down(1, c.x, window_height() - c.y);
    EXPECT_TRUE(main_scene->m_s_Msg.empty());
    EXPECT_EQ(g_pSender_for_react.lock(), nullptr);
    driver->touch_up(1, c.x, window_height() - c.y);
    EXPECT_EQ(g_pSender_for_react.lock(), button(5));
}

TEST_F(PanelTest, RebuildingThePanelFromItsOwnButtonIsSafe)
{
    build(panel, {52, 5});
    // The rebuild takes the sender out of the tree and the registry while its own callback is
    // still running. It must stay alive until the callback returns, since menuButtonCallback is
    // handed it after the rebuild.
    button(5)->set_touch_callback([this](vx::Widget& sender, vx::TouchEventType type) {
        if (type != vx::TouchEventType::ended)
            return;
        build(panel, {52, 5});
        CmyNodePanel::menuButtonCallback(sender, type);
    });
    tap(5);
    driver->step(2);
    // The press names the button that was taken down: once released it reads as none.
    EXPECT_EQ(g_pSender_for_react.lock(), nullptr);
    ASSERT_NE(button(5), nullptr);
    EXPECT_EQ(button(5)->parent(), panel.m_content_node.get());
    // The rebuilt button has the ordinary callback again, so this tap records a press without
    // another rebuild.
    tap(5);
    EXPECT_EQ(g_pSender_for_react.lock(), button(5));
}

TEST_F(PanelTest, EnableIsAppliedOnlyWhileTheRootIsShown)
{
    build(panel, {52, 5});
    panel.m_root_node->set_visible(false);
    panel.f_set_enable(false);
    // A request made while the root is hidden is dropped and not kept for later: nothing is noted
    // and the buttons stay as they were.
    EXPECT_EQ(panel.m_bl_enabled_asked, 0);
    EXPECT_TRUE(button(52)->enabled());

    panel.m_root_node->set_visible(true);
    // Enabling first brings m_bl_enabled to 1, so the 0 that follows must come from the second
    // call.
    panel.f_set_enable(true);
    EXPECT_EQ(panel.m_bl_enabled, 1);
    panel.f_set_enable(false);
    EXPECT_EQ(panel.m_bl_enabled, 0);
    for (int id : {52, 5}) {
        EXPECT_FALSE(button(id)->enabled());
        EXPECT_FALSE(button(id)->bright());
    }
    tap(5);
    EXPECT_EQ(g_pSender_for_react.lock(), nullptr);
}

TEST_F(PanelTest, ReplaceWidgetMovesTheRegistryEntryAndTheRowText)
{
    build(panel, {52, 5});
    // Row texts run parallel to the widget ids, so "b" belongs to id 5. The replacement overwrites
    // it with the text of id 23.
    panel.m_row_texts = {"a", "b"};
    const auto moved = button(5);
    // Cleared so that the 2 expected below can come only from the replacement, which asks for a
    // new layout.
    panel.m_relayout_countdown = 0;

    panel.f_replace_widget(5, 23);
    EXPECT_EQ(gf_registered_widget(5), nullptr);
    EXPECT_EQ(button(23), moved);
    EXPECT_EQ(g_all_widgets_type__a[5], 2) << "the type entry stays";
    EXPECT_EQ(panel.m_widget_ids, (std::vector<int>{52, 23}));
    EXPECT_EQ(panel.m_row_texts[1], "Play...");
    EXPECT_EQ(panel.m_relayout_countdown, 2);
    EXPECT_EQ(panel.f_own_widget(23), moved);

    // Refused: the new id already listed, the old one missing, ids outside 1..550.
    panel.m_relayout_countdown = 0;
    for (auto [from, to] : {std::pair{52, 23}, std::pair{5, 24}, std::pair{52, 551}, std::pair{0, 24}})
        panel.f_replace_widget(from, to);
    EXPECT_EQ(panel.m_widget_ids, (std::vector<int>{52, 23}));
    EXPECT_EQ(panel.m_relayout_countdown, 0);
}

TEST_F(PanelTest, RowTextsAreReplacedAndReadByTheirId)
{
    build(panel, {52, 5}, 1, true, "T");
    panel.m_row_texts = {"a", "b"};
    panel.m_relayout_countdown = 0;

    // The last argument decides whether a new layout is asked for: false leaves the countdown at
    // 0, true sets it to 2.
    panel.f_replace_widget_text(52, "first", false);
    EXPECT_EQ(panel.m_title, "first") << "row 0 of a panel with a title row";
    EXPECT_EQ(panel.f_get_widget_text(52), "first");
    EXPECT_EQ(panel.m_relayout_countdown, 0);

    panel.f_replace_widget_text(5, "second", true);
    EXPECT_EQ(panel.f_get_widget_text(5), "second");
    EXPECT_EQ(panel.m_relayout_countdown, 2);

    panel.f_replace_widget_text(23, "x", true);
    EXPECT_EQ(panel.f_get_widget_text(23), "");
    EXPECT_EQ(panel.f_get_widget_text(551), "");
}

TEST_F(PanelTest, UpdateTitleNamesTheLastRow)
{
    build(panel, {52, 5}, 1, true, "T");
    // Row -1 stands for the last row, the one that shows the title. Naming row 0 of two leaves the
    // title alone, and a panel without rows has no last row to change.
    panel.f_update_Title("by last", -1);
    EXPECT_EQ(panel.m_title, "by last");
    panel.f_update_Title("row 0", 0);
    EXPECT_EQ(panel.m_title, "by last");
    EXPECT_EQ(panel.m_relayout_countdown, 2);

    CmyNodePanel empty;
    empty.m_relayout_countdown = 0;
    empty.f_update_Title("none", -1);
    EXPECT_EQ(empty.m_title, "");
    EXPECT_EQ(empty.m_relayout_countdown, 0);
}

TEST_F(PanelTest, CleanTakesTheTreeDownAndClearsTheRegistry)
{
    build(panel, {52, 5});
    // Keeps the root alive after the panel lets go of it, so that its emptied child list can be
    // read.
    const auto root = panel.m_root_node;
    panel.f_clean();
    EXPECT_EQ(root->parent(), nullptr);
    EXPECT_TRUE(root->children().empty());
    EXPECT_EQ(panel.m_root_node, nullptr);
    EXPECT_EQ(panel.m_content_node, nullptr);
    EXPECT_EQ(gf_registered_widget(52), nullptr);
    EXPECT_EQ(gf_registered_widget(5), nullptr);
}

// A transient screen is destroyed through the base pointer; the derived members go with it.
TEST_F(PanelTest, DestroyedThroughTheBaseReleasesTheDerivedMembers)
{
    // The token counts owners: two while the dialog lives, the test and the member. It falls back
    // to 1 only if deleting through the base pointer also runs the derived destructor.
    struct Dialog : CmyNodePanel {
        explicit Dialog(std::shared_ptr<int> token) : kept(std::move(token)) {}
        std::shared_ptr<int> kept;
    };
    auto token = std::make_shared<int>(0);
    CmyNodePanel* screen = new Dialog(token);
    build(*screen, {52});
    screen->f_clean();
    delete screen;
    EXPECT_EQ(token.use_count(), 1);
}
