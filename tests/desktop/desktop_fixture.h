#pragma once
// An engine with the desktop backend open offscreen on a small window, and pictures written as
// real PNG files into the engine driver's picture folder.
#include "platform/desktop/desktop_app.h"
#include "platform/engine/screen_capture.h"
#include "support/engine_driver.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

namespace vxt {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Rgba&) const = default;
};

inline constexpr Rgba kBlack{0, 0, 0, 255};
inline constexpr Rgba kWhite{255, 255, 255, 255};
inline constexpr Rgba kRed{255, 0, 0, 255};
inline constexpr Rgba kGreen{0, 255, 0, 255};
inline constexpr Rgba kBlue{0, 0, 255, 255};

void PrintTo(const Rgba& c, std::ostream* os);

class DesktopTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 150;

    void SetUp() override;

    // Writes `name` as a PNG of `width` x `height` whose pixel (x, y from the top) is paint(x, y).
    void add_png(const std::string& name, int width, int height, const std::function<Rgba(int, int)>& paint);
    void add_solid_png(const std::string& name, int width, int height, Rgba color);

    // Steps one frame and reads it back.
    vx::RgbaImage render();
    // The frame's pixel under the world point (x, y), y upwards from the bottom.
    static Rgba at(const vx::RgbaImage& frame, float x, float y);

    EngineDriver engine{{kWidth, kHeight}};
    vx::DesktopApp app;
};

} // namespace vxt
