/*
 * Checks the quads that sprites and nine-slice sprites hand to the renderer, and the sizes that
 * labels report. The fixture installs a recording renderer, and each helper call steps the engine
 * by one frame and turns the recorded quads into comparable boxes. Label tests draw nothing: they
 * read the content size straight after a change. Text metrics are shared by all labels, so a test
 * that installs its own puts nullptr back before its local object dies.
 */
#include "platform/engine/label.h"
#include "platform/engine/nine_slice_sprite.h"
#include "platform/engine/sprite.h"
#include "platform/engine/text_metrics.h"
#include "platform/engine/texture_cache.h"
#include "support/engine_driver.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

// Keeps every quad of a frame as it was handed over.
struct QuadRecorder : vx::Renderer {
    std::vector<vx::TextureQuad> quads;
    // Emptying the list here leaves only the latest frame, so two steps in a row do not add up.
    void begin_frame(vx::Size) override { quads.clear(); }
    void draw_texture(const vx::TextureQuad& quad) override { quads.push_back(quad); }
    void draw_text(const vx::TextQuad&) override {}
};

using Box = std::tuple<float, float, float, float>;
// A tuple brings its own equality, so whole lists of boxes can be compared in one expectation.
Box box_of(vx::Rect r) { return {r.x, r.y, r.width, r.height}; }

struct SpriteLabelTest : ::testing::Test {
    vxt::EngineDriver engine;
    QuadRecorder quads;

    void SetUp() override { vx::director().set_renderer(&quads); }

    // Steps a new frame on every call, so changes made to a node since the last call show up.
    // Pairs keep the order in which the quads were drawn.
    std::vector<std::pair<Box, Box>> drawn_source_and_dest()
    {
        engine.step();
        std::vector<std::pair<Box, Box>> out;
        for (const auto& q : quads.quads)
            out.emplace_back(box_of(q.source), box_of(q.dest));
        return out;
    }
};

TEST_F(SpriteLabelTest, ASpriteShowsItsTextureRectAtThatSizeCentredOnItsPosition)
{
    vx::texture_cache().add("sheet.png", 64, 32);
    auto sprite = vx::Sprite::create("sheet.png");
    sprite->set_texture_rect({16, 8, 20, 10});
    sprite->set_position(100, 100);
    engine.scene().add_child(sprite);
    EXPECT_EQ(sprite->content_size().width, 20);
    EXPECT_EQ(drawn_source_and_dest(), (std::vector<std::pair<Box, Box>>{{{16, 8, 20, 10}, {0, 0, 20, 10}}}));
    // The destination box starts at 0,0 in node space; the world transform does the centring: 100
    // - 20 / 2 = 90 across and 100 - 10 / 2 = 95 up.
    EXPECT_EQ(quads.quads[0].world.apply({0, 0}).x, 90);
    EXPECT_EQ(quads.quads[0].world.apply({0, 0}).y, 95);

    // A new texture drops the old 20 x 10 rect and shows the whole 7 x 9 picture.
    sprite->set_texture(vx::texture_cache().add("other.png", 7, 9));
    EXPECT_EQ(sprite->texture_rect().width, 7);
    EXPECT_EQ(sprite->content_size().height, 9);
}

TEST_F(SpriteLabelTest, NineSliceKeepsCornersAndStretchesTheRest)
{
    vx::texture_cache().add("panel.png", 30, 30);
    auto panel = vx::NineSliceSprite::create("panel.png");
    ASSERT_NE(panel, nullptr);
    // Without given insets the middle third stretches: 30 / 3 = 10 on each side.
    EXPECT_EQ(box_of(panel->cap_insets()), (Box{10, 10, 10, 10}));
    EXPECT_EQ(panel->original_size().width, 30);
    EXPECT_EQ(panel->preferred_size().width, 30);
    // The corners keep 10 units, so the middle column gets 100 - 20 = 80 and the middle row 60 -
    // 20 = 40.
    panel->set_preferred_size({100, 60});
    engine.scene().add_child(panel);
    // Texture rows run from the top; node space runs upwards.
    EXPECT_EQ(drawn_source_and_dest(), (std::vector<std::pair<Box, Box>>{
                                           {{0, 0, 10, 10}, {0, 50, 10, 10}},
                                           {{10, 0, 10, 10}, {10, 50, 80, 10}},
                                           {{20, 0, 10, 10}, {90, 50, 10, 10}},
                                           {{0, 10, 10, 10}, {0, 10, 10, 40}},
                                           {{10, 10, 10, 10}, {10, 10, 80, 40}},
                                           {{20, 10, 10, 10}, {90, 10, 10, 40}},
                                           {{0, 20, 10, 10}, {0, 0, 10, 10}},
                                           {{10, 20, 10, 10}, {10, 0, 80, 10}},
                                           {{20, 20, 10, 10}, {90, 0, 10, 10}},
                                       }));

    // Narrower than both corners: they shrink evenly and the middle column vanishes.
    panel->set_preferred_size({10, 30});
    // Corners of 10 + 10 must fit into 10, so each gets 5. Two columns in three rows leave six
    // quads.
    EXPECT_EQ(drawn_source_and_dest().size(), 6u);
    // Index 1 is now the top right corner: its source is still the full 10 pixels, only the
    // destination is halved.
    EXPECT_EQ(drawn_source_and_dest()[1], (std::pair<Box, Box>{{20, 0, 10, 10}, {5, 20, 5, 10}}));

    // A new picture keeps the preferred size; insets outside the picture are refused.
    vx::texture_cache().add("frame.png", 60, 90);
    ASSERT_TRUE(panel->set_texture("frame.png"));
    EXPECT_EQ(panel->preferred_size().width, 10);
    // The default insets follow the new picture: 60 / 3 = 20 and 90 / 3 = 30.
    EXPECT_EQ(box_of(panel->cap_insets()), (Box{20, 30, 20, 30}));
    // 50 + 20 = 70 passes the width of 60, and a refusal leaves the old insets in force.
    EXPECT_FALSE(panel->set_cap_insets({50, 0, 20, 10}));
    EXPECT_EQ(box_of(panel->cap_insets()), (Box{20, 30, 20, 30}));
}

