/*
 * Feeds synthetic SDL events to an edit box and checks both the callbacks it makes and the pixels
 * it draws, then checks the font choice and alignment of labels. The push helpers only queue
 * events, so a test queues a batch, calls app.pump_events and then compares what the Recorder
 * logged. Clicks use window coordinates with y from the top, while the pixel checks use world
 * coordinates with y from the bottom. Text in the box is blue on a white picture, which lets a
 * colour test find it.
 */
#include "desktop_fixture.h"
#include "synthetic_mouse.h"

#include "platform/engine/director.h"
#include "platform/engine/edit_box.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/keyboard.h"
#include "platform/engine/label.h"
#include "platform/engine/text_metrics.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace vxt {
namespace {

// Logs the callbacks as strings in call order, so comparing one vector checks their content,
// number and order together.
struct Recorder : vx::EditBoxDelegate {
    std::vector<std::string> log;
    void editing_did_begin(vx::EditBox&) override { log.push_back("begin"); }
    void text_changed(vx::EditBox&, const std::string& text) override { log.push_back("text " + text); }
    void editing_did_end(vx::EditBox&) override { log.push_back("end"); }
    void editing_return(vx::EditBox&) override { log.push_back("return"); }
    // Empties the log as it returns it, so each comparison covers just the callbacks since the
    // previous take.
    std::vector<std::string> take() { return std::exchange(log, {}); }
};

void push_text(const char* text)
{
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The event holds its text in a fixed array; a longer string is cut to fit and still
    // terminated.
    SDL_strlcpy(e.text.text, text, sizeof e.text.text);
    SDL_PushEvent(&e);
}

// Pushing an event does not change SDL's own keyboard state, so a modifier such as Shift has to
// travel inside the event.
void push_key(Uint32 type, SDL_Keycode key, Uint16 mods = KMOD_NONE)
{
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mods;
    SDL_PushEvent(&e);
}

void push_click(int x, int y)
{
    gf_push_left_button(SDL_MOUSEBUTTONDOWN, x, y);
    gf_push_left_button(SDL_MOUSEBUTTONUP, x, y);
}

// Counts only strongly blue pixels. A glyph edge blended half and half with white is about (128,
// 128, 255) and is left out.
bool blue_ink(const Rgba& c) { return c.b > 150 && c.r < 100 && c.g < 100; }

class EditBoxDesktopTest : public DesktopTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first: the backend must be open and white.png written before the
        // box is created from it.
        DesktopTest::SetUp();
        add_solid_png("white.png", 2, 2, kWhite);
        box = vx::EditBox::create({160, 60}, "white.png");
        box->set_position(100, 50); // world x 20..180, y 20..80
        box->set_font_name("bold");
        box->set_font_size(16);
        box->set_font_color({0, 0, 255});
        box->set_delegate(&delegate);
        engine.scene().add_child(box);
    }
    // Blue ink in the box's upper and lower halves, and anywhere outside it.
    struct Ink {
        bool upper = false, lower = false, outside = false;
    };
    Ink blue_ink_now()
    {
        const auto frame = render();
        Ink ink;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                // The half-pixel offset samples pixel centres, so rounding down in at lands on
                // column x exactly.
                if (!blue_ink(at(frame, x + 0.5f, y + 0.5f)))
                    continue;
                // The bounds match the box placed in SetUp. Its middle is y 50, so the lower half
                // is rows 20 to 49 and the upper half rows 50 to 79.
                const bool inside = x >= 20 && x < 180 && y >= 20 && y < 80;
                ink.outside |= !inside;
                ink.upper |= inside && y >= 50;
                ink.lower |= inside && y < 50;
            }
        return ink;
    }

    std::shared_ptr<vx::EditBox> box;
    Recorder delegate;
};

TEST_F(EditBoxDesktopTest, AClickedBoxTakesTypingAndShowsItsCaretInside)
{
    auto caption = vx::Label::create("Suggest the name for the selected map:", "Bold", 16);
    caption->set_wrap_width(180);
    caption->set_line_alignment(vx::LineAlignment::center);
    caption->set_position(100, 115);
    engine.scene().add_child(caption);
    EXPECT_FALSE(SDL_IsTextInputActive()) << "off until a box edits";
    // Typed before any click, this text must leave no trace: the log checked below starts with
    // "begin".
    push_text("ignored");
    app.pump_events();

    push_click(100, 100); // window y 100 is world y 50
    app.pump_events();
    EXPECT_TRUE(SDL_IsTextInputActive());
    push_text("Ab");
    // With Shift held, Return adds a line break and editing goes on; the plain Return further down
    // ends it.
    push_key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LSHIFT);
    app.pump_events();
    // Each text entry carries the whole text after the change, not just the piece that was typed.
    EXPECT_EQ(delegate.take(), (std::vector<std::string>{"begin", "text Ab", "text Ab\n"}));
    const Ink typed = blue_ink_now();
    EXPECT_TRUE(typed.upper) << "the text on the first line";
    EXPECT_TRUE(typed.lower) << "the caret on the second";
    EXPECT_FALSE(typed.outside);
    // Saves a picture for viewing when the variable is set. The name is appended directly, so the
    // folder has to end with a slash.
    if (const char* folder = std::getenv("VELONIX_DATA_DIR"))
        vx::write_file(std::string(folder) + "edit_box_and_caption.png", vx::encode_png(render()));

    // The pasted CR LF arrives as a single line break. The three backspaces then remove "d", the
    // break and "c" in turn, leaving "Ab" and its own line break.
    SDL_SetClipboardText("c\r\nd");
    push_key(SDL_KEYDOWN, SDLK_v, KMOD_LCTRL);
    push_key(SDL_KEYDOWN, SDLK_BACKSPACE);
    push_key(SDL_KEYDOWN, SDLK_BACKSPACE);
    push_key(SDL_KEYDOWN, SDLK_BACKSPACE);
    push_key(SDL_KEYDOWN, SDLK_RETURN);
    app.pump_events();
    EXPECT_EQ(delegate.take(), (std::vector<std::string>{"text Ab\nc\nd", "text Ab\nc\n", "text Ab\nc", "text Ab\n",
                                                         "return", "end"}));
    EXPECT_FALSE(SDL_IsTextInputActive());
    // The text still ends in a line break, so its second line is empty and only a caret could put
    // ink in the lower half.
    EXPECT_FALSE(blue_ink_now().lower) << "no caret once editing ended";
}

