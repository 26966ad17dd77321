// The game rules dialog: its rows by mode, the rules it edits and the money typed into its box.
#include "setup_dialog_fixture.h"

#include "dialogs/game_rules_dialog.h"
#include "dialogs/new_game_dialog.h"
#include "dialogs/number_text.h"
#include "platform/engine/keyboard.h"
#include "shell/main_scene.h"
#include "shell/setup_screens.h"

namespace {

// Opens the rules dialog as screen 31 and works its check boxes and money box by touch. The main
// scene is registered as the edit box delegate, so that typed money takes the same way as in play.
class GameRulesDialogTest : public SetupDialogTest
{
protected:
    void SetUp() override
    {
        SetupDialogTest::SetUp();
        make_players(2, 1);
        // The main scene hears every dialog edit box, as in the program.
        m_scene = std::make_shared<HelloWorld>();
        gf_set_dialogs_edit_box_delegate(m_scene.get());
    }
    void TearDown() override
    {
        // The delegate is a raw pointer into m_scene, so it is withdrawn while the scene still
        // exists.
        gf_set_dialogs_edit_box_delegate(nullptr);
        SetupDialogTest::TearDown();
    }
    std::shared_ptr<HelloWorld> m_scene;
    C_Game_rules__Panel& open_rules() { return open<C_Game_rules__Panel>(31); }
    static bool selected(C_Game_rules__Panel& d, int id)
    {
        // m_check_boxes runs parallel to m_widget_ids, so the position of an id is also the
        // position of its box. The id must be among the dialog's rows and belong to a check box;
        // otherwise the index points at no box.
        const auto it = std::find(d.m_widget_ids.begin(), d.m_widget_ids.end(), id);
        return d.m_check_boxes[size_t(it - d.m_widget_ids.begin())]->selected();
    }
    void tap_box(C_Game_rules__Panel& d, int id)
    {
        const auto it = std::find(d.m_widget_ids.begin(), d.m_widget_ids.end(), id);
        tap_widget(*d.m_check_boxes[size_t(it - d.m_widget_ids.begin())]);
    }
    // Enters `text` into the money box as the keyboard hands over a whole new text: a tap starts
    // editing, the text replaces the old one (cut to the box's five characters), editing ends.
    void type_money(C_Game_rules__Panel& d, const std::string& text)
    {
        // Index 1 is the row of caption 233, the starting money.
        vx::EditBox& box = *d.m_edit_boxes[1];
        tap_widget(box);
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_TRUE(box.editing());
        box.enter_text(text);
        vx::keyboard().end_editing();
    }
};

TEST_F(GameRulesDialogTest, NumberTextTable)
{
    struct Case {
        const char* text;
        std::optional<int> number;
    };
    // Leading digits count and what follows them is dropped, so "12ab" gives 12. Blanks and a sign
    // may stand before a number such as 42, yet a zero is accepted only without them. Anything
    // beyond 9999 either way gives no number, also when it would not fit an int.
    const Case cases[] = {
        {"-120", -120}, {"0", 0},         {"00", 0},          {"12ab", 12},         {"abc", std::nullopt},
        {"12345", std::nullopt}, {" 0", std::nullopt}, {"-0", std::nullopt}, {"9999", 9999}, {"-9999", -9999},
        {"10000", std::nullopt}, {" 42", 42}, {"+7", 7},       {"", std::nullopt},
        {"99999999999", std::nullopt}, {"-99999999999999999999", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gf_parse_dialog_number(c.text), c.number) << '"' << c.text << '"';
}

TEST_F(GameRulesDialogTest, OpensWithTheResetRulesAndTheHotseatRows)
{
    C_Game_rules__Panel& d = open_rules();
    const std::vector<int> rows = {222, 233, 223, 224, 225, 226, 227, 229, 160, 174, 185};
    EXPECT_EQ(d.m_widget_ids, rows);
    // 228 is left out because the hotseat dialog has no such row. Of the others, 224 and 229 alone
    // start checked.
    for (int id : {223, 224, 225, 226, 227, 229})
        EXPECT_EQ(selected(d, id), id == 224 || id == 229) << id;
    EXPECT_EQ(caption_of(d, 233), "Starting money for the province: 10");
    EXPECT_EQ(d.m_edit_boxes[1]->text(), "10");
}

TEST_F(GameRulesDialogTest, MoneyTypedThroughTheKeyboard)
{
    C_Game_rules__Panel& d = open_rules();
    struct Case {
        const char* text;
        int money; // the starting money afterwards (the last accepted value stays)
    };
    // The cases run in this order on one dialog, so a refused text shows the money of the case
    // before: "abc" keeps the 12 of "12ab". The box cuts "99999999999" to 99999, which is still
    // above 9999.
    const Case cases[] = {
        {"-120", -120}, {"0", 0}, {"00", 0}, {"12ab", 12}, {"abc", 12}, {"12345", 12},
        {" 0", 12},     {"-0", 12}, {"99999999999", 12}, {"9999", 9999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        type_money(d, c.text);
        tick(d);
        EXPECT_EQ(g_Game_Rules__current.m_start_money, c.money);
        EXPECT_EQ(caption_of(d, 233), "Starting money for the province: " + std::to_string(c.money));
        // Editing ends with the box showing the stored money.
        EXPECT_EQ(d.m_edit_boxes[1]->text(), std::to_string(c.money));
    }
}

TEST_F(GameRulesDialogTest, CheckBoxesWriteTheRules)
{
    // Set before the dialog opens, because the boxes take their first state from the rules.
    g_Game_Rules__current.m_switches[e_rule_unit_only_on_empty] = 1;
    C_Game_rules__Panel& d = open_rules();
    EXPECT_TRUE(selected(d, 223));
    tap_box(d, 223);
    tick(d, 2);
    EXPECT_EQ(g_Game_Rules__current.m_switches[e_rule_unit_only_on_empty], 0);
    tap_box(d, 229);
    tick(d, 2);
    EXPECT_EQ(g_Game_Rules__current.m_switches[e_rule_neutral_protect], 0);
    // Leaving for screen 20 keeps the edited rules, and a switch that was not tapped stays on.
    press(174);
    EXPECT_EQ(g_Scene_now, 20);
    EXPECT_EQ(g_Game_Rules__current.m_switches[e_rule_unit_only_on_empty], 0);
    EXPECT_EQ(g_Game_Rules__current.m_switches[e_rule_non_close_attack], 1);
}

TEST_F(GameRulesDialogTest, StartGoesToMapCreation)
{
    open_rules();
    press(160);
    EXPECT_EQ(g_Scene_now, 7);
}

TEST_F(GameRulesDialogTest, EditorVariantGivesEveryCapitalTheMoney)
{
    // The editor flag is set before opening, as it decides the rows: 228 is added, 160 and 185 are
    // gone.
    g__ME.m_bl_in_editor = 1;
    // Change number 0 is made the current one, so the history needs at least that one entry for
    // the dialog to write to.
    g_GS_Changes.m_steps_history.resize(1);
    g_change_nr_current_A = 0;
    auto& provinces = g_GS_Changes.m_steps_history[0].m_countries_list;
    provinces.clear();
    provinces[1].m_capital = 0x0405;
    provinces[2].m_capital = 0x0906;
    // A province with capital 0 has no capital, so its money must stay 5 while the two others get
    // 37.
    provinces[3].m_capital = 0;
    provinces[3].m_money = 5;
    C_Game_rules__Panel& d = open_rules();
    const std::vector<int> rows = {222, 233, 223, 224, 225, 226, 227, 228, 229, 174};
    EXPECT_EQ(d.m_widget_ids, rows);
    type_money(d, "37");
    press(174);
    EXPECT_EQ(g_Scene_now, 4);
    EXPECT_EQ(provinces[1].m_money, 37);
    EXPECT_EQ(provinces[2].m_money, 37);
    EXPECT_EQ(provinces[3].m_money, 5);
    // The history is global, so the provinces are removed again for the tests that follow.
    provinces.clear();
}

TEST_F(GameRulesDialogTest, BackShowsTheNewGameDialogFromItsDefaultsTheBackKeyUnchanged)
{
    open_rules();
    press(185);
    EXPECT_EQ(g_Scene_now, 3);
    EXPECT_EQ(g_bl_call_new_window__first_show, 1);
    // The screen is set back by hand to try the second way out. The flag is still 1 from the
    // button, so the 0 expected below has to be written by the back key itself.
    g_Scene_now = 31;
    main_scene->onKeyReleased(vx::Key::back);
    EXPECT_EQ(g_Scene_now, 3);
    EXPECT_EQ(g_bl_call_new_window__first_show, 0);
}

} // namespace
