/*
 * Tests the PNG encoder by decoding what it produces, and the screen capture that uses it. A
 * capture goes through three steps the tests drive by hand: capture_screen registers the request,
 * screen_capture_frame_rendered takes the frame from the current source, and run_main_thread_posts
 * delivers the result to the callback. Checks placed between the steps show that nothing happens
 * too early. The last test leaves the stepping to the engine driver.
 */
#include "platform/engine/file_utils.h"
#include "platform/engine/main_thread.h"
#include "platform/engine/screen_capture.h"
#include "support/engine_driver.h"
#include "support/png_decode.h"
#include "support/test_folder.h"

#include <gtest/gtest.h>
#include <png.h>

#include <array>
#include <filesystem>
#include <optional>

namespace {

// count is in pixels, four bytes each; byte i takes channel i % 4, so 6 pixels give 24 bytes of
// repeated RGBA.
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
    // The colour is read at the moment of the call, which lets a test change it between request
    // and frame. Width and height differ so that swapping them would change the encoded file.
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

// One call of a capture's callback; keeping them in a list lets the tests see a missing or
// repeated call.
struct Completion {
    bool ok;
    std::string path;
};

class CaptureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = vxt::fresh_test_folder();
        ASSERT_FALSE(m_folder.empty());
        // Posts and captures left by an earlier test may hold callbacks into a fixture that no
        // longer exists, so they are dropped before this test pumps anything.
        vx::clear_main_thread_posts();
        vx::clear_pending_captures();
    }
    // The frame source is a local of the test body and is already gone here, so the pointer must
    // be cleared before another frame is rendered.
    void TearDown() override { vx::set_frame_source(nullptr); }

    vx::CaptureDone recorder()
    {
        // The callback keeps a pointer to this fixture and may only run while the fixture lives.
        return [this](bool ok, const std::string& path) { m_done.push_back({ok, path}); };
    }

    std::string m_folder;
    std::vector<Completion> m_done;
};

} // namespace

TEST(PngEncoder, PixelsComeBackExactly)
{
    vx::RgbaImage image{130, 140, {}};
    // The bytes repeat every 256, but a row has 520, so each row starts 8 bytes further into the
    // pattern and neighbouring rows differ. Alpha varies too, so an encoder that dropped or
    // premultiplied it would fail.
    for (int i = 0; i < image.width * image.height * 4; ++i)
        image.pixels.push_back(static_cast<std::uint8_t>(i * 7));
    const auto decoded = vxt::decode_png(vx::encode_png(image));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 130);
    EXPECT_EQ(decoded->height, 140);
    EXPECT_EQ(decoded->pixels, image.pixels);
}

TEST(PngEncoder, AFlatFrameIsCompressed)
{
    const vx::RgbaImage frame{1280, 720, solid_pixels(1280 * 720, {20, 40, 60, 255})};
    const std::vector<std::uint8_t> png = vx::encode_png(frame);
    // The raw frame is 1280 * 720 * 4 = 3686400 bytes, so the PNG must stay below 36864.
    EXPECT_LT(png.size(), frame.pixels.size() / 100);
    const auto decoded = vxt::decode_png(png);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->pixels, frame.pixels);
}

TEST(PngEncoder, AnImageWhoseSizeDisagreesWithItsPixelsGivesNothing)
{
    // Zero width agrees with the empty pixel list, so the size itself must be refused.
    EXPECT_TRUE(vx::encode_png({0, 1, {}}).empty());
    // A 2 by 2 image needs 16 bytes; this one is a byte short.
    EXPECT_TRUE(vx::encode_png({2, 2, std::vector<std::uint8_t>(15)}).empty());
    // -1 * -4 * 4 is 16, which matches the pixel count, so comparing the product alone would let
    // negative sizes through.
    EXPECT_TRUE(vx::encode_png({-1, -4, std::vector<std::uint8_t>(16)}).empty());
}

TEST_F(CaptureTest, WithoutAFrameSourceTheCaptureFailsAtTheNextFrameBoundary)
{
    vx::capture_screen("screen.png", recorder());
    // Even a capture that cannot succeed reports through the callback later, not from inside
    // capture_screen.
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
    // Running the posts without a rendered frame must not take the capture.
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
    // An exact comparison with the second colour: a frame taken at the request would hold 9, 9, 9.
    EXPECT_EQ(file, vx::encode_png({3, 2, solid_pixels(6, {10, 20, 30, 255})}));
}

TEST_F(CaptureTest, ARelativeNameIsTakenInTheWritableFolder)
{
    SolidFrameSource source;
    vx::set_frame_source(&source);
    // The test's own name keeps the file apart from those of other tests in the writable folder.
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
    // The source works again, so the second failure can only come from writing into a folder that
    // does not exist.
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
    // The test calls neither the frame boundary nor the posts itself; the driver's steps must do
    // both for the callback to arrive.
    driver.step(2);
    ASSERT_EQ(m_done.size(), 1u);
    EXPECT_FALSE(m_done[0].ok); // headless without a frame source
}