TEST_F(EditBoxDesktopTest, EscapeEndsEditingBeforeItIsTheBackKey)
{
    std::vector<vx::Key> keys;
    vx::director().input().add_key_listener([&](vx::Key key) { keys.push_back(key); });
    // The key press ends the editing, and the release belonging to it must not reach the key
    // listener as a back key.
    push_click(100, 100);
    push_key(SDL_KEYDOWN, SDLK_ESCAPE);
    push_key(SDL_KEYUP, SDLK_ESCAPE);
    app.pump_events();
    EXPECT_EQ(delegate.take(), (std::vector<std::string>{"begin", "end"}));
    EXPECT_TRUE(keys.empty());
    EXPECT_FALSE(SDL_IsTextInputActive());
    // With no box editing, the same release is now reported as back.
    push_key(SDL_KEYUP, SDLK_ESCAPE);
    app.pump_events();
    EXPECT_EQ(keys, (std::vector{vx::Key::back}));
}

class LabelDesktopTest : public DesktopTest {
protected:
    // The columns [first, last] of the lit pixels in the world rows [bottom, top); first > last when none.
    static std::pair<int, int> ink_columns(const vx::RgbaImage& frame, float bottom, float top)
    {
        // These starting values are what is returned when no pixel is lit, giving first > last.
        int first = frame.width;
        int last = -1;
        for (float y = bottom + 0.5f; y < top; ++y)
            for (int x = 0; x < frame.width; ++x)
                if (at(frame, x + 0.5f, y).r > 128) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        return {first, last};
    }
};

TEST_F(LabelDesktopTest, TheBoldNamesDrawTheBoldFace)
{
    const std::string text = "Start a new game";
    const float regular = vx::text_metrics().measure(text, "Arial", 24).width;
    const struct {
        const char* name;
        bool bold;
    } names[] = {{"Bold", true}, {"bold", true}, {"Arial", false}, {"", false}, {"BOLD", false}};
    // The bold names match only as "Bold" and "bold"; "BOLD" and the empty name measure exactly
    // like Arial. The 5% margin keeps a rounding difference from passing as bold.
    for (const auto& n : names) {
        const float width = vx::text_metrics().measure(text, n.name, 24).width;
        if (n.bold)
            EXPECT_GT(width, regular * 1.05f) << n.name;
        else
            EXPECT_EQ(width, regular) << n.name;
    }
}

TEST_F(LabelDesktopTest, AWrappedCentredBoldLabelCentresItsLines)
{
    const float first_line = vx::text_metrics().measure("Start a new", "Bold", 24).width;
    auto label = vx::Label::create("Start a new game", "Bold", 24);
    // Leaves room for "Start a new" with 2 to spare, which forces "game" onto a second line.
    label->set_wrap_width(first_line + 2);
    label->set_line_alignment(vx::LineAlignment::center);
    label->set_position(100, 75);
    engine.scene().add_child(label);
    ASSERT_EQ(label->shown_text(), "Start a new\ngame");
    const vx::Rect box = label->bounding_box();
    EXPECT_FLOAT_EQ(box.height, 2 * vx::text_metrics().measure("Ag", "Bold", 24).height);
    EXPECT_LE(box.width, first_line + 2);

    const auto frame = render();
    // The two lines are equally high, so the middle of the box separates their rows.
    const float middle = box.y + box.height / 2;
    const auto [left_top, right_top] = ink_columns(frame, middle, box.y + box.height);
    const auto [left_bottom, right_bottom] = ink_columns(frame, box.y, middle);
    ASSERT_LT(left_top, right_top);
    ASSERT_LT(left_bottom, right_bottom);
    // Centring indents the shorter line by half the difference in width: ink 120 and 60 wide puts
    // its left edge 30 further right. The tolerance of 2 absorbs rounding and the blank margins of
    // the glyphs.
    const float half_difference = ((right_top - left_top) - (right_bottom - left_bottom)) / 2.0f;
    EXPECT_NEAR(left_bottom - left_top, half_difference, 2);
    EXPECT_GT(left_bottom - left_top, 10) << "the short line is not left-aligned";
}

} // namespace
} // namespace vxt
