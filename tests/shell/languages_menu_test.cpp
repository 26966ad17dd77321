// The languages menu through the real main scene and tick: its buttons, the pick and what a
// later start makes of it; the main scene's edit-box delegate and touch routing on dialogs.
#include "main_scene_fixture.h"

#include "dialogs/languages_panel.h"
#include "dialogs/row_caption.h"
#include "library/map_texts.h"
#include "localisation/cle.h"
#include "platform/engine/input_dispatcher.h"
#include "shell/bar_presses.h"
#include "shell/map_texts_calls.h"

#include <algorithm>

namespace {

// The position is the language's index in mLE.m_Languages, and the row on screen 17 is 333 plus
// that index: Deutsch, index 6, is row 339, and 日本語, index 22, is row 355.
const char* const kOwn_names[] = {
    "English", "Castellano", "Español Latam", "Português Brasileiro", "Português Europeu", "Français", "Deutsch",
    "Italiano", "Dansk", "Nederlands", "Norsk", "Polski", "Русский", "Українська", "Slovenčina",
    "Bahasa Indonesia", "Tagalog", "Türkçe", "العربية", "فارسی", "עברית", "한국어", "日本語", "ไทย", "简体中文",
    "繁體中文", "Tiếng Việt"};

// Leaves "lang_code" unstored, unlike store_returning_player(), so the first start lands on the
// menu, screen 17. Tests that need a stored language write it before create_main_scene().
class Languages_menu : public Main_scene_test
{
protected:
    void SetUp() override
    {
        // The base opens the in-memory settings store, so it must run before the settings below
        // are written.
        Main_scene_test::SetUp();
        const char* lc_all = std::getenv("LC_ALL");
        // Copied into a string because the setenv below may invalidate the pointer getenv
        // returned.
        m_lc_all = lc_all ? lc_all : "";
        // A fixed locale keeps the results independent of the machine that runs the tests.
        setenv("LC_ALL", "en_GB.UTF-8", 1);
        // The hook captures this fixture, so TearDown clears it before the object goes away.
        g_map_texts_on_language_changed_hook = [this] { ++m_map_texts_told; };
        // The base fixture adds only the coloured variants of this picture; the stray button and
        // the edit-box dialog below use the plain one.
        add_picture("png/dialogs/btn/bmsu.png", 90, 30);
        add_picture("png/dialogs/btn/bmss.png", 90, 30);
        // The tutorial and the data exchange question were answered; no language is stored.
        vx::settings_set_integer("tutorial_shown", 1);
        vx::settings_set_integer("exchange_data_with_Server_asked_1", 1);
    }
    void TearDown() override
    {
        g_map_texts_on_language_changed_hook = nullptr;
        setenv("LC_ALL", m_lc_all.c_str(), 1);
        Main_scene_test::TearDown();
    }
    // The program ends and starts again on the same settings.
    void restart()
    {
        // Same order as in the base TearDown: the globals are reset while the old scene still
        // exists. The settings store is left open, so a stored language survives into the new
        // scene.
        gf_reset_shell_globals();
        scene.reset();
        create_main_scene();
        tick(2);
    }
    void start_fresh()
    {
        create_main_scene();
        // A change of screen shows first in g_Scene_now and reaches g_Scene_old through the ticks,
        // which is why the tests tick before they check g_Scene_old.
        tick(2);
        ASSERT_EQ(g_Scene_old, 17);
    }
    static std::string stored_code() { return vx::settings_get_string("lang_code", ""); }
    static std::string picture_of(int id)
    {
        // A missing row or one that is no button yields "no button", which equals no picture path,
        // so the comparison fails instead of dereferencing null. The screen itself must exist.
        auto button = std::dynamic_pointer_cast<vx::Button>(g_game_Screens[17]->f_own_widget(id));
        return button ? button->picture() : "no button";
    }
    static int green_button()
    {
        // The index of the only green button, -1 for none, -2 for several. Once -2 it stays -2, so
        // a second green button can never pass as a valid index.
        int green = -1;
        for (int i = 0; i < 27; ++i)
            if (picture_of(333 + i) == "png/dialogs/btn/bmsu_green.png")
                green = green == -1 ? i : -2;
        return green;
    }

