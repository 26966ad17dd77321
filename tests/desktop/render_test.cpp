#include "desktop_fixture.h"

#include "platform/engine/clipping_node.h"
#include "platform/engine/director.h"
#include "platform/engine/label.h"
#include "platform/engine/nine_slice_sprite.h"
#include "platform/engine/sprite.h"
#include "platform/engine/text_metrics.h"

#include <SDL_image.h>

#include <cstdlib>
#include <string>

namespace vxt {
namespace {

using RenderTest = DesktopTest;

std::shared_ptr<vx::Sprite> place(vx::Node& parent, const std::string& picture, float x, float y, int z = 0)
{
    auto sprite = vx::Sprite::create(picture);
    EXPECT_NE(sprite, nullptr) << picture;
    if (!sprite)
        return nullptr;
    sprite->set_position(x, y);
    parent.add_child(sprite, z);
    return sprite;
}

bool near(std::uint8_t value, int expected, int tolerance = 3) { return std::abs(int(value) - expected) <= tolerance; }

TEST_F(RenderTest, HigherZOverLowerAndLaterOverEarlier)
{
    add_solid_png("red.png", 40, 40, kRed);
    add_solid_png("green.png", 40, 40, kGreen);
    add_solid_png("blue.png", 40, 40, kBlue);
    place(engine.scene(), "red.png", 60, 75, 1);
    place(engine.scene(), "blue.png", 80, 75);
    place(engine.scene(), "green.png", 100, 75);
    auto under = place(*engine.scene().children().back(), "blue.png", 20, 20, -1); // below its green parent

    const auto frame = render();
    EXPECT_EQ(at(frame, 45, 75), kRed);
    EXPECT_EQ(at(frame, 75, 75), kRed);   // red's z 1 over the blue drawn after it
    EXPECT_EQ(at(frame, 95, 75), kGreen); // equal z: the later one on top
    EXPECT_EQ(at(frame, 115, 75), kGreen);
    EXPECT_EQ(at(frame, 135, 75), kBlack);
    EXPECT_EQ(at(frame, 100, 75), kGreen); // the child below z 0 is hidden by its parent
}

TEST_F(RenderTest, RotationTurnsThePictureClockwise)
{
    // A bar 40 wide and 10 high, red at its left end.
    add_png("bar.png", 40, 10, [](int x, int) { return x < 10 ? kRed : kWhite; });
    place(engine.scene(), "bar.png", 100, 75)->set_rotation(90);

    const auto frame = render();
    EXPECT_EQ(at(frame, 100, 90), kRed);   // turned clockwise, the left end points up
    EXPECT_EQ(at(frame, 100, 65), kWhite);
    EXPECT_EQ(at(frame, 100, 57), kWhite);
    EXPECT_EQ(at(frame, 115, 75), kBlack); // where the unturned bar would reach
    EXPECT_EQ(at(frame, 85, 75), kBlack);
}

TEST_F(RenderTest, RotationByAnOddAngleDrawsTheTurnedShape)
{
    add_solid_png("white.png", 60, 4, kWhite);
    place(engine.scene(), "white.png", 100, 75)->set_rotation(45);

    const auto frame = render();
    EXPECT_EQ(at(frame, 100, 75), kWhite);
    EXPECT_EQ(at(frame, 115, 60), kWhite); // clockwise in a y-up world: the right end goes down
    EXPECT_EQ(at(frame, 85, 90), kWhite);
    EXPECT_EQ(at(frame, 115, 90), kBlack);
    EXPECT_EQ(at(frame, 120, 75), kBlack);
}

TEST_F(RenderTest, FlipAndNegativeScaleMirrorThePicture)
{
    add_png("halves.png", 20, 10, [](int x, int) { return x < 10 ? kRed : kGreen; });
    add_png("levels.png", 10, 20, [](int, int y) { return y < 10 ? kRed : kGreen; }); // red on top
    place(engine.scene(), "halves.png", 30, 100);
    place(engine.scene(), "halves.png", 80, 100)->set_flipped_x(true);
    place(engine.scene(), "halves.png", 130, 100)->set_scale_x(-1);
    place(engine.scene(), "levels.png", 30, 40);
    place(engine.scene(), "levels.png", 80, 40)->set_scale_y(-1);

    const auto frame = render();
    EXPECT_EQ(at(frame, 25, 100), kRed);
    EXPECT_EQ(at(frame, 35, 100), kGreen);
    for (float x : {80.0f, 130.0f}) {
        EXPECT_EQ(at(frame, x - 5, 100), kGreen) << x;
        EXPECT_EQ(at(frame, x + 5, 100), kRed) << x;
    }
    EXPECT_EQ(at(frame, 30, 45), kRed);
    EXPECT_EQ(at(frame, 30, 35), kGreen);
    EXPECT_EQ(at(frame, 80, 45), kGreen);
    EXPECT_EQ(at(frame, 80, 35), kRed);
}

TEST_F(RenderTest, NineSliceKeepsCornersAndStretchesTheRest)
{
    // 30 x 30: red corners of 10, green edges, a blue centre.
    add_png("panel.png", 30, 30, [](int x, int y) {
        const bool edge_x = x < 10 || x >= 20;
        const bool edge_y = y < 10 || y >= 20;
        return edge_x && edge_y ? kRed : (edge_x || edge_y ? kGreen : kBlue);
    });
    auto panel = vx::NineSliceSprite::create("panel.png");
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->set_cap_insets({10, 10, 10, 10}));
    panel->set_preferred_size({120, 60}); // x 40..160, y 45..105
    panel->set_position(100, 75);
    engine.scene().add_child(panel);

