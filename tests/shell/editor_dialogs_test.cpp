// The map editor's dialogs through the main tick: the province money box (screen 32) typed
// through the keyboard, the clean-up of suggested map texts, and the players type and colour
// dialog (screen 30).
#include "main_scene_fixture.h"

#include "core/game_info.h"
#include "core/game_step_changes.h"
#include "core/map_edit_wrapper.h"
#include "dialogs/edit_box_panel.h"
#include "dialogs/edit_box_wrapper.h"
#include "dialogs/map_texts_seam.h"
#include "dialogs/my_node_scroll_scale_panel.h"
#include "dialogs/players_type_and_color_panel.h"
#include "dialogs/row_caption.h"
#include "localisation/cle.h"
#include "platform/engine/keyboard.h"

#include <set>

namespace {

// Puts each test in the map editor on a generated game, with helpers that press, type and read the
// dialogs as a player would. The dialogs work on globals such as g__ME and g__EB__cur, so tests
// set those up directly and read the results from them.
class Editor_dialogs : public Main_scene_test
{
protected:
    void SetUp() override
    {
        Main_scene_test::SetUp();
        start_returning_player();
        tick();
        start_generated_game();
        show(27);
        press(72);
        ASSERT_TRUE(tick_until_game_started());
        // The start message is dropped and painting switched off; with the paint switch on, the
        // money button opens screen 29 instead of the money box.
        scene->m_s_Msg.clear();
        scene->m_Msg_hide_at_ms = 0;
        g__ME.m_paint_switch = 0;
    }
    // The first tick finishes what is already under way; the second lets the scene take up the new
    // screen and build its panel.
    void show(int screen)
    {
        tick();
        g_Scene_now = screen;
        tick();
    }
    // The first province of the current snapshot, selected, with `money`.
    CCountries_List_E& select_a_province(int money)
    {
        // The returned reference points into the current step itself, so a test can read through
        // it what the dialog stored.
        auto& provinces = g_GS_Changes.f_current_step()->m_countries_list;
        EXPECT_FALSE(provinces.empty());
        auto& [id, province] = *provinces.begin();
        g_map_marks.m_selected_province.m_id = id;
        province.m_money = money;
        return province;
    }
    void press_bar_money()
    {
        tick();
        // Stands in for a tap on the bar's money button: the scene reacts to the stored sender on
        // the next tick, and one more tick brings up the chosen screen.
        g_pSender_for_react = g_G_Screen_Edit.m_buttons[CGameScreen_Edit::e_money];
        tick();
        tick();
    }
    // Screen 32 serves both the money box and the requests for map texts, so these helpers fit
    // both kinds of test.
    static C_EdiBox__Panel& box_panel() { return *dynamic_cast<C_EdiBox__Panel*>(g_game_Screens[32]); }
    static vx::EditBox& box() { return *box_panel().m_edit_boxes[0]; }
    // The whole text of the box replaced by `text`, as a paste into an emptied box.
    static void type_over(const std::string& text)
    {
        box().begin_editing();
        // Erases through the keyboard, one step at a time; the limit of 80 ends the loop even if
        // the box never becomes empty.
        for (int i = 0; i < 80 && !box().text().empty(); ++i)
            vx::keyboard().erase();
        vx::keyboard().paste(text);
        box().end_editing();
    }
    static bool ok_enabled()
    {
        const std::shared_ptr<vx::Widget> ok = box_panel().f_own_widget(C_EdiBox__Panel::k_ok_id);
        // A button that is enabled but drawn faded does not count as enabled, and neither does a
        // missing one.
        return ok && ok->enabled() && ok->opacity() == 255;
    }
};

// The text a player row shows: a button's title or a caption's text.
std::string row_text(vx::Widget& widget)
{
    // A widget of neither kind gives an empty text, in which no player name is found, so the
    // caller's check fails with a clear message.
    if (auto* button = dynamic_cast<vx::Button*>(&widget))
        return button->title_label().text();
    if (const auto* caption = dynamic_cast<const C_row_caption*>(&widget))
        return caption->label().text();
    return {};
}

// After the editor's order has changed, every player row of the players order (menu row 128),
// allies (206) and players type and colour (95) dialogs shows the colour of the player it names.
TEST_F(Editor_dialogs, EachPlayerRowShowsTheColourOfThePlayerItNames)
{
    ASSERT_GE(gpGI->m_players.size(), 2u);
    // The menu row that opens each dialog and the text number of its first player row.
    for (const auto& [menu_row, first_row] : {std::pair{128, 418}, std::pair{206, 473}, std::pair{95, 394}}) {
        SCOPED_TRACE(menu_row);
        // Places 1 and 2 hold players 2 and 1; negative entries are players out of the game. Slot
        // 0 is not a place.
        const signed char order[9] = {0, 2, 1, -3, -4, -5, -6, -7, -8};
        std::copy(order, order + 9, g__ME.m_players_order);
        // Colours go by player number, not by place. A row naming player 2 must show colour 3; if
        // it took the colour of place 1 it would show 5, so the swapped order brings the mix-up to
        // light.
        const signed char colours[9] = {0, 5, 3, 1, 2, 4, 6, 7, 8};
        std::copy(colours, colours + 9, g__ME.m_players_color);
        show(29);
        press(menu_row);
        tick();
        auto* panel = dynamic_cast<CmyNodeScrollScalePanel*>(gf_current_screen_panel());
        ASSERT_TRUE(panel);
        for (int place = 1; place <= 2; ++place) {
            const std::shared_ptr<vx::Widget> widget = row(first_row + place - 1);
            ASSERT_TRUE(widget) << place;
            // The tile beside the row is the shown tile nearest to it in height.
            int nearest_colour = -1;
            float nearest = 1e9f;
            for (std::size_t colour = 0; colour < panel->m_colour_tiles.size(); ++colour) {
                const auto& tile = panel->m_colour_tiles[colour];
                // Nothing ties a tile to its row by number here, so the match is made by height.
                // Missing and hidden tiles are passed over.
                const float distance = tile ? std::abs(widget->position().y - tile->position().y) : 1e9f;
                if (tile && tile->visible() && distance < nearest) {
                    nearest = distance;
                    nearest_colour = int(colour);
                }
            }
            const std::string text = row_text(*widget);
            int named = 0;
            for (int p = 1; p <= 2; ++p)
                if (text.find(gpGI->f_player(p)->m_name) != std::string::npos)
                    named = p;
            // Stays 0 when the row names neither player, which would make the colour check below
            // meaningless.
            ASSERT_NE(named, 0) << text;
            EXPECT_EQ(nearest_colour, g__ME.m_players_color[named]) << text;
        }
        // Leaves the dialog, so that the next pass opens its own from the second editor menu.
        show(4);
    }
}

TEST_F(Editor_dialogs, MoneyBoxShowsTheProvincesMoneyAndTakesFiveCharacters)
{
    select_a_province(37);
    press_bar_money();
    ASSERT_EQ(g_Scene_old, 32);
    EXPECT_EQ(box_panel().m_row_texts[0], mLE.getText(234, true, "37"));
    EXPECT_EQ(box().text(), "37");
    // Five characters leave room for "-9999". "10000" fits as well, so it has to be refused by its
    // value and not by its length.
    EXPECT_EQ(box().max_length(), 5);
    EXPECT_EQ(g__EB__cur.m_return_screen, 4);
    printf("root %d box %d vis %d parent %d\n", box_panel().m_root_node->visible(), box().visible_in_tree(), box().visible(), box().parent() != nullptr);
    for (vx::Node* n = &box(); n; n = n->parent()) printf(" %d", n->visible());
    printf("\n");
}

TEST_F(Editor_dialogs, MoneyTextsAreStoredOnlyWhenTheyAreNumbersInRange)
{
    struct Case {
        const char* typed;
        int stored;
    };
    // Every case starts from a stored 7, so an expected 7 means the text was refused. Only a plain
    // "0" counts as zero: "-0", " 0" and the empty text are refused. "12ab" still gives 12, and
    // "-9999" is in range while "10000" is not.
    const Case cases[] = {{"0", 0}, {"", 7}, {"-0", 7}, {" 0", 7}, {"12ab", 12}, {"10000", 7}, {"-9999", -9999}};
    select_a_province(37);
    press_bar_money();
    for (const Case& c : cases) {
        // Puts back a known accepted value, so that no case can pass on the result of the one
        // before.
        type_over("7");
        ASSERT_EQ(g__EB__cur.m_number, 7);
        type_over(c.typed);
        EXPECT_EQ(g__EB__cur.m_number, c.stored) << '"' << c.typed << '"';
    }
    // Editing again writes the last accepted number back into the box.
    type_over("10000");
    // The last case left -9999 stored and "10000" was refused, so the box must return to "-9999".
    box().begin_editing();
    EXPECT_EQ(box().text(), std::to_string(g__EB__cur.m_number));
}

TEST_F(Editor_dialogs, OkWritesTheMoneyCancelAndBackStoreNothing)
{
    // Looked at after every way out of the dialog; only OK may change it.
    CCountries_List_E& province = select_a_province(37);
    press_bar_money();
    type_over("55");
    press(C_EdiBox__Panel::k_cancel_id);
    EXPECT_EQ(g_Scene_now, 4);
    EXPECT_EQ(province.m_money, 37);

    press_bar_money();
    // The box is filled from the province again on each opening, so the cancelled 55 is gone.
    EXPECT_EQ(box().text(), "37");
    type_over("66");
    driver->press_back();
    EXPECT_EQ(g_Scene_now, 4);
    EXPECT_EQ(province.m_money, 37);

    press_bar_money();
    type_over("1234");
    // The caption follows the typed number at once, before OK stores anything.
    EXPECT_EQ(box_panel().m_row_texts[0], mLE.getText(234, true, "1234"));
    press(C_EdiBox__Panel::k_ok_id);
    EXPECT_EQ(g_Scene_now, 4);
    EXPECT_EQ(province.m_money, 1234);
}

TEST_F(Editor_dialogs, MoneyButtonWhilePaintingOrWithoutAProvinceOpensTheSecondEditorMenu)
{
    // Id 0 stands for no selected province. The second half selects one and turns painting on, so
    // each condition is tested by itself.
    g_map_marks.m_selected_province.m_id = 0;
    press_bar_money();
    EXPECT_EQ(g_Scene_old, 29);
    show(4);
    select_a_province(5);
    g__ME.m_paint_switch = 1;
    press_bar_money();
    EXPECT_EQ(g_Scene_old, 29);
}

TEST(Suggested_text_clean_up, FollowsItsStepsInOrder)
{
    struct Case {
        int title;
        const char* typed;
        bool english;
        const char* cleaned;
    };
    // Title 235 turns line breaks into single spaces, with "\r\n" counting as one break, while 236
    // keeps them but shortens long runs. The results fit one pass that makes two of every three
    // breaks: four give 2 + 1 = 3, six give 2 + 2 = 4. The English flag drops the characters
    // outside ASCII and leaves the space between them. Text of blanks alone ends up empty.
    const Case cases[] = {
        {235, "a\r\nb", false, "a b"},
        {235, "  a\nb  ", false, "a b"},
        {236, "a\n\n\n\nb", false, "a\n\n\nb"},
        {236, "a\n\n\n\n\n\nb", false, "a\n\n\n\nb"},
        {235, "caf\xC3\xA9 \xE4\xB8\xADx", true, "caf x"},
        {235, "caf\xC3\xA9", false, "caf\xC3\xA9"},
        {236, " \n \n ", false, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gf_clean_suggested_text(c.title, c.typed, c.english), c.cleaned) << c.typed;
}

TEST_F(Editor_dialogs, SuggestedNamesEnableOkOnlyWhenChangedAndAllowed)
{
    bool allowed = true;
    std::vector<std::string> added;
    // Captures the local by reference, so the test can change the answer while the dialog is open.
    gf_map_texts_seam().m_allowed_to_add_the_text = [&] { return allowed; };
    gf_map_texts_seam().m_add_the_text = [&](const std::string& text) { added.push_back(text); };

    gf_request_map_text(235, "Old name", 40);
    show(32);
    EXPECT_EQ(box().text(), "Old name");
    EXPECT_FALSE(ok_enabled());
    // Cleaned to an empty text, which may not be sent.
    type_over(" \n ");
    EXPECT_EQ(g__EB__new.m_s_edited, "");
    EXPECT_FALSE(ok_enabled());
    // The comparison uses the cleaned text: without its outer blanks this is the old name again,
    // so nothing has changed.
    type_over(" Old name\n");
    EXPECT_FALSE(ok_enabled());
    type_over("New\nname ");
    EXPECT_EQ(g__EB__new.m_s_edited, "New name");
    EXPECT_EQ(box_panel().m_row_texts[0], mLE.getText(235, true, "New name"));
    EXPECT_TRUE(ok_enabled());
    allowed = false;
    // Permission is asked again when the text changes, so a new and valid name still leaves OK
    // disabled.
    type_over("Newer name");
    EXPECT_FALSE(ok_enabled());
    allowed = true;
    type_over("Newest name");
    // A refusal that comes after OK was enabled sends nothing.
    allowed = false;
    // The press asks once more. The dialog closes to screen 35 all the same, but the refused name
    // does not reach the add function.
    press(C_EdiBox__Panel::k_ok_id);
    EXPECT_TRUE(added.empty());
    EXPECT_EQ(g_Scene_now, 35);
}

TEST_F(Editor_dialogs, ALoweredLimitCutsTheSuggestionAtFirstShowAndZeroKeepsTheCap)
{
    gf_map_texts_seam().m_allowed_to_add_the_text = [] { return true; };
    gf_request_map_text(235, "Gr\xC3\xBCne Insel", 3);
    show(32);
    // The limit counts characters, not bytes: three characters here take four bytes, and the
    // two-byte letter is not split.
    EXPECT_EQ(g__EB__new.m_s_edited, "Gr\xC3\xBC");
    EXPECT_EQ(box().text(), "Gr\xC3\xBC");
    // Nothing was typed, but the cut text already differs from the name that was passed in, so it
    // can be sent.
    EXPECT_TRUE(ok_enabled());

    // A limit of zero or less means the title's own cap, 40 for 235 and 1024 for 236. A limit
    // above the cap is brought down to it.
    gf_request_map_text(235, "Name", 0);
    EXPECT_EQ(g__EB__new.m_max_length, 40);
    gf_request_map_text(236, "Comment", -3);
    EXPECT_EQ(g__EB__new.m_max_length, 1024);
    gf_request_map_text(236, "Comment", 5000);
    EXPECT_EQ(g__EB__new.m_max_length, 1024);
}

TEST_F(Editor_dialogs, ANameRequestIsAsWideAsTheLongestNameWithItsBoxBelowTheCaption)
{
    // The same name is requested with limits 3 and 40, so the difference in width comes from the
    // limit. Screen 4 in between makes the second request open a new dialog.
    gf_request_map_text(235, "Isle", 3);
    show(32);
    const float narrow = box_panel().m_widest_row.width;
    show(4);
    gf_request_map_text(235, "Isle", 40);
    show(32);
    EXPECT_GT(box_panel().m_widest_row.width, narrow);
    EXPECT_EQ(box().anchor().y, 0);
}

// Opens the players type and colour dialog from the second editor menu. Button ids count up by
// place from 0: 394 for the player buttons, 402 for the up arrows and 410 for the down arrows, so
// place 3 has down arrow 412.
class Players_type_and_color : public Editor_dialogs
{
protected:
    void SetUp() override
    {
        Editor_dialogs::SetUp();
        show(29);
        press(95);
        tick();
        ASSERT_EQ(g_Scene_old, 30);
    }
    // Places 1..3 hold players in the game, 4..8 players out of it; colours as the players.
    static void three_places_in_the_game()
    {
        const signed char order[9] = {0, 1, 2, 3, -4, -5, -6, -7, -8};
        std::copy(order, order + 9, g__ME.m_players_order);
        // Each colour equals its place, so a result list shows directly where every colour went.
        for (int k = 0; k <= 8; ++k)
            g__ME.m_players_color[k] = static_cast<signed char>(k);
    }
    // Leaves out slot 0; the eight entries are places 1 to 8.
    static std::vector<int> colours() { return {g__ME.m_players_color + 1, g__ME.m_players_color + 9}; }
    void press_arrow(int id)
    {
        g_pSender_for_react = gf_registered_widget(id);
        // An id with no live widget would otherwise look like an arrow that does nothing, which
        // one of the tests expects.
        ASSERT_FALSE(g_pSender_for_react.expired()) << id;
        tick();
    }
};

TEST_F(Players_type_and_color, ArrowsWalkAColourPastPlacesOutOfTheGame)
{
    three_places_in_the_game();
    // Colours 3 and 4 change places in one swap. Place 3 is in the game, so the change is already
    // visible there and the walk ends.
    press_arrow(410 + 2); // down on place 3
    EXPECT_EQ(colours(), (std::vector<int>{1, 2, 4, 3, 5, 6, 7, 8}));

    three_places_in_the_game();
    // Colour 4 is swapped downwards with 5, 6, 7 and 8, all out of the game, then wraps round to
    // place 1, which is in it. The colours it passed each move up one place, and place 8 receives
    // colour 1.
    press_arrow(410 + 3); // down on place 4: through places 5..8 to place 1
    EXPECT_EQ(colours(), (std::vector<int>{4, 2, 3, 5, 6, 7, 8, 1}));

    three_places_in_the_game();
    // Places 4 to 8 are out already, so now the walk has no place to stop at. It must end without
    // a change and leave the dialog open.
    for (int k = 1; k <= 3; ++k)
        g__ME.m_players_order[k] = static_cast<signed char>(-k);
    press_arrow(402 + 3); // up on place 4 with every place out: nothing
    EXPECT_EQ(colours(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(g_Scene_now, 30);
}

TEST_F(Players_type_and_color, APlayerButtonTurnsABotHumanAndBackAndOkShowsTheHumans)
{
    std::vector<CPlayer_Info*> in_the_game;
    int bot_place = 0;
    // Collects the players in the game and the place of a bot among them. The test needs exactly
    // two players with at least one bot, which the two assertions below make sure of.
    for (int k = 1; k <= 8; ++k)
        if (CPlayer_Info* player = g__ME.m_players_order[k] > 0 ? gpGI->f_player(g__ME.m_players_order[k]) : nullptr) {
            in_the_game.push_back(player);
            if (!player->m_bl_human)
                bot_place = k;
        }
    ASSERT_EQ(in_the_game.size(), 2u);
    ASSERT_NE(bot_place, 0);
    // A reference kept over all the presses: the dialog changes this player in place.
    CPlayer_Info& bot = *gpGI->f_player(g__ME.m_players_order[bot_place]);
    const int button_id = 394 + bot_place - 1;
    press(button_id);
    EXPECT_TRUE(bot.m_bl_human);
    std::vector<std::string> names = {in_the_game[0]->m_name, in_the_game[1]->m_name};
    // Sorted because it does not matter here which of the two players gets number 1.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Human-1", "Human-2"}));
    const auto button = std::dynamic_pointer_cast<vx::Button>(row(button_id));
    ASSERT_TRUE(button);
    // The button shows the place and the name given by the change, so it must have been written
    // anew after the press.
    EXPECT_EQ(button->title_label().text(), mLE.getText(201, true, std::to_string(bot_place), bot.m_name));

    press(button_id);
    EXPECT_FALSE(bot.m_bl_human);
    // Switching back gives a bot name again, counted among the bots.
    EXPECT_EQ(bot.m_name, "Bot-1");

    // A third press makes the bot human again, so that OK closes the dialog with two humans.
    press(button_id);
    press(C_Panel__Players_type_and_color::k_ok_id);
    EXPECT_EQ(g_Scene_now, 4);
    // No real count is negative, so -2 marks the shown number as out of date; the ticks that
    // follow count the humans and show 2.
    EXPECT_EQ(g__ME.m_humans_Q_shown, -2);
    tick(2);
    EXPECT_EQ(g__ME.m_humans_Q, 2);
    EXPECT_EQ(g__ME.m_humans_Q_shown, 2);
}

// A place whose player is out of the game shows its number and says so, in every language.
TEST_F(Players_type_and_color, APlaceOutOfTheGameShowsItsNumberAndSaysSoInEveryLanguage)
{
    // The language is global, so it is put back at the end for the tests that follow.
    const int real_index = mLE.m_CurrentLanguageCode_index;
    std::set<std::string> texts;
    for (int index = 0; index < int(mLE.m_Languages.size()); ++index) {
        mLE.m_CurrentLanguageCode_index = index;
        // Goes through the editor menu each time so that the dialog is opened in the language just
        // set.
        show(29);
        press(95);
        tick();
        // Place 2 out of the game; its up arrow lays the dialog out again.
        g__ME.m_players_order[2] = -2;
        press_arrow(402 + 1);
        const auto button = std::dynamic_pointer_cast<vx::Button>(row(395));
        ASSERT_TRUE(button && button->visible()) << index;
        const std::string text = button->title_label().text();
        EXPECT_EQ(text.rfind("2. ", 0), 0u) << index << ": " << text;
        EXPECT_EQ(text.find('<'), std::string::npos) << index << ": " << text;
        // The prefix "2. " is three characters long, so a longer text proves that words follow the
        // number.
        EXPECT_GT(text.size(), 3u) << index;
        texts.insert(text);
    }
    // Not one text for all: each language says it in its own words, most of them differently.
    EXPECT_GT(texts.size(), 20u);
    mLE.m_CurrentLanguageCode_index = real_index;
}

} // namespace
