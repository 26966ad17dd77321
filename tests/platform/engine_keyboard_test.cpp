/*
 * Drives edit boxes through the one shared keyboard and checks what their delegates hear, and in
 * which order. Taps and key presses go in through the engine driver and begin or end editing,
 * while typing, erasing and pasting go straight to the keyboard, which changes the text of the box
 * being edited. Both delegates append to one log, so the order between box A's and box B's events
 * can be checked too. Reading the log also empties it, so each comparison covers only what
 * happened since the one before.
 */
#include "platform/engine/edit_box.h"
#include "platform/engine/keyboard.h"
#include "support/engine_driver.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Writes each call as the box's name and the event, for example "A text ab". It holds a pointer to
// the caller's log, not a copy, so several recorders can write into one list.
struct Recorder : vx::EditBoxDelegate {
    Recorder(std::string name_, std::vector<std::string>& log_) : name(std::move(name_)), log(&log_) {}
    std::string name;
    std::vector<std::string>* log;
    void editing_did_begin(vx::EditBox&) override { log->push_back(name + " begin"); }
    void text_changed(vx::EditBox&, const std::string& text) override { log->push_back(name + " text " + text); }
    void editing_did_end(vx::EditBox&) override { log->push_back(name + " end"); }
    void editing_return(vx::EditBox&) override { log->push_back(name + " return"); }
};

// Window 400 x 300; box A covers world x 50..150, y 125..175 (window y 125..175), box B the
// same at x 250..350.
struct KeyboardTest : ::testing::Test {
    // Members are initialised in the order they are declared. The engine, the log and the
    // delegates have to stand above the boxes, because box() adds to the engine's scene and keeps
    // the delegate's address.
    vxt::EngineDriver engine{{400, 300}};
    std::vector<std::string> log;
    Recorder a_delegate{"A", log};
    Recorder b_delegate{"B", log};
    std::shared_ptr<vx::EditBox> a = box(100, a_delegate);
    std::shared_ptr<vx::EditBox> b = box(300, b_delegate);

    std::shared_ptr<vx::EditBox> box(float x, Recorder& delegate)
    {
        auto made = vx::EditBox::create({100, 50}, "");
        // The position is the box's centre: 100 x 50 at x 100 gives the 50..150 that the taps rely
        // on.
        made->set_position(x, 150);
        made->set_delegate(&delegate);
        engine.scene().add_child(made);
        return made;
    }
    std::vector<std::string> take_log() { return std::exchange(log, {}); }
};

TEST_F(KeyboardTest, TypingStepsReachTheDelegateWithTheWholeText)
{
    // The maximum counts characters, not bytes: the second step's text is 7 bytes but 4
    // characters, and it is accepted.
    a->set_max_length(5);
    engine.tap(100, 150);
    ASSERT_EQ(vx::keyboard().editing_box(), a.get());
    take_log();

    vx::Keyboard& k = vx::keyboard();
    // The steps run on one growing text, so their order matters. The paste meets "ab" and has room
    // for 3 more: "\r\n" becomes one "\n", and "1\n2" fills the text to 5. After the "2" is
    // erased, the line break brings it to 5 again.
    const struct {
        const char* step;
        std::function<void()> act;
        std::vector<std::string> heard;
    } steps[] = {
        {"type", [&] { k.type_text("ab"); }, {"A text ab"}},
        {"type two- and three-byte characters", [&] { k.type_text("\xC3\xA9\xE2\x82\xAC"); },
         {"A text ab\xC3\xA9\xE2\x82\xAC"}},
        {"erase the three-byte one", [&] { k.erase(); }, {"A text ab\xC3\xA9"}},
        {"erase the two-byte one", [&] { k.erase(); }, {"A text ab"}},
        {"paste line breaks, cut at 5", [&] { k.paste("1\r\n2\r3"); }, {"A text ab1\n2"}},
        {"type at the maximum", [&] { k.type_text("z"); }, {}},
        {"erase the line break's follower", [&] { k.erase(); }, {"A text ab1\n"}},
        {"line break", [&] { k.line_break(); }, {"A text ab1\n\n"}},
        {"return ends editing", [&] { k.press_return(); }, {"A return", "A end"}},
        {"typing after the end", [&] { k.type_text("q"); }, {}},
        {"erasing after the end", [&] { k.erase(); }, {}},
    };
    for (const auto& step : steps) {
        step.act();
        // An empty list of events demands silence: a refused or ignored step must not repeat the
        // old text to the delegate.
        EXPECT_EQ(take_log(), step.heard) << step.step;
    }
    EXPECT_EQ(a->text(), "ab1\n\n");
    EXPECT_FALSE(a->editing());
    EXPECT_EQ(k.editing_box(), nullptr);

    // Erasing an empty text tells nothing.
    engine.tap(100, 150);
    // The text is still "ab1\n\n" here. Setting it from code is not reported to the delegate, so
    // "A begin" is all the log holds.
    a->set_text("");
    k.erase();
    EXPECT_EQ(take_log(), (std::vector<std::string>{"A begin"}));
}

