// Pictures of the desktop backend: decoded from the bytes of their file when first drawn, their
// decoded pixels let go of once the textures drawn hold them and decoded again when a new size
// asks for them; a file whose pixels do not decode draws nothing.
#include "desktop_fixture.h"

#include "platform/desktop/picture_loader.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/sprite.h"

namespace vxt {
namespace {

using PicturePixelsTest = DesktopTest;

Rgba quarter(int x, int y) { return x == 0 ? (y == 0 ? kRed : kGreen) : (y == 0 ? kBlue : kWhite); }

TEST_F(PicturePixelsTest, PixelsAreDecodedWhenDrawnLetGoOfOnceHeldAndDecodedAgainForANewSize)
{
    add_png("quarters.png", 2, 2, quarter);
    auto sprite = vx::Sprite::create("quarters.png");
    ASSERT_TRUE(sprite);
    sprite->texture()->set_sampling(vx::Sampling::nearest);
    const std::shared_ptr<vx::SdlPicture> picture = vx::picture_of(*sprite->texture());
    ASSERT_TRUE(picture);
    EXPECT_FALSE(picture->is_decoded()) << "loaded, not yet drawn";

    sprite->set_position(100, 75);
    sprite->set_scale(20); // 40 by 40 pixels, 20 a texel
    engine.scene().add_child(sprite);
    auto expect_quarters = [&](const vx::RgbaImage& frame, float half) {
        EXPECT_EQ(at(frame, 100 - half, 75 + half), kRed);
        EXPECT_EQ(at(frame, 100 + half, 75 + half), kBlue);
        EXPECT_EQ(at(frame, 100 - half, 75 - half), kGreen);
        EXPECT_EQ(at(frame, 100 + half, 75 - half), kWhite);
    };
    expect_quarters(render(), 10);
    EXPECT_TRUE(picture->is_decoded()) << "asked for in the frame just drawn";

    sprite->set_position(101, 75); // the same size: drawn from the copy already made
    render();
    sprite->set_position(100, 75);
    expect_quarters(render(), 10);
    EXPECT_FALSE(picture->is_decoded()) << "not asked for in the last frame";

    sprite->set_scale(30);
    expect_quarters(render(), 15);
}

TEST_F(PicturePixelsTest, AFileWhosePixelsDoNotDecodeDrawsNothing)
{
    vx::RgbaImage white{40, 40, std::vector<std::uint8_t>(40 * 40 * 4, 255)};
    std::vector<std::uint8_t> png = vx::encode_png(white);
    png.resize(png.size() / 2); // the header stays, the pixels are cut short
    ASSERT_TRUE(vx::write_file(engine.picture_folder() + "/cut.png", png));
    auto sprite = vx::Sprite::create("cut.png");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->texture()->width(), 40) << "sized from the header";
    sprite->set_position(100, 75);
    engine.scene().add_child(sprite);

    EXPECT_EQ(at(render(), 100, 75), kBlack);
    sprite->set_scale(2);
    EXPECT_EQ(at(render(), 100, 75), kBlack);
}

} // namespace
} // namespace vxt
