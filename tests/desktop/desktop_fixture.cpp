/*
 * Turns one offscreen frame at a time into colours that a test can compare. SetUp opens the
 * renderer at the fixture's fixed window size, the PNG helpers put generated pictures on disk, and
 * render steps the engine before reading back the frame that at then samples.
 */
#include "desktop_fixture.h"

#include "platform/engine/file_utils.h"

#include <cmath>
#include <ostream>

namespace vxt {

void PrintTo(const Rgba& c, std::ostream* os)
{
    *os << "rgba(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}

void DesktopTest::SetUp()
{
    vx::DesktopOptions options;
    options.offscreen = true;
    options.width = kWidth;
    options.height = kHeight;
    ASSERT_TRUE(app.open(options)) << app.error();
}

void DesktopTest::add_png(const std::string& name, int width, int height, const std::function<Rgba(int, int)>& paint)
{
    vx::RgbaImage image{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Rgba c = paint(x, y);
            // Bytes are appended in r, g, b, a order, row by row from the top, which is the layout
            // that at indexes.
            image.pixels.insert(image.pixels.end(), {c.r, c.g, c.b, c.a});
        }
    ASSERT_TRUE(vx::write_file(engine.picture_folder() + "/" + name, vx::encode_png(image)));
}

void DesktopTest::add_solid_png(const std::string& name, int width, int height, Rgba color)
{
    add_png(name, width, height, [color](int, int) { return color; });
}

vx::RgbaImage DesktopTest::render()
{
    engine.step();
    vx::RgbaImage frame;
    EXPECT_TRUE(app.renderer().read_frame(frame));
    return frame;
}

Rgba DesktopTest::at(const vx::RgbaImage& frame, float x, float y)
{
    const int column = static_cast<int>(std::floor(x));
    // Frame rows count from the top while world y runs upwards: in a frame 150 high, y 0.5 reads
    // row 149 and y 149.5 reads row 0.
    const int row = frame.height - 1 - static_cast<int>(std::floor(y));
    // A point outside the frame gives alpha 0, so it never compares equal to an opaque colour such
    // as kBlack.
    if (column < 0 || row < 0 || column >= frame.width || row >= frame.height)
        return {0, 0, 0, 0};
    const std::size_t i = (static_cast<std::size_t>(row) * static_cast<std::size_t>(frame.width) + static_cast<std::size_t>(column)) * 4;
    return {frame.pixels[i], frame.pixels[i + 1], frame.pixels[i + 2], frame.pixels[i + 3]};
}

} // namespace vxt
