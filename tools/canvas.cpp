/*
 * Does the pixel arithmetic for the tools' pictures. The colour helpers work on straight colours,
 * while Canvas stores premultiplied floats. Fills and pastes both end in blend(), which lays one
 * layer over what is there, so the order of calls decides what covers what. pixel() turns stored
 * values back into straight ones, and draw_canvas() and to_image() read through it.
 */
#include "tools/canvas.h"

namespace tools {

Rgba rgb(int r, int g, int b, float a)
{
    return {r / 255.0f, g / 255.0f, b / 255.0f, a};
}

Rgba shade(Rgba c, float amount)
{
    // Picks white or black as the end point: amount -0.25 gives target 0 and t 0.25, so a channel
    // of 0.8 becomes 0.6. Zero leaves the colour as it is.
    const float target = amount > 0 ? 1.0f : 0.0f;
    const float t = std::fabs(amount);
    return {c.r + (target - c.r) * t, c.g + (target - c.g) * t, c.b + (target - c.b) * t, c.a};
}

Rgba with_alpha(Rgba c, float a)
{
    c.a = a;
    return c;
}

Rgba mix(Rgba a, Rgba b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height * 4, 0.0f)
{
}

void Canvas::blend(int x, int y, Rgba colour, float coverage)
{
    float* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    const float a = std::clamp(colour.a, 0.0f, 1.0f) * coverage;
    p[0] = colour.r * a + p[0] * (1 - a);
    p[1] = colour.g * a + p[1] * (1 - a);
    p[2] = colour.b * a + p[2] * (1 - a);
    p[3] = a + p[3] * (1 - a);
}

void Canvas::draw_canvas(const Canvas& other, int x, int y)
{
    for (int sy = 0; sy < other.height_; ++sy) {
        for (int sx = 0; sx < other.width_; ++sx) {
            const int dx = x + sx;
            const int dy = y + sy;
            if (dx < 0 || dy < 0 || dx >= width_ || dy >= height_)
                continue;
            const Rgba c = other.pixel(sx, sy);
            // The source alpha goes in as coverage, with the colour's own alpha set to 1; passing
            // it in both places would apply it twice.
            if (c.a > 0)
                blend(dx, dy, {c.r, c.g, c.b, 1.0f}, c.a);
        }
    }
}

Rgba Canvas::pixel(int x, int y) const
{
    const float* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    // An empty pixel has no colour to recover, and its zero alpha must not become a divisor.
    if (p[3] <= 0.0f)
        return {0, 0, 0, 0};
    return {p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

vx::RgbaImage Canvas::to_image() const
{
    vx::RgbaImage image;
    image.width = width_;
    image.height = height_;
    image.pixels.resize(pixels_.size());
    const auto to_byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const Rgba c = pixel(x, y);
            std::uint8_t* out = &image.pixels[(static_cast<std::size_t>(y) * width_ + x) * 4];
            out[0] = to_byte(c.r);
            out[1] = to_byte(c.g);
            out[2] = to_byte(c.b);
            out[3] = to_byte(c.a);
        }
    }
    return image;
}

} // namespace tools