    std::string m_lc_all;
    // Counts the hook's calls; a test that picks more than once compares against the count taken
    // before the press.
    int m_map_texts_told = 0;
};

TEST_F(Languages_menu, FirstStartShowsTwentySevenOwnNamesInTableOrderTheCurrentOneGreen)
{
    start_fresh();
    CmyNodePanel& menu = *g_game_Screens[17];
    // Fatal on a mismatch, because the loop indexes the ids up to 26.
    ASSERT_EQ(menu.m_widget_ids.size(), 27u);
    for (int i = 0; i < 27; ++i) {
        const int id = 333 + i;
        EXPECT_EQ(menu.m_widget_ids[size_t(i)], id);
        EXPECT_EQ(menu.f_get_widget_text(id), kOwn_names[i]);
        auto button = std::dynamic_pointer_cast<vx::Button>(menu.f_own_widget(id));
        ASSERT_TRUE(button) << id;
        EXPECT_EQ(button->title_label().text(), kOwn_names[i]);
        // Row 0 is the current language and green; green_button() below checks it and also that no
        // other row is green.
        if (i != 0) {
            EXPECT_EQ(picture_of(id), "png/dialogs/btn/bmsu_blue.png") << id;
        }
    }
    EXPECT_EQ(green_button(), 0);
    EXPECT_EQ(stored_code(), "");
}

TEST_F(Languages_menu, APickStoresItsCodeShowsTheMainMenuInItAndIsGreenNextTime)
{
    struct Case {
        int index;
        const char* code;
    };
    // "pT" and "pt" differ only in case, so a store or lookup that ignored case would mix up
    // indices 4 and 3. English comes last to show the way back from another language.
    const Case cases[] = {{4, "pT"}, {3, "pt"}, {6, "de"}, {0, "en"}};
    start_fresh();
    for (const Case& c : cases) {
        g_Scene_now = 17;
        tick(2);
        ASSERT_EQ(g_Scene_old, 17);
        const int told = m_map_texts_told;
        press(333 + c.index);
        EXPECT_EQ(stored_code(), c.code);
        EXPECT_EQ(mLE.m_CurrentLanguageCode_index, c.index);
        EXPECT_EQ(m_map_texts_told, told + 1);
        // press() already ran the tick that handles the pick; this one completes the switch to
        // screen 1, where row(23) can find the main menu's button.
        tick();
        ASSERT_EQ(g_Scene_old, 1) << c.code;
        EXPECT_EQ(std::dynamic_pointer_cast<vx::Button>(row(23))->title_label().text(),
                  mLE.m_Languages[size_t(c.index)][23]);
        g_Scene_now = 17;
        tick(2);
        EXPECT_EQ(green_button(), c.index) << c.code;
    }
}

TEST_F(Languages_menu, APickNeitherTakesNorClearsTheTutorialsHint)
{
    vx::settings_set_string("lang_code", "de");
    create_main_scene();
    g_Scene_now = 17;
    tick(2);
    g_GS_Changes.m_hint_countdown = 5;
    // The hint points at the very row pressed next (333 + 6), the case in which a press could be
    // taken for the tutorial's step.
    g_GS_Changes.m_hint_widget = 339;
    press(339);
    EXPECT_EQ(g_GS_Changes.m_hint_countdown, 5) << "the tutorial did not move on";
    EXPECT_EQ(g_last_widget_pressed, 339);
}

TEST_F(Languages_menu, PickingTheCurrentLanguageStoresItAgain)
{
    vx::settings_set_string("lang_code", "de");
    create_main_scene();
    EXPECT_EQ(g__ATW.m_s_lang_at_start, "de") << "the map texts start in the stored language";
    g_Scene_now = 17;
    tick(2);
    EXPECT_EQ(green_button(), 6);
    // Emptied behind the program's back while German stays current, so the "de" read below can
    // only come from the press.
    vx::settings_set_string("lang_code", "");
    press(339);
    EXPECT_EQ(stored_code(), "de");
    EXPECT_EQ(g_Scene_now, 1);
}

TEST_F(Languages_menu, AnUnknownSenderChangesNothingAnUnknownCaptionOnlyLeaves)
{
    start_fresh();
    // The button belongs to no row, so press() cannot deliver it and the sender is set directly.
    g_pSender_for_react = vx::Button::create("png/dialogs/btn/bmsu.png");
    tick();
    EXPECT_EQ(g_Scene_now, 17);
    EXPECT_EQ(m_map_texts_told, 0);

    // The row keeps its number but its caption matches no language. The pick goes by the caption:
    // no code is stored and index 0 stays, yet the map texts are told and the menu closes.
    g_game_Screens[17]->f_replace_widget_text(339, "Klingon", false);
    press(339);
    EXPECT_EQ(stored_code(), "");
    EXPECT_EQ(mLE.m_CurrentLanguageCode_index, 0);
    EXPECT_EQ(m_map_texts_told, 1);
    EXPECT_EQ(g_Scene_now, 1);
}

TEST_F(Languages_menu, TheBackKeyStoresNothingAndTheNextStartAsksAgain)
{
    start_fresh();
    scene->onKeyReleased(vx::Key::back);
    tick();
    EXPECT_EQ(g_Scene_old, 1);
    EXPECT_EQ(stored_code(), "");
    restart();
    EXPECT_EQ(g_Scene_old, 17);
}

TEST_F(Languages_menu, AJapaneseDeviceSeesEnglishGreenUntilJapaneseIsPicked)
{
    // Replaces the locale from SetUp, and must come before the scene is created.
    setenv("LC_ALL", "ja_JP.UTF-8", 1);
    start_fresh();
    EXPECT_EQ(green_button(), 0);
    press(333 + 22);
    // The stored code is the program's own "jp", not the locale's "ja".
    EXPECT_EQ(stored_code(), "jp");
    restart();
    EXPECT_EQ(g_Scene_old, 1);
    EXPECT_EQ(mLE.m_CurrentLanguageCode_index, 22);
    EXPECT_EQ(std::dynamic_pointer_cast<vx::Button>(row(23))->title_label().text(), mLE.m_Languages[22][23]);
}

// Whether `text` holds kana or CJK ideographs (UTF-8 lead bytes 0xE3 to 0xE9).
bool has_japanese(const std::string& text)
{
    return std::any_of(text.begin(), text.end(), [](char c) {
        // Plain char may be signed, where 0xE3 would compare as -29. Continuation bytes end at
        // 0xBF and cannot match: "日" (E6 97 A5) is found by its first byte, "ñ" (C3 B1) is not.
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0xE3 && byte <= 0xE9;
    });
}

// The title and every text the rows of `screen` show.
std::vector<std::string> shown_texts(int screen)
{
    CmyNodePanel* panel = g_game_Screens[screen];
    std::vector<std::string> texts;
    if (!panel)
        return texts;
    texts.push_back(panel->m_title);
    for (int id : panel->m_widget_ids) {
        // Widgets that are neither button nor caption, and null ones, fail both casts and add no
        // text.
        const std::shared_ptr<vx::Widget> widget = panel->f_own_widget(id);
        if (auto* button = dynamic_cast<vx::Button*>(widget.get()))
            texts.push_back(button->title_label().text());
        else if (auto* caption = dynamic_cast<C_row_caption*>(widget.get()))
            texts.push_back(caption->label().text());
    }
    return texts;
}

// Dialogs seen in Japanese show English after the pick of English, the kept ones too.
TEST_F(Languages_menu, AfterAPickEveryScreenShownSpeaksTheNewLanguage)
{
    const int screens[] = {23, 24, 25, 26, 18};
    start_fresh();
    press(333 + 22);
    tick();
    // Each dialog is opened once in Japanese first, so one that is kept rather than rebuilt would
    // still hold Japanese texts on the second round.
    for (int screen : screens) {
        g_Scene_now = screen;
        tick(2);
        ASSERT_EQ(g_Scene_old, screen);
    }
    g_Scene_now = 17;
    tick(2);
    press(333 + 0);
    tick();
    ASSERT_EQ(g_Scene_old, 1);
    for (int screen : screens) {
        SCOPED_TRACE(screen);
        g_Scene_now = screen;
        tick(2);
        ASSERT_EQ(g_Scene_old, screen);
        const std::vector<std::string> texts = shown_texts(screen);
        // The title alone gives one text; a second proves that a row was read, so the loop below
        // cannot pass on an empty dialog.
        EXPECT_GE(texts.size(), 2u);
        for (const std::string& text : texts)
            EXPECT_FALSE(has_japanese(text)) << text;
    }
}

// A dialog with an edit box, standing in for the dialogs that own edit boxes.
class Edit_box_dialog : public CmyNodeScrollScalePanel
{
public:
    void f_init(int screen_nr) override
    {
        // Set before the base f_init, which builds the rows from them. The row of kind 6 is at
        // index 1, where the test looks for its edit box, and has text number 232.
        m_widget_ids = {1, 232, 162};
        m_row_kinds = {1, 6, 2};
        m_image_button = "png/dialogs/btn/bmsu.png";
        CmyNodeScrollScalePanel::f_init(screen_nr);
    }
    void f_set_EditBox_text(vx::EditBox* box) override { calls.push_back(box ? "set" : "set none"); }
    void f_user_changed_the_EditBox_text_so_get_it(int text_nr, vx::EditBox&, const std::string& text) override
    {
        calls.push_back(std::to_string(text_nr) + " " + text);
    }
    std::vector<std::string> calls;
};

TEST_F(Languages_menu, EditBoxesReportToTheRulesAndEditBoxDialogsOnly)
{
    start_returning_player();
    Edit_box_dialog dialog;
    dialog.f_init(31);
    ASSERT_TRUE(dialog.m_edit_boxes[1]);
    vx::EditBox& box = *dialog.m_edit_boxes[1];
    // Ties the box to text number 232, the number expected in "232 12".
    dialog.m_text_nr_of_widget[std::static_pointer_cast<vx::Widget>(box.shared_from_this())] = 232;
    struct Case {
        int screen;
        bool registered;
        std::vector<std::string> heard;
    };
    // Screen 31 hears the start, the text and the return; 32 hears no second "set"; other screens
    // hear nothing. The fourth case leaves the slot of screen 31 null, which the delegate must
    // tolerate.
    const Case cases[] = {
        {31, true, {"set", "232 12", "set"}},
        {32, true, {"set", "232 12"}},
        {3, true, {}},
        {31, false, {}},
        {37, true, {}},
        {0, true, {}},
    };
    for (const Case& c : cases) {
        dialog.calls.clear();
        g_Scene_now = c.screen;
        if (c.screen >= 0 && c.screen < kScreens_Q)
            g_game_Screens[c.screen] = c.registered ? &dialog : nullptr;
        box.begin_editing();
        // The box keeps its text between cases. If it already holds "12", it goes through "1"
        // first, so that "12" is a change again; the "232 1" this reports is erased below, leaving
        // the same record for each case.
        box.enter_text(box.text() == "12" ? "1" : "12");
        box.enter_text("12");
        dialog.calls.erase(std::remove(dialog.calls.begin(), dialog.calls.end(), "232 1"), dialog.calls.end());
        box.press_return();
        EXPECT_EQ(dialog.calls, c.heard) << "screen " << c.screen << (c.registered ? "" : " without object");
        // The dialog is a local object, so its pointer must not stay in the global table after the
        // test.
        if (c.screen >= 0 && c.screen < kScreens_Q)
            g_game_Screens[c.screen] = nullptr;
    }
    dialog.f_clean();
}

TEST_F(Languages_menu, FingersOnTheMenuReachItsZoomThroughTheEngine)
{
    start_fresh();
    auto& menu = dynamic_cast<C_Languages__Panel&>(*g_game_Screens[17]);
    const float zoom = menu.m_zoom;
    // Two fingers at the left edge, beside the buttons, spread from 100 to 210 pixels apart.
    vx::director().touches_began({{1, 5, 100}, {2, 5, 200}});
    EXPECT_EQ(menu.m_touch_fingers_Q, 2);
    // A move without motion keeps the fingers 100 apart; the next puts them at 50 and 260, 210
    // apart, a factor of 2.1.
    vx::director().touches_moved({{1, 5, 100}, {2, 5, 200}});
    vx::director().touches_moved({{1, 5, 50}, {2, 5, 260}});
    // While the fingers are down the factor is held in m_zoom_base, and the product is capped at
    // m_zoom_max. Lifting them folds it into m_zoom and returns m_zoom_base to 1.
    EXPECT_FLOAT_EQ(menu.m_zoom * menu.m_zoom_base, std::min(zoom * 2.1f, menu.m_zoom_max));
    vx::director().touches_ended({{2, 5, 260}});
    vx::director().touches_ended({{1, 5, 50}});
    EXPECT_FLOAT_EQ(menu.m_zoom, std::min(zoom * 2.1f, menu.m_zoom_max));
    EXPECT_FLOAT_EQ(menu.m_zoom_base, 1);
}

TEST_F(Languages_menu, TwoFingersOnButtonsZoomTheMenuAndPressNothing)
{
    start_fresh();
    auto& menu = dynamic_cast<C_Languages__Panel&>(*g_game_Screens[17]);
    // Starting at the minimum leaves room for the zoom to grow.
    menu.m_zoom = menu.m_zoom_min;
    auto centre = [](int id) {
        const vx::Widget& w = *gf_registered_widget(id);
        const vx::Vec2 p = w.convert_to_world({w.content_size().width / 2, w.content_size().height / 2});
        // World y runs up from the bottom and touch y down from the top of the 720 pixel window:
        // world 600 is touch 120. The widget_at check turns it back to prove the finger really is
        // on button 333.
        return vx::Vec2{p.x, 720 - p.y};
    };
    const vx::Vec2 a = centre(333), b = centre(336);
    ASSERT_EQ(vx::widget_at(driver->scene(), {a.x, 720 - a.y}), gf_registered_widget(333));
    vx::director().touches_began({{1, a.x, a.y}, {2, b.x, b.y}});
    vx::director().touches_moved({{1, a.x, a.y - 1}, {2, b.x, b.y + 1}});
    vx::director().touches_moved({{1, a.x, a.y - 40}, {2, b.x, b.y + 40}});
    EXPECT_GT(menu.m_zoom_base, 1);
    vx::director().touches_ended({{2, b.x, b.y + 40}});
    vx::director().touches_ended({{1, a.x, a.y - 40}});
    EXPECT_GT(menu.m_zoom, menu.m_zoom_min);
    // A press would be handled only by the next tick, so one must run before the screen and the
    // stored code can show that none happened.
    tick();
    EXPECT_EQ(g_Scene_now, 17);
    EXPECT_EQ(stored_code(), "");
}

} // namespace