    const auto frame = render();
    EXPECT_EQ(at(frame, 45, 50), kRed);
    EXPECT_EQ(at(frame, 155, 100), kRed);
    EXPECT_EQ(at(frame, 55, 50), kGreen); // past the corner's 10 pixels along the bottom edge
    EXPECT_EQ(at(frame, 100, 100), kGreen);
    EXPECT_EQ(at(frame, 45, 75), kGreen);
    EXPECT_EQ(at(frame, 100, 75), kBlue);
    EXPECT_EQ(at(frame, 60, 60), kBlue);
    EXPECT_EQ(at(frame, 35, 75), kBlack);
    EXPECT_EQ(at(frame, 100, 110), kBlack);
}

TEST_F(RenderTest, LabelInkStaysInItsBox)
{
    auto label = vx::Label::create("Velonix", "Arial", 24);
    label->set_position(100, 75);
    engine.scene().add_child(label);
    const vx::Rect box = label->bounding_box();
    ASSERT_GT(box.width, 20);

    const auto frame = render();
    int ink = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const bool lit = at(frame, x + 0.5f, y + 0.5f).r > 64;
            const bool inside = box.contains({x + 0.5f, y + 0.5f});
            EXPECT_FALSE(lit && !inside) << x << ", " << y;
            ink += lit && inside;
        }
    EXPECT_GT(ink, 50);
}

TEST_F(RenderTest, OpacityBlendsAndCascades)
{
    add_solid_png("white.png", 20, 20, kWhite);
    place(engine.scene(), "white.png", 30, 75)->set_opacity(128);
    auto cascading = vx::Node::create();
    cascading->set_opacity(128);
    cascading->set_cascade_opacity(true);
    engine.scene().add_child(cascading);
    place(*cascading, "white.png", 80, 75);
    auto plain = vx::Node::create();
    plain->set_opacity(128);
    engine.scene().add_child(plain);
    place(*plain, "white.png", 130, 75);

    const auto frame = render();
    EXPECT_TRUE(near(at(frame, 30, 75).r, 128)) << int(at(frame, 30, 75).r);
    EXPECT_TRUE(near(at(frame, 80, 75).g, 128)) << int(at(frame, 80, 75).g);
    EXPECT_EQ(at(frame, 130, 75), kWhite); // without cascading the child keeps its own opacity
}

