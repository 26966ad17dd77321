// The languages menu in the offscreen window: the first start asks, clicks pick German and then
// Arabic, a restarted program keeps the last pick, the menu follows a drag and a Ctrl-drag
// pinch, and in a data folder that is wholly fresh the settings question follows the pick.
#include "offscreen_shell_fixture.h"

#include "core/game_step_changes.h"
#include "dialogs/languages_panel.h"
#include "dialogs/row_caption.h"
#include "localisation/cle.h"
#include "platform/desktop/text_runs.h"

namespace {

constexpr int kEnglish = 0, kGerman = 6, kJapanese = 22, kArabic = 18;

std::string caption_of(int text_nr)
{
    auto button = std::dynamic_pointer_cast<vx::Button>(gf_registered_widget(text_nr));
    return button ? button->title_label().text() : "no button";
}

bool laid_out_right_to_left(const std::string& text)
{
    return vx::lay_out_line(vx::utf8_to_utf32(text), [](char32_t, int) { return 0; }).right_to_left;
}

C_Languages__Panel& languages_menu() { return dynamic_cast<C_Languages__Panel&>(*g_game_Screens[17]); }

class Languages_end_to_end : public Offscreen_shell_test
{
protected:
    // Drags the languages menu up, a third of the window at a time, until the language's button
    // is in the window's upper two thirds; then clicks it.
    void click_language(int index)
    {
        const std::shared_ptr<vx::Widget> button = gf_registered_widget(333 + index);
        ASSERT_TRUE(button);
        const vx::Size window = vx::director().window_size();
        for (int i = 0; i < 10 && window_point(*button).y > window.height * 2 / 3; ++i)
            drag({window.width / 2, window.height * 5 / 6}, {window.width / 2, window.height / 2});
        ASSERT_EQ(g_Scene_old, 17) << "a drag pressed a button";
        click_row(333 + index);
    }
    // Unless a test clears it: a data folder whose only settings are the answers to the tutorial
    // and data-exchange questions, so that a pick goes straight to the main menu.
    void SetUp() override
    {
        Offscreen_shell_test::SetUp();
        before_scene = [] {
            if (!vx::settings_store()->has("tutorial_shown")) {
                vx::settings_set_integer("tutorial_shown", 1);
                vx::settings_set_integer("exchange_data_with_Server_asked_1", 1);
            }
        };
    }
};

TEST_F(Languages_end_to_end, AFreshStartAsksThenGermanThenArabicWhichARestartKeeps)
{
    launch({1280, 720});
    ASSERT_EQ(g_Scene_old, 17);
    save_frame("languages_menu.png");

    click_language(kGerman);
    ASSERT_EQ(g_Scene_old, 1);
    EXPECT_EQ(caption_of(23), mLE.m_Languages[kGerman][23]);
    EXPECT_EQ(vx::settings_get_string("lang_code", ""), "de");
    save_frame("main_menu_german.png");

    ASSERT_TRUE(frames_until([] { return g_Scene_old == 1 && gf_registered_widget(53); }, 60));
    click_row(53);
    ASSERT_EQ(g_Scene_old, 17);
    EXPECT_EQ(gf_registered_widget(333 + kGerman)->picture(), "png/dialogs/btn/bmsu_green.png");
    click_language(kArabic);
    ASSERT_EQ(g_Scene_old, 1);
    const std::string play = caption_of(23);
    EXPECT_EQ(play, mLE.m_Languages[kArabic][23]);
    EXPECT_TRUE(laid_out_right_to_left(play));
    save_frame("main_menu_arabic.png");

    quit();
    launch({1280, 720});
    EXPECT_EQ(g_Scene_old, 1);
    EXPECT_EQ(mLE.m_CurrentLanguageCode, "ar");
    EXPECT_EQ(caption_of(23), play);
}

TEST_F(Languages_end_to_end, InAWhollyFreshFolderThePickLeadsToTheSettingsQuestionInThatLanguage)
{
    before_scene = nullptr;
    launch({1280, 720});
    ASSERT_EQ(g_Scene_old, 17);
    click_language(kGerman);
    ASSERT_TRUE(frames_until([] { return g_Scene_old == 23; }, 60)) << "screen " << g_Scene_now;
    auto title = std::dynamic_pointer_cast<C_row_caption>(gf_registered_widget(215));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->label().text(), mLE.m_Languages[kGerman][215]);
    EXPECT_EQ(g_GS_Changes.m_hint_widget, 216);
    click_row(163);
    ASSERT_EQ(g_Scene_old, 1);
    EXPECT_EQ(caption_of(23), mLE.m_Languages[kGerman][23]);
    EXPECT_EQ(vx::settings_get_integer("exchange_data_with_Server_allowed", -1), 0);
    EXPECT_EQ(g_GS_Changes.m_hint_countdown, 7);
}