TEST_F(SpriteLabelTest, LabelsMeasureAtOnceWithTheFixedAdvance)
{
    struct Case {
        const char* text;
        float size;
        float width, height;
    };
    const Case cases[] = {
        {"", 20, 0, 0},
        {"1234", 10, 24, 12},
        {"\xC4\x82" "1234y", 50, 180, 60}, // "Ă" is one character
        {"ab\nabcd", 10, 24, 24},
        {"abc", 0, 0, 0},
        {"ab", 12.5f, 15, 15},
    };
    for (const Case& c : cases) {
        auto label = vx::Label::create(c.text, "Arial", c.size);
        EXPECT_FLOAT_EQ(label->content_size().width, c.width) << c.text;
        EXPECT_FLOAT_EQ(label->content_size().height, c.height) << c.text;
    }
    auto label = vx::Label::create("", "Arial", 10);
    label->set_text("abc");
    EXPECT_FLOAT_EQ(label->content_size().width, 18);
    label->set_font_size(20);
    EXPECT_FLOAT_EQ(label->content_size().width, 36);
}

TEST_F(SpriteLabelTest, LabelsMeasureThroughInstalledMetrics)
{
    struct Metrics : vx::TextMetrics {
        vx::Size measure(const std::string& text, const std::string& font, float size) const override
        {
            // Adding the length of the font name makes a font change visible: 3 + 4 = 7 for
            // "Bold", 3 + 5 = 8 for "Arial".
            return {static_cast<float>(text.size() + font.size()), size};
        }
    } metrics;
    vx::set_text_metrics(&metrics);
    auto label = vx::Label::create("abc", "Bold", 7);
    EXPECT_EQ(label->content_size().width, 7);
    label->set_font_name("Arial");
    EXPECT_EQ(label->content_size().width, 8);
    // The metrics object is local, so the pointer to it has to go before the test returns.
    vx::set_text_metrics(nullptr);
}

} // namespace

namespace {

TEST_F(SpriteLabelTest, ADrawLimitMakesLargerLabelsMeasureNothingButStillWrapsByTheWholeMeasure)
{
    const vx::DrawLimitedMetrics metrics(100);
    vx::set_text_metrics(&metrics);
    struct Case {
        const char* text;
        float size, wrap, width, height;
    };
    // A wrap of 0 leaves the text on its own lines. At size 10 a character takes 6, so a wrap of
    // 90 holds 15 characters.
    const Case cases[] = {
        {"abcdefghij", 10, 0, 60, 12},              // 60 x 12: drawn
        {"abcdefghijklmnopqrstuvwxyz", 10, 0, 0, 0}, // 156 wide: above the limit
        {"abcdefghijklmnopqrstuvwxyz", 10, 90, 90, 24}, // wrapped into two lines of 15 and 11
        {"a\nb\nc\nd\ne\nf\ng\nh\ni", 10, 0, 0, 0},     // 108 high
    };
    for (const Case& c : cases) {
        auto label = vx::Label::create(c.text, "Bold", c.size);
        // Before this call the 26 letters measure nothing; wrapping still has to work from their
        // real width of 156 to reach 90 x 24.
        label->set_wrap_width(c.wrap);
        EXPECT_FLOAT_EQ(label->content_size().width, c.width) << c.text;
        EXPECT_FLOAT_EQ(label->content_size().height, c.height) << c.text;
    }
    vx::set_text_metrics(nullptr);
}

} // namespace