TEST_F(KeyboardTest, OneBoxEditsAtATime)
{
    std::vector<bool> activity;
    vx::keyboard().set_activity_listener([&](bool on) { activity.push_back(on); });
    engine.tap(100, 150);
    engine.tap(300, 150); // the touch begins outside A: A ends before B begins
    vx::keyboard().type_text("x");
    EXPECT_EQ(take_log(), (std::vector<std::string>{"A begin", "A end", "B begin", "B text x"}));
    EXPECT_FALSE(a->editing());
    // The "x" went to B alone, the box that was editing when it was typed.
    EXPECT_EQ(a->text(), "");

    b->begin_editing(); // already editing: nothing
    a->begin_editing(); // from code, the same hand-over
    EXPECT_EQ(take_log(), (std::vector<std::string>{"B end", "A begin"}));
    // A hand-over passes through "off": on for A, off and on for B, off and on for A again. The
    // repeated begin on B adds nothing.
    EXPECT_EQ(activity, (std::vector<bool>{true, false, true, false, true}));
}

TEST_F(KeyboardTest, ATouchOutsideTheBoxEndsEditingAndOneInsideKeepsIt)
{
    engine.tap(100, 150);
    engine.tap(120, 140);
    EXPECT_TRUE(a->editing());
    // The touch going down is enough to end the editing; it does not wait for the lift.
    engine.touch_down(2, 200, 20);
    EXPECT_FALSE(a->editing());
    engine.touch_up(2, 100, 150); // lifted over the box: it did not begin there
    EXPECT_EQ(take_log(), (std::vector<std::string>{"A begin", "A end"}));
}

TEST_F(KeyboardTest, TheBackKeyWhileEditingOnlyEndsTheEditing)
{
    int backs = 0;
    // The comparison yields 0 or 1, so other keys leave the count as it is.
    vx::director().input().add_key_listener([&](vx::Key key) { backs += key == vx::Key::back; });
    engine.tap(100, 150);
    engine.press_back();
    EXPECT_EQ(backs, 0);
    EXPECT_FALSE(a->editing());
    engine.press_back();
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(take_log(), (std::vector<std::string>{"A begin", "A end"}));
}

TEST_F(KeyboardTest, AHiddenOrRemovedBoxStopsEditingOnce)
{
    const struct {
        const char* how;
        std::function<void()> act;
    } ways[] = {
        {"hidden", [&] { a->set_visible(false); }},
        {"parent hidden", [&] { engine.scene().set_visible(false); }},
        {"removed", [&] { a->remove_from_parent(); }},
    };
    for (const auto& way : ways) {
        // Undoes what the round before did, so that each way starts from a visible box in a
        // visible scene.
        engine.scene().set_visible(true);
        a->set_visible(true);
        if (a->parent() == nullptr)
            engine.scene().add_child(a);
        a->begin_editing();
        take_log();
        way.act();
        // Two frames leave time for an end that is noticed only during a frame, and a second "A
        // end" would show up as well.
        engine.step();
        engine.step();
        vx::keyboard().type_text("x");
        EXPECT_EQ(take_log(), (std::vector<std::string>{"A end"})) << way.how;
        EXPECT_FALSE(a->editing()) << way.how;
    }
}

TEST_F(KeyboardTest, ABoxThatIsGoneLeavesTheKeyboardFree)
{
    bool active = false;
    vx::keyboard().set_activity_listener([&](bool on) { active = on; });
    a->begin_editing();
    ASSERT_TRUE(active);
    a->remove_from_parent();
    // The fixture's reference goes here and the one held for removed nodes goes with the next
    // call. Only after both is the box destroyed while it was still the one editing.
    a.reset();
    vx::release_removed_nodes();
    EXPECT_FALSE(active);
    EXPECT_EQ(vx::keyboard().editing_box(), nullptr);
}

} // namespace