TEST_F(RenderTest, SamplingFollowsTheTexture)
{
    // Two pixels, black and white, stretched to 100 x 20.
    add_png("ramp.png", 2, 1, [](int x, int) { return x == 0 ? kBlack : kWhite; });
    auto sharp = place(engine.scene(), "ramp.png", 100, 100);
    auto smooth = place(engine.scene(), "ramp.png", 100, 40);
    ASSERT_TRUE(sharp && smooth);
    sharp->set_scale(50, 20);
    smooth->set_scale(50, 20);
    sharp->texture()->set_sampling(vx::Sampling::nearest);
    auto smooth_texture = std::make_shared<vx::Texture>("ramp copy", 2, 1);
    smooth_texture->set_backend_data(sharp->texture()->backend_data());
    smooth->set_texture(smooth_texture);

    const auto frame = render();
    EXPECT_EQ(at(frame, 95, 100), kBlack);
    EXPECT_EQ(at(frame, 105, 100), kWhite);
    const int grey = at(frame, 95, 40).r;
    EXPECT_GT(grey, 40);
    EXPECT_LT(grey, 215);
}

TEST_F(RenderTest, NothingIsDrawnOutsideTheWindowOrTheClip)
{
    add_solid_png("white.png", 40, 40, kWhite);
    place(engine.scene(), "white.png", 195, 20); // hangs over the right edge
    place(engine.scene(), "white.png", 300, 300);
    auto clip = vx::ClippingNode::create({0, 0, 20, 20});
    clip->set_position(60, 90);
    engine.scene().add_child(clip);
    place(*clip, "white.png", 0, 0)->set_scale(3); // far bigger than the clip

    const auto frame = render();
    ASSERT_EQ(frame.width, kWidth);
    ASSERT_EQ(frame.height, kHeight);
    ASSERT_EQ(frame.pixels.size(), std::size_t(kWidth * kHeight * 4));
    EXPECT_EQ(at(frame, 199, 20), kWhite);
    EXPECT_EQ(at(frame, 170, 20), kBlack);
    EXPECT_EQ(at(frame, 70, 100), kWhite);
    EXPECT_EQ(at(frame, 55, 100), kBlack);
    EXPECT_EQ(at(frame, 70, 115), kBlack);
    EXPECT_EQ(at(frame, 85, 100), kBlack);
}

// A picture that hangs over any edge of the window, turned or not, shows the part inside it.
TEST_F(RenderTest, PicturesHangingOverEachEdgeShowTheirPartInside)
{
    add_solid_png("white.png", 40, 40, kWhite);
    struct Case {
        const char* edge;
        vx::Vec2 centre; // 15 pixels of the picture reach into the window
        vx::Vec2 inside;
    };
    for (const float turn : {0.0f, 90.0f})
        for (const Case& c : {Case{"left", {-5, 75}, {5, 75}}, Case{"right", {kWidth + 5.0f, 75}, {kWidth - 5.0f, 75}},
                              Case{"bottom", {100, -5}, {100, 5}}, Case{"top", {100, kHeight + 5.0f}, {100, kHeight - 5.0f}}}) {
            SCOPED_TRACE(std::string(c.edge) + (turn != 0 ? ", turned" : ""));
            engine.scene().remove_all_children();
            place(engine.scene(), "white.png", c.centre.x, c.centre.y)->set_rotation(turn);
            const auto frame = render();
            EXPECT_EQ(at(frame, c.inside.x, c.inside.y), kWhite);
            EXPECT_EQ(at(frame, kWidth / 2.0f, kHeight / 2.0f), kBlack);
        }
}

