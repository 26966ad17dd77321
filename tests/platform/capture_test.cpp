#include "platform/engine/file_utils.h"
#include "platform/engine/main_thread.h"
#include "platform/engine/screen_capture.h"
#include "support/engine_driver.h"
#include "support/test_folder.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <optional>

namespace {

std::vector<std::uint8_t> solid_pixels(int count, const std::array<std::uint8_t, 4>& colour)
{
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(count) * 4);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = colour[i % 4];
    return pixels;
}

// A renderer whose frame is one colour, chosen by the test.
class SolidFrameSource : public vx::FrameSource {
public:
    bool read_frame(vx::RgbaImage& out) override
    {
        if (!has_frame)
            return false;
        out.width = 3;
        out.height = 2;
        out.pixels = solid_pixels(out.width * out.height, colour);
        return true;
    }

    bool has_frame = true;
    std::array<std::uint8_t, 4> colour = {0, 0, 0, 255};
};

struct Completion {
    bool ok;
    std::string path;
};

std::uint32_t be32(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return std::uint32_t(b[at]) << 24 | std::uint32_t(b[at + 1]) << 16 | std::uint32_t(b[at + 2]) << 8 | b[at + 3];
}

// The data of a zlib stream made of stored deflate blocks; nullopt when it is not one.
std::optional<std::vector<std::uint8_t>> inflate_stored(const std::vector<std::uint8_t>& z)
{
    if (z.size() < 6 || z[0] != 0x78 || (z[0] * 256 + z[1]) % 31 != 0)
        return std::nullopt;
    std::vector<std::uint8_t> out;
    std::size_t at = 2;
    for (bool last = false; !last;) {
        if (at + 5 > z.size() || (z[at] & 0xFE) != 0)
            return std::nullopt;
        last = z[at] & 1;
        const unsigned length = z[at + 1] | z[at + 2] << 8;
        const unsigned check = z[at + 3] | z[at + 4] << 8;
        if ((length ^ check) != 0xFFFF || at + 5 + length > z.size())
            return std::nullopt;
        out.insert(out.end(), z.begin() + long(at + 5), z.begin() + long(at + 5 + length));
        at += 5 + length;
    }
    return at + 4 == z.size() ? std::optional(out) : std::nullopt;
}

class CaptureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = vxt::fresh_test_folder();
        ASSERT_FALSE(m_folder.empty());
        vx::clear_main_thread_posts();
        vx::clear_pending_captures();
    }
    void TearDown() override { vx::set_frame_source(nullptr); }

    vx::CaptureDone recorder()
    {
        return [this](bool ok, const std::string& path) { m_done.push_back({ok, path}); };
    }

    std::string m_folder;
    std::vector<Completion> m_done;
};

} // namespace

TEST(PngEncoder, OnePixelGivesTheKnownFile)
{
    const vx::RgbaImage red{1, 1, {255, 0, 0, 255}};
    const std::vector<std::uint8_t> expected = {
        0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00,
        0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1F, 0x15, 0xC4, 0x89, 0x00,
        0x00, 0x00, 0x10, 0x49, 0x44, 0x41, 0x54, 0x78, 0x01, 0x01, 0x05, 0x00, 0xFA, 0xFF, 0x00, 0xFF, 0x00,
        0x00, 0xFF, 0x05, 0x00, 0x01, 0xFF, 0xFA, 0x5C, 0x88, 0xD1, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E,
        0x44, 0xAE, 0x42, 0x60, 0x82};
    EXPECT_EQ(vx::encode_png(red), expected);
}

TEST(PngEncoder, ALargeImageSpansSeveralBlocksAndKeepsEveryRow)
{
    vx::RgbaImage image{130, 140, {}};
    for (int i = 0; i < image.width * image.height * 4; ++i)
        image.pixels.push_back(static_cast<std::uint8_t>(i * 7));
    const std::vector<std::uint8_t> png = vx::encode_png(image);
    ASSERT_GT(png.size(), 33u);
    EXPECT_EQ(be32(png, 16), 130u);
    EXPECT_EQ(be32(png, 20), 140u);
    const std::uint32_t idat_length = be32(png, 33);
    const std::vector<std::uint8_t> idat(png.begin() + 41, png.begin() + 41 + idat_length);
    const auto raw = inflate_stored(idat);
    ASSERT_TRUE(raw);
    ASSERT_EQ(raw->size(), 140u * (1 + 130 * 4)); // 72,940 bytes: two blocks
    for (int y = 0; y < image.height; ++y) {
        const auto row = raw->begin() + y * (1 + 130 * 4);
        EXPECT_EQ(row[0], 0);
        EXPECT_TRUE(std::equal(row + 1, row + 1 + 130 * 4, image.pixels.begin() + y * 130 * 4)) << y;
    }
}

