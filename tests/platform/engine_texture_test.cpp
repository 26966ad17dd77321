/*
 * Checks how pictures get from PNG files into the texture cache and on to sprites. The cache looks
 * a name up through its search paths, reads the pixel size from the file header and shares one
 * texture per name until it is removed. A failed lookup gives null without printing, and sprites
 * built on it are null too. The tests change search paths, resource root and an environment
 * variable, so the order of those steps matters.
 */
#include "platform/engine/nine_slice_sprite.h"
#include "platform/engine/png_header.h"
#include "platform/engine/sprite.h"
#include "platform/engine/texture_cache.h"
#include "support/engine_driver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

struct TextureTest : ::testing::Test {
    vxt::EngineDriver engine;
    vx::TextureCache& cache = vx::texture_cache();
};

TEST_F(TextureTest, AMissingPictureGivesNullQuietly)
{
    // Both streams are captured before the first lookup, so a message from any of the four would
    // fail the test.
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    EXPECT_EQ(cache.get("png/missing.png"), nullptr);
    EXPECT_EQ(vx::Sprite::create("png/missing.png"), nullptr);
    EXPECT_EQ(vx::NineSliceSprite::create("png/missing.png"), nullptr);
    EXPECT_EQ(cache.get(""), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(TextureTest, PicturesAreSharedByNameAndKnowTheirPixelSize)
{
    engine.add_picture("png/tile/cb1.png", 112, 97);
    auto first = cache.get("png/tile/cb1.png");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->width(), 112);
    EXPECT_EQ(first->height(), 97);
    EXPECT_EQ(first->sampling(), vx::Sampling::linear);
    first->set_sampling(vx::Sampling::nearest);
    auto sprite = vx::Sprite::create("png/tile/cb1.png");
    ASSERT_NE(sprite, nullptr);
    // Same object, not an equal copy, which is why the sampling set through the first handle shows
    // here as well.
    EXPECT_EQ(sprite->texture(), first);
    EXPECT_EQ(sprite->texture()->sampling(), vx::Sampling::nearest);

    // Removed from the cache: the sprite keeps its picture, the next load reads the file again.
    cache.remove("png/tile/cb1.png");
    EXPECT_EQ(sprite->texture()->width(), 112);
    auto reloaded = cache.get("png/tile/cb1.png");
    ASSERT_NE(reloaded, nullptr);
    // The old texture is still in use by the sprite, so the new one cannot reuse its address and
    // different pointers prove a fresh load.
    EXPECT_NE(reloaded, first);
}

TEST_F(TextureTest, OnlyAWellFormedPngHeaderGivesASize)
{
    const std::string good = vxt::png_header_bytes(3, 5);
    auto size_of = [](const std::string& bytes) {
        return vx::png_pixel_size(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    };
    // Works on a copy, so each case below differs from a good header in one byte only.
    auto changed = [&](std::size_t at, char value) {
        std::string bytes = good;
        bytes[at] = value;
        return bytes;
    };
    ASSERT_TRUE(size_of(good));
    EXPECT_EQ(size_of(good)->width, 3);
    EXPECT_EQ(size_of(good)->height, 5);
    // Signature, chunk length, chunk type, width and height take 8 + 4 + 4 + 4 + 4 = 24 bytes; 23
    // cut the height short.
    EXPECT_FALSE(size_of(good.substr(0, 23))) << "truncated";
    EXPECT_FALSE(size_of(changed(1, 'Q'))) << "signature";
    // Byte 11 is the lowest byte of the big-endian length, which is 13 for IHDR.
    EXPECT_FALSE(size_of(changed(11, 14))) << "chunk length";
    EXPECT_FALSE(size_of(changed(12, 'X'))) << "first chunk not IHDR";
    EXPECT_FALSE(size_of(vxt::png_header_bytes(0, 5))) << "zero width";
    EXPECT_FALSE(size_of(vxt::png_header_bytes(5, 0))) << "zero height";
    // Byte 16 is the highest byte of the width, so 3 becomes 0x80000003.
    EXPECT_FALSE(size_of(changed(16, '\x80'))) << "width beyond 2^31 - 1";
    EXPECT_FALSE(vx::png_pixel_size(nullptr, 0));

    // The text is longer than 24 bytes, so it is refused for its content and not for its length.
    // The temporary stream closes at the end of the statement, before the cache reads the file.
    std::ofstream(engine.picture_folder() + "/not_a_picture.png") << "GIF89a and more bytes than a header";
    EXPECT_EQ(cache.get("not_a_picture.png"), nullptr);
}

TEST_F(TextureTest, SearchPathsResolveUnderTheResourceRootAndRes)
{
    namespace fs = std::filesystem;
    const fs::path root = fs::path(engine.picture_folder()) / "root";
    fs::create_directories(root / "res" / "png");
    std::ofstream(root / "res" / "png" / "coin.png", std::ios::binary) << vxt::png_header_bytes(128, 128);
    cache.clear_search_paths();
    cache.add_search_path("res");
    // A value inherited from the caller's environment could otherwise find the picture and spoil
    // the expected miss.
    unsetenv("VELONIX_RES_DIR");
    EXPECT_EQ(cache.get("png/coin.png"), nullptr);

    cache.set_resource_root(root.string());
    EXPECT_EQ(cache.find_file("png/coin.png"), (root / "res" / "png" / "coin.png").string());
    // The same name missed a moment ago, so a miss must not be remembered.
    ASSERT_NE(cache.get("png/coin.png"), nullptr);

    // Without emptying the cache the next lookup could be answered from memory and would prove
    // nothing about the variable.
    cache.clear();
    cache.set_resource_root({});
    // The variable names the res folder itself, while the resource root above names its parent.
    setenv("VELONIX_RES_DIR", (root / "res").c_str(), 1);
    EXPECT_NE(cache.get("png/coin.png"), nullptr);
    unsetenv("VELONIX_RES_DIR");
}

TEST_F(TextureTest, AMissingReplacementLeavesTheSpriteAsItWas)
{
    engine.add_picture("a.png", 8, 6);
    auto sprite = vx::Sprite::create("a.png");
    ASSERT_NE(sprite, nullptr);
    // The lookup has to succeed before anything is replaced, so name and size both stay at the old
    // picture.
    EXPECT_FALSE(sprite->set_texture("b.png"));
    EXPECT_EQ(sprite->picture(), "a.png");
    EXPECT_EQ(sprite->content_size().width, 8);
}

} // namespace
