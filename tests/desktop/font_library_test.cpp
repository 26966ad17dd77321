#include "platform/desktop/font_library.h"

#include "desktop_fixture.h"

#include "platform/engine/label.h"
#include "platform/engine/text_metrics.h"

#include <gtest/gtest.h>

#include <set>

namespace vx {
namespace {

class FontLibraryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(TTF_Init(), 0);
        ASSERT_TRUE(fonts.open());
    }
    void TearDown() override
    {
        fonts.close();
        TTF_Quit();
    }
    float width(const char* text) { return fonts.measure(text, 32).width; }

    FontLibrary fonts;
};

// The column range [first, last] of pixels with ink in rows [top, bottom); first > last when none.
std::pair<int, int> ink_columns(const SDL_Surface* surface, int top, int bottom)
{
    int first = surface->w;
    int last = -1;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < surface->w; ++x) {
            const auto* pixel = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
            if (pixel[3] > 128) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    return {first, last};
}

long total_ink(SDL_Surface* surface)
{
    long sum = 0;
    for (int y = 0; y < surface->h; ++y)
        for (int x = 0; x < surface->w; ++x)
            sum += static_cast<const std::uint8_t*>(surface->pixels)[y * surface->pitch + x * 4 + 3];
    SDL_FreeSurface(surface);
    return sum;
}

TEST_F(FontLibraryTest, EachScriptFindsAFontWithItsGlyphs)
{
    const std::pair<char32_t, const char*> cases[] = {
        {U'a', "LiberationSans"}, {U'ع', "Arabic"}, {U'א', "Hebrew"},
        {U'ก', "Thai"},           {U'中', "CJK"},   {U'ア', "CJK"},
    };
    for (const auto& [ch, file] : cases) {
        const int face = fonts.face_for(ch, 0);
        ASSERT_GE(face, 0);
        EXPECT_NE(fonts.face_files()[static_cast<std::size_t>(face)].find(file), std::string::npos)
            << utf32_to_utf8(std::u32string(1, ch));
    }
    const int arabic = fonts.face_for(U'ع', 0);
    EXPECT_EQ(fonts.face_for(U' ', arabic), arabic); // a space stays with the font before it
}

// A label that one font covers is drawn in that font alone; only a line no font covers whole
// mixes fonts letter by letter.
TEST_F(FontLibraryTest, ALineOneFontCoversIsDrawnInThatFontAlone)
{
    struct Case {
        const char* text;
        const char* file; // of the one font, or null where fonts must mix
    };
    const Case cases[] = {
        {"Tiếng Việt", "NotoSans-Regular"},
        {"Velonix 12", "LiberationSans"},
        {"Language 语言 भाषा  Idioma لغة Язык", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::vector<TextLine> lines = fonts.lines_in_faces(c.text);
        ASSERT_EQ(lines.size(), 1u);
        std::set<int> faces;
        for (const TextRun& run : lines[0].runs)
            faces.insert(run.face);
        if (!c.file) {
            EXPECT_GT(faces.size(), 1u);
            continue;
        }
        ASSERT_EQ(faces.size(), 1u);
        EXPECT_NE(fonts.face_files()[static_cast<std::size_t>(*faces.begin())].find(c.file), std::string::npos);
    }
}

TEST_F(FontLibraryTest, MeasuresWithTheFontsAdvances)
{
    EXPECT_LT(width("iii"), width("WWW"));
    const Size one = fonts.measure("Ag", 32);
    const Size two = fonts.measure("Ag\nAg", 32);
    EXPECT_GT(one.height, 32 * 0.9f);
    EXPECT_FLOAT_EQ(two.height, 2 * one.height);
    EXPECT_FLOAT_EQ(two.width, one.width);
    EXPECT_EQ(fonts.measure("", 32).width, 0);
    EXPECT_EQ(fonts.measure("abc", 0).height, 0);
    EXPECT_EQ(fonts.measure("abc", -3).width, 0);
}

TEST_F(FontLibraryTest, ArabicIsShapedIntoJoinedForms)
{
    // Lam and alef join into one ligature, narrower than the two letters standing alone.
    EXPECT_LT(width("لا"), width("ل") + width("ا"));
}

TEST_F(FontLibraryTest, RenderedTextFillsTheMeasuredSizeAndRightToLeftLinesSitRight)
{
    const char* text = "Velonix game\nשלום";
    const Size size = fonts.measure(text, 24);
    SDL_Surface* surface = fonts.render(text, 24, {255, 255, 255});
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->w, static_cast<int>(size.width));
    EXPECT_EQ(surface->h, static_cast<int>(size.height));
    const auto [first_top, last_top] = ink_columns(surface, 0, surface->h / 2);
    const auto [first_bottom, last_bottom] = ink_columns(surface, surface->h / 2, surface->h);
    EXPECT_LT(first_top, 4);
    ASSERT_LE(first_bottom, last_bottom);
    EXPECT_GT(first_bottom, surface->w / 3); // the Hebrew line keeps to the right
    EXPECT_GT(last_bottom, surface->w - 5);
    SDL_FreeSurface(surface);
    EXPECT_EQ(fonts.render("", 24, {}), nullptr);
}

TEST_F(FontLibraryTest, ATallLineDoesNotWipeOutTheLineAbove)
{
    // The Arabic font is taller than the line: the second line's picture reaches up over the
    // final yeh's tail above it, and must not wipe it out.
    const long one = total_ink(fonts.render("فارسی", 40, {255, 255, 255}));
    const long two = total_ink(fonts.render("فارسی\nفارسی", 40, {255, 255, 255}));
    EXPECT_GT(one, 0);
    EXPECT_NEAR(two, 2 * one, one / 100);
}

using DesktopMetricsTest = vxt::DesktopTest;

TEST_F(DesktopMetricsTest, LabelsAreMeasuredWithRealFontsWhileTheBackendIsOpen)
{
    auto narrow = Label::create("iiii", "Arial", 20);
    auto wide = Label::create("WWWW", "Arial", 20);
    EXPECT_LT(narrow->content_size().width, wide->content_size().width);
    app.close();
    narrow->set_text("iiii!");
    wide->set_text("WWWW!");
    EXPECT_EQ(narrow->content_size().width, wide->content_size().width); // the headless measure again
}

} // namespace
} // namespace vx