TEST_F(Languages_end_to_end, TheMenuFollowsADragAndACtrlDragPinchWithinItsBounds)
{
    launch({1280, 720});
    ASSERT_EQ(g_Scene_old, 17);
    C_Languages__Panel& menu = languages_menu();
    const float zoom = menu.m_zoom;

    // A drag that starts on a button scrolls the menu and presses nothing.
    vx::ScrollView& view = *menu.m_scroll_view;
    const float top = view.inner_container_position().y;
    drag({640, 600}, {640, 300});
    EXPECT_GT(view.inner_container_position().y, top);
    EXPECT_EQ(g_Scene_old, 17);
    EXPECT_EQ(g_Scene_now, 17);

    // Two fingers left of the frame spread apart: the menu grows, up to its largest zoom.
    drag({60, 400}, {110, 400}, true);
    EXPECT_GT(menu.m_zoom, zoom);
    EXPECT_LE(menu.m_zoom, menu.m_zoom_max);
    drag({60, 400}, {110, 400}, true);
    drag({60, 400}, {110, 400}, true);
    EXPECT_FLOAT_EQ(menu.m_zoom, menu.m_zoom_max);

    // The fingers close almost to one point: the menu shrinks to its smallest zoom.
    drag({60, 400}, {14, 400}, true);
    EXPECT_FLOAT_EQ(menu.m_zoom, std::min(menu.m_zoom_min, menu.m_zoom_max));
    save_frame("languages_menu_zoomed_out.png");

    // Two fingers on the buttons zoom as well, and press none of them.
    const vx::Vec2 on_buttons = window_point(*gf_registered_widget(333 + 7));
    const float smallest = menu.m_zoom;
    drag(on_buttons, {on_buttons.x + 60, on_buttons.y}, true);
    EXPECT_GT(menu.m_zoom, smallest);
    EXPECT_EQ(g_Scene_now, 17);
}

// The application settings, seen in Japanese, speak English when shown again after the pick of
// English.
TEST_F(Languages_end_to_end, ASettingsDialogSeenInJapaneseSpeaksEnglishAfterThePickOfEnglish)
{
    launch({1280, 720});
    ASSERT_EQ(g_Scene_old, 17);
    click_language(kJapanese);
    ASSERT_EQ(g_Scene_old, 1);
    g_Scene_now = 23;
    ASSERT_TRUE(frames_until([] { return g_Scene_old == 23; }, 60));
    auto title = [] { return std::dynamic_pointer_cast<C_row_caption>(gf_registered_widget(215)); };
    ASSERT_TRUE(title());
    EXPECT_EQ(title()->label().text(), mLE.m_Languages[kJapanese][215]);

    g_Scene_now = 1;
    ASSERT_TRUE(frames_until([] { return g_Scene_old == 1 && gf_registered_widget(53); }, 60));
    click_row(53);
    ASSERT_EQ(g_Scene_old, 17);
    click_language(kEnglish);
    ASSERT_EQ(g_Scene_old, 1);
    g_Scene_now = 23;
    ASSERT_TRUE(frames_until([] { return g_Scene_old == 23; }, 60));
    ASSERT_TRUE(title());
    EXPECT_EQ(title()->label().text(), mLE.m_Languages[kEnglish][215]);
    EXPECT_EQ(caption_of(163), mLE.m_Languages[kEnglish][163]);
    save_frame("app_settings_after_a_language_change.png");
}

} // namespace
