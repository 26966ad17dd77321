/*
 * Checks how text is broken into lines at a wrap width, how a label's size follows from that, and
 * which part of a long text an edit box shows along with its caret. Characters have a fixed width
 * here, so each expected size is plain arithmetic. Label lines and sizes are read straight after a
 * change, without a frame; the caret and the drawn label text come from the renderer's records,
 * which need a step first.
 */
#include "platform/engine/edit_box.h"
#include "platform/engine/label.h"
#include "support/engine_driver.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The fixed-advance measure at size 10: 6 pixels a character, 12 a line; five characters are 30.
TEST(LabelWrap, BreaksAtSpacesAndInsideLongWords)
{
    vxt::EngineDriver engine;
    const struct {
        const char* text;
        // In pixels. 0 turns wrapping off: 14 characters stay on one line, 14 * 6 = 84 wide.
        float wrap_width;
        // The space at a break is dropped: "ab cd ef" becomes "ab cd", exactly 30 wide, and "ef".
        // A two-byte character counts as one, so six of them break into five and one.
        const char* lines;
        // The widest line by 12 a line. A blank line counts in the height, but an empty text has
        // no height at all.
        vx::Size size;
    } cases[] = {
        {"abcd efgh ijkl", 30, "abcd\nefgh\nijkl", {24, 36}},
        {"", 30, "", {0, 0}},
        {"ab cd ef", 30, "ab cd\nef", {30, 24}},
        {"abcdefghijkl", 30, "abcde\nfghij\nkl", {30, 36}},
        {"a bcdefgh", 30, "a\nbcdef\ngh", {30, 36}},
        {"ab\n\ncd efgh", 30, "ab\n\ncd\nefgh", {24, 48}},
        {"\xC4\x82\xC4\x82\xC4\x82\xC4\x82\xC4\x82\xC4\x82", 30,
         "\xC4\x82\xC4\x82\xC4\x82\xC4\x82\xC4\x82\n\xC4\x82", {30, 24}},
        {"abcd efgh ijkl", 0, "abcd efgh ijkl", {84, 12}},
        {"abc", 3, "a\nb\nc", {6, 36}}, // a character wider than the width keeps a line of its own
    };
    for (const auto& c : cases) {
        auto label = vx::Label::create(c.text, "Bold", 10);
        label->set_wrap_width(c.wrap_width);
        EXPECT_EQ(label->shown_text(), c.lines) << c.text;
        EXPECT_FLOAT_EQ(label->content_size().width, c.size.width) << c.text;
        EXPECT_FLOAT_EQ(label->content_size().height, c.size.height) << c.text;
        // Wrapping affects only what is shown; the text keeps its own spaces and breaks.
        EXPECT_EQ(label->text(), c.text);
    }
}

TEST(LabelWrap, TheSizeFollowsEveryChangeAtOnce)
{
    vxt::EngineDriver engine;
    auto label = vx::Label::create("abcd efgh ijkl", "Bold", 10);
    // Ten characters fit: "abcd efgh", then "ijkl".
    label->set_wrap_width(60);
    EXPECT_FLOAT_EQ(label->content_size().height, 24);
    label->set_font_size(5); // 3 pixels a character: one line of 42
    EXPECT_FLOAT_EQ(label->content_size().width, 42);
    // 24 characters need 72 pixels, more than 60, so the last word wraps. Two lines at size 5 are
    // 6 high each, 12 together.
    label->set_text("abcd efgh ijkl mnop qrst");
    EXPECT_FLOAT_EQ(label->content_size().height, 12);
    label->set_line_alignment(vx::LineAlignment::center);
    engine.scene().add_child(label);
    engine.step();
    // The wrapped label is one record with its lines joined, not a record for each line.
    ASSERT_EQ(engine.renderer().records().size(), 1u);
    EXPECT_EQ(engine.renderer().records()[0].what, "abcd efgh ijkl mnop\nqrst");
}

// An edit box 200 x 30 at font size 10: lines of 12 pixels, so two fit; the text sits 3 pixels
// in from the left (a quarter line), and wraps at 194 pixels (32 characters).
struct EditBoxLookTest : ::testing::Test {
    vxt::EngineDriver engine{{400, 300}};
    std::shared_ptr<vx::EditBox> box = vx::EditBox::create({200, 30}, "");

    void SetUp() override
    {
        // With the corner at the world's origin, the caret's expected coordinates need no offset.
        box->set_anchor({0, 0});
        box->set_font_size(10);
        box->set_font_color({0, 0, 255});
        engine.scene().add_child(box);
    }
    // Draws a frame and returns the first plain colour fill, which in this scene is the caret, or
    // null if there is none. The pointer leads into the renderer's records, which each drawn frame
    // replaces, so fetch it again after a change.
    const vx::DrawRecord* caret()
    {
        engine.step();
        for (const auto& record : engine.renderer().records())
            if (record.what == "<color>")
                return &record;
        return nullptr;
    }
};

TEST_F(EditBoxLookTest, ShowsTheLastLinesThatFitWithTheCaretAfterTheText)
{
    box->set_text("one\ntwo\nthree");
    EXPECT_EQ(box->shown_lines().text(), "two\nthree");
    EXPECT_EQ(caret(), nullptr) << "no caret while not editing";

    box->begin_editing();
    const vx::DrawRecord* drawn = caret();
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->tint, (vx::Color3{0, 0, 255}));
    EXPECT_FLOAT_EQ(drawn->source.x, 3 + 5 * 6); // after "three"
    // Two lines are 24 high, so they span 3..27 in the 30 high box; the lower one's centre is 3 +
    // 6 = 9.
    EXPECT_FLOAT_EQ(drawn->world_centre.y, 9);   // the lower of two lines centred on 15

    // 40 characters wrap into 32 and 8, and the final break opens an empty third line. The two
    // lines that fit are the 8 and the empty one.
    box->set_text(std::string(40, 'x') + "\n");
    EXPECT_EQ(box->shown_lines().text(), std::string(8, 'x') + "\n") << "wrapped at 32, the last two lines";
    drawn = caret();
    ASSERT_NE(drawn, nullptr);
    EXPECT_FLOAT_EQ(drawn->source.x, 3) << "a final line break puts the caret on a new line";

    box->set_text("");
    drawn = caret();
    ASSERT_NE(drawn, nullptr);
    // An empty text still gives the caret one line to stand on, centred in the box.
    EXPECT_FLOAT_EQ(drawn->world_centre.y, 15);
    EXPECT_FLOAT_EQ(drawn->source.height, 0.9f * 12);
}

} // namespace