TEST(PngEncoder, AnImageWhoseSizeDisagreesWithItsPixelsGivesNothing)
{
    EXPECT_TRUE(vx::encode_png({0, 1, {}}).empty());
    EXPECT_TRUE(vx::encode_png({2, 2, std::vector<std::uint8_t>(15)}).empty());
    EXPECT_TRUE(vx::encode_png({-1, -4, std::vector<std::uint8_t>(16)}).empty());
}

TEST_F(CaptureTest, WithoutAFrameSourceTheCaptureFailsAtTheNextFrameBoundary)
{
    vx::capture_screen("screen.png", recorder());
    EXPECT_TRUE(m_done.empty());
    vx::screen_capture_frame_rendered();
    vx::run_main_thread_posts();
    ASSERT_EQ(m_done.size(), 1u);
    EXPECT_FALSE(m_done[0].ok);
    EXPECT_FALSE(vx::file_exists(vx::writable_path() + "screen.png"));
}

TEST_F(CaptureTest, TheCaptureTakesTheFrameRenderedAfterTheRequest)
{
    SolidFrameSource source;
    vx::set_frame_source(&source);
    source.colour = {9, 9, 9, 255}; // what was on screen when the capture was asked for
    const std::string path = m_folder + "screen.png";
    vx::capture_screen(path, recorder());
    source.colour = {10, 20, 30, 255}; // the busy indicator is hidden before the next frame
    vx::run_main_thread_posts();
    EXPECT_FALSE(vx::file_exists(path));
    vx::screen_capture_frame_rendered();
    EXPECT_TRUE(m_done.empty()) << "the completion waits for the main thread";
    vx::run_main_thread_posts();

    ASSERT_EQ(m_done.size(), 1u);
    EXPECT_TRUE(m_done[0].ok);
    EXPECT_EQ(m_done[0].path, path);
    std::vector<std::uint8_t> file;
    ASSERT_TRUE(vx::read_file(path, file));
    EXPECT_EQ(file, vx::encode_png({3, 2, solid_pixels(6, {10, 20, 30, 255})}));
}

TEST_F(CaptureTest, ARelativeNameIsTakenInTheWritableFolder)
{
    SolidFrameSource source;
    vx::set_frame_source(&source);
    const std::string name = std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".png";
    vx::capture_screen(name, recorder());
    vx::screen_capture_frame_rendered();
    vx::run_main_thread_posts();
    ASSERT_EQ(m_done.size(), 1u);
    EXPECT_TRUE(m_done[0].ok);
    EXPECT_EQ(m_done[0].path, vx::writable_path() + name);
    EXPECT_TRUE(vx::file_exists(m_done[0].path));
    vx::remove_file(m_done[0].path);
}

TEST_F(CaptureTest, AFrameThatCannotBeReadOrWrittenFailsHonestly)
{
    SolidFrameSource source;
    vx::set_frame_source(&source);
    source.has_frame = false;
    vx::capture_screen(m_folder + "a.png", recorder());
    vx::screen_capture_frame_rendered();
    source.has_frame = true;
    vx::capture_screen(m_folder + "missing/b.png", recorder());
    vx::screen_capture_frame_rendered();
    vx::run_main_thread_posts();

    ASSERT_EQ(m_done.size(), 2u);
    EXPECT_FALSE(m_done[0].ok);
    EXPECT_FALSE(m_done[1].ok);
    EXPECT_FALSE(vx::file_exists(m_folder + "a.png"));
}

TEST_F(CaptureTest, TheDirectorsFramesCompleteACapture)
{
    vxt::EngineDriver driver;
    vx::capture_screen("screen.png", recorder());
    driver.step(2);
    ASSERT_EQ(m_done.size(), 1u);
    EXPECT_FALSE(m_done[0].ok); // headless without a frame source
}