TEST_F(RenderTest, CaptureWritesTheFrameAsPng)
{
    add_solid_png("red.png", 40, 40, kRed);
    place(engine.scene(), "red.png", 100, 75);
    std::string written;
    vx::capture_screen("shot.png", [&](bool ok, const std::string& path) { written = ok ? path : "failed"; });
    engine.step(2);
    ASSERT_FALSE(written.empty());
    ASSERT_NE(written, "failed");

    SDL_Surface* loaded = IMG_Load(written.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    vx::RgbaImage image{rgba->w, rgba->h, {}};
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        image.pixels.insert(image.pixels.end(), row, row + rgba->w * 4);
    }
    SDL_FreeSurface(rgba);
    EXPECT_EQ(image.width, kWidth);
    EXPECT_EQ(image.height, kHeight);
    EXPECT_EQ(at(image, 100, 75), kRed);
    EXPECT_EQ(at(image, 10, 10), kBlack);
}

TEST_F(RenderTest, AFailedOpenLeavesTheEngineHeadless)
{
    app.close();
    vx::DesktopOptions options;
    options.offscreen = true;
    options.width = 0;
    EXPECT_FALSE(app.open(options));
    EXPECT_FALSE(app.error().empty());
    EXPECT_FALSE(app.is_open());
    EXPECT_EQ(vx::text_metrics().measure("iii", "Arial", 20).width, vx::text_metrics().measure("WWW", "Arial", 20).width);
    std::string result;
    vx::capture_screen("none.png", [&](bool ok, const std::string&) { result = ok ? "written" : "failed"; });
    engine.step(2);
    EXPECT_EQ(result, "failed"); // no frame source
}

// An unchanged scene is neither drawn nor shown again: the window keeps its picture. A frame
// already shown is drawn again to be read.
TEST_F(RenderTest, TheWindowIsDrawnOnlyAfterAChangeAndAShownFrameIsDrawnAgainToBeRead)
{
    add_solid_png("red.png", 40, 40, kRed);
    auto sprite = place(engine.scene(), "red.png", 60, 75);
    ASSERT_TRUE(app.run_frame());
    const std::uint64_t drawn = vx::director().frames_drawn();
    ASSERT_TRUE(app.run_frame());
    ASSERT_TRUE(app.run_frame());
    EXPECT_EQ(vx::director().frames_drawn(), drawn);

    vx::RgbaImage frame;
    ASSERT_TRUE(app.renderer().read_frame(frame));
    EXPECT_EQ(at(frame, 60, 75), kRed);
    EXPECT_EQ(vx::director().frames_drawn(), drawn + 1);

    sprite->set_position(140, 75);
    ASSERT_TRUE(app.run_frame());
    EXPECT_EQ(vx::director().frames_drawn(), drawn + 2);
    ASSERT_TRUE(app.renderer().read_frame(frame));
    EXPECT_EQ(at(frame, 60, 75), kBlack);
    EXPECT_EQ(at(frame, 140, 75), kRed);

    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    exposed.window.windowID = SDL_GetWindowID(app.window());
    SDL_PushEvent(&exposed);
    ASSERT_TRUE(app.run_frame());
    EXPECT_EQ(vx::director().frames_drawn(), drawn + 4); // the window lost its picture
}

// Backgrounds of one colour blend into the colour the frame is cleared to; a picture magnified
// so far that one texel fills the window is one colour; a scaled picture shows its texels.
TEST_F(RenderTest, FullWindowColoursBlendAndScaledPicturesShowTheirTexels)
{
    add_solid_png("half_blue.png", 4, 4, {0, 0, 255, 128});
    add_solid_png("green.png", 4, 4, kGreen);
    add_png("quarters.png", 2, 2, [](int x, int y) { return x == 0 ? (y == 0 ? kRed : kGreen) : (y == 0 ? kBlue : kWhite); });
    place(engine.scene(), "green.png", 100, 75)->set_scale(4000);
    auto glass = place(engine.scene(), "half_blue.png", 100, 75);
    glass->set_scale(4000);
    glass->set_opacity(128);
    auto quarters = place(engine.scene(), "quarters.png", 40, 40);
    quarters->set_scale(20); // 40 by 40 pixels, 20 a texel
    quarters->texture()->set_sampling(vx::Sampling::nearest);

    const auto frame = render();
    // A quarter of blue over green: 128 * 128 / 255 = 64 of alpha.
    EXPECT_TRUE(near(at(frame, 150, 120).g, 255 - 64) && near(at(frame, 150, 120).b, 64)) << testing::PrintToString(at(frame, 150, 120));
    EXPECT_EQ(at(frame, 30, 50), kRed); // the picture's top left
    EXPECT_EQ(at(frame, 50, 50), kBlue);
    EXPECT_EQ(at(frame, 30, 30), kGreen);
    EXPECT_EQ(at(frame, 50, 30), kWhite);
}

