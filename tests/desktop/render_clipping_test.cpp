// Quads far larger than the window, or hanging over its edges or a clip, draw only their visible part.
#include "desktop_fixture.h"

#include "platform/engine/clipping_node.h"
#include "platform/engine/sprite.h"

#include <vector>

namespace vxt {
namespace {

using RenderClippingTest = DesktopTest;

// Offsets are in window pixels with y upwards, so a positive dy lies above the centre. They don't
// turn or scale with the sprite.
struct Probe {
    float dx, dy; // from the sprite's centre
    Rgba expected;
};

// The scale is window pixels per texel: 40 makes the 2 by 2 picture 80 pixels wide. A negative
// scale mirrors that axis and 0 flattens it. Rotation is in degrees, clockwise, so at 90 the red
// top left quadrant lands top right.
struct ClippedCase {
    const char* name;
    float x, y;
    float scale_x, scale_y;
    float rotation;
    std::vector<Probe> probes;
};

const std::vector<Probe> kUpright = {{-5, 5, kRed}, {5, 5, kGreen}, {-5, -5, kBlue}, {5, -5, kWhite}};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ClippedCase. Without it a failing case is printed as raw bytes.
void PrintTo(const ClippedCase& c, std::ostream* os) { *os << c.name; }

class RenderClippingTable : public DesktopTest, public ::testing::WithParamInterface<ClippedCase> {};

TEST_P(RenderClippingTable, ShowsTheRightPartOfThePicture)
{
    const ClippedCase& c = GetParam();
    // Four quadrants: red top left, green top right, blue bottom left, white bottom right.
    add_png("quadrants.png", 2, 2, [](int x, int y) { return y == 0 ? (x == 0 ? kRed : kGreen) : (x == 0 ? kBlue : kWhite); });
    auto sprite = vx::Sprite::create("quadrants.png");
    ASSERT_NE(sprite, nullptr);
    // Blended sampling would mix the four colours around the centre: at scale 100000 a probe 5
    // pixels away is only 1/20000 of a texel from it.
    sprite->texture()->set_sampling(vx::Sampling::nearest);
    sprite->set_position(c.x, c.y);
    sprite->set_scale(c.scale_x, c.scale_y);
    sprite->set_rotation(c.rotation);
    engine.scene().add_child(sprite);

    const auto frame = render();
    for (const Probe& p : c.probes)
        EXPECT_EQ(at(frame, c.x + p.dx, c.y + p.dy), p.expected) << c.name << " at " << p.dx << ", " << p.dy;
}

// Test names may hold only letters, digits and underscores, so the index stands in for the case's
// name. A case inserted in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Quads, RenderClippingTable,
    ::testing::Values(
        ClippedCase{"cut by the left edge", 8, 75, 40, 40, 0, kUpright},
        ClippedCase{"cut by the top edge", 100, 145, 40, 40, 0, {{-5, 2, kRed}, {5, 2, kGreen}, {-5, -5, kBlue}, {5, -5, kWhite}}},
        ClippedCase{"mirrored and cut", 8, 75, -40, 40, 0, {{-5, 5, kGreen}, {5, 5, kRed}, {-5, -5, kWhite}, {5, -5, kBlue}}},
        ClippedCase{"upside down and cut", 195, 75, 40, -40, 0, {{-3, 5, kBlue}, {3, 5, kWhite}, {-3, -5, kRed}, {3, -5, kGreen}}},
        ClippedCase{"thousands of windows across", 100, 75, 100000, 100000, 0, kUpright},
        ClippedCase{"thousands across, off centre", 30, 140, 50000, 50000, 0, kUpright},
        ClippedCase{"thousands across, turned a quarter", 100, 75, 100000, 100000, 90,
                    {{-5, 5, kBlue}, {5, 5, kRed}, {-5, -5, kWhite}, {5, -5, kGreen}}},
        ClippedCase{"thousands across, turned an eighth", 100, 75, 100000, 100000, 45,
                    {{0, 7, kRed}, {7, 0, kGreen}, {0, -7, kWhite}, {-7, 0, kBlue}}},
        ClippedCase{"turned and cut by the corner", 2, 2, 40, 40, 90, {{5, 5, kRed}, {5, -1.5f, kGreen}, {-1.5f, 5, kBlue}}},
        ClippedCase{"flattened to a line, turned", 100, 75, 0, 100000, 30, {{-5, 5, kBlack}, {5, -5, kBlack}}}),
    [](const ::testing::TestParamInfo<ClippedCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(RenderClippingTest, AHugeQuadInAClipFillsOnlyTheClip)
{
    add_solid_png("white.png", 4, 4, kWhite);
    auto clip = vx::ClippingNode::create({0, 0, 40, 30});
    clip->set_position(50, 60);
    engine.scene().add_child(clip);
    // Both sprites stay in the clip and are drawn in the same frame, the turned one over the
    // upright one, so a spill from either shows up below.
    for (float rotation : {0.0f, 30.0f}) {
        auto sprite = vx::Sprite::create("white.png");
        ASSERT_NE(sprite, nullptr);
        sprite->set_scale(4000 * 24);
        sprite->set_rotation(rotation);
        clip->add_child(sprite);
    }

    const auto frame = render();
    // The clip covers x 50 to 90 and y 60 to 90. These two points lie just inside opposite
    // corners, and the four black ones just beyond each side.
    EXPECT_EQ(at(frame, 51, 61), kWhite);
    EXPECT_EQ(at(frame, 89, 89), kWhite);
    EXPECT_EQ(at(frame, 49, 70), kBlack);
    EXPECT_EQ(at(frame, 91, 70), kBlack);
    EXPECT_EQ(at(frame, 70, 59), kBlack);
    EXPECT_EQ(at(frame, 70, 91), kBlack);
}

} // namespace
} // namespace vxt