// A picture scaled past the window's size (a background) keeps a copy of the window's part only,
// and shows the right texels there, also once it moves.
TEST_F(RenderTest, APictureScaledPastTheWindowKeepsOnlyTheWindowsPartAndShowsItWhereverItMoves)
{
    add_png("quarters.png", 2, 2, [](int x, int y) { return x == 0 ? (y == 0 ? kRed : kGreen) : (y == 0 ? kBlue : kWhite); });
    auto background = place(engine.scene(), "quarters.png", 100, 75);
    background->set_scale(150); // 300 by 300 pixels over the 200 by 150 window
    background->texture()->set_sampling(vx::Sampling::nearest);

    auto frame = render();
    EXPECT_EQ(at(frame, 50, 110), kRed);
    EXPECT_EQ(at(frame, 150, 110), kBlue);
    EXPECT_EQ(at(frame, 50, 40), kGreen);
    EXPECT_EQ(at(frame, 150, 40), kWhite);
    EXPECT_LE(app.renderer().scaled_pictures().pixels(), kWidth * kHeight);

    for (const float x : {110.0f, 80.0f}) {
        background->set_position(x, 75);
        frame = render();
        EXPECT_EQ(at(frame, x - 5, 110), kRed) << x;
        EXPECT_EQ(at(frame, x + 5, 110), kBlue) << x;
        EXPECT_EQ(at(frame, x + 5, 40), kWhite) << x;
    }
}

// A translucent one-colour area (a texel magnified) blends alike whatever its size and whether a
// clip cuts it: a few pixels are a fill, large ones copies of rows of the colour.
TEST_F(RenderTest, TranslucentAreasOfAnySizeBlendAlikeWithinTheirClip)
{
    add_solid_png("red.png", kWidth, kHeight, kRed); // a plain copy: the frame is no longer one colour
    add_solid_png("glass.png", 1, 1, {0, 0, 255, 128});
    struct Case {
        const char* what;
        float scale;
        bool clipped;
        bool covers_the_corner;
    };
    for (const Case& c : {Case{"ten pixels across", 10, false, false}, Case{"the whole window", 4000, false, true},
                          Case{"the clip's 150 by 120 of the window", 4000, true, false}}) {
        SCOPED_TRACE(c.what);
        engine.scene().remove_all_children();
        place(engine.scene(), "red.png", kWidth / 2.0f, kHeight / 2.0f);
        vx::Node* parent = &engine.scene();
        const vx::Vec2 clip_at{25, 15};
        if (c.clipped) {
            auto clip = vx::ClippingNode::create({0, 0, 150, 120});
            clip->set_position(clip_at);
            engine.scene().add_child(clip);
            parent = clip.get();
        }
        const vx::Vec2 origin = c.clipped ? clip_at : vx::Vec2{0, 0};
        place(*parent, "glass.png", 100 - origin.x, 75 - origin.y)->set_scale(c.scale);

        const auto frame = render();
        for (const vx::Vec2 point : {vx::Vec2{100, 75}, vx::Vec2{10, 5}}) {
            const bool covered = point.x == 100 || c.covers_the_corner;
            const Rgba pixel = at(frame, point.x, point.y);
            if (covered)
                EXPECT_TRUE(near(pixel.r, 127, 1) && pixel.g == 0 && near(pixel.b, 128, 1)) << testing::PrintToString(pixel);
            else
                EXPECT_EQ(pixel, kRed) << "outside the area or its clip";
        }
    }
}

} // namespace
} // namespace vxt
