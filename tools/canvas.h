#pragma once
// A small RGBA raster for the stand-in pictures. Shapes are signed-distance functions in pixel
// units (negative inside); a pixel takes the coverage 0.5 - distance, clamped, which gives
// one pixel of anti-aliasing on every edge at no extra cost.
#include "platform/engine/screen_capture.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tools {

// A straight (not premultiplied) colour with channels 0..1.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
};

Rgba rgb(int r, int g, int b, float a = 1.0f);
// The colour moved towards white (amount > 0) or black (amount < 0) by |amount| (0..1).
Rgba shade(Rgba c, float amount);
Rgba with_alpha(Rgba c, float a);
Rgba mix(Rgba a, Rgba b, float t);

// Pixel bounds of a shape, inclusive of its anti-aliased rim.
struct Bounds {
    float x0, y0, x1, y1;
};

class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    // Composites `paint(x, y)` over the pixels inside `shape` (source over destination).
    template <class Shape, class Paint>
    void fill_with(const Shape& shape, const Paint& paint);

    template <class Shape>
    void fill(const Shape& shape, Rgba colour)
    {
        fill_with(shape, [colour](float, float) { return colour; });
    }

    // A vertical gradient from `top` at the shape's upper bound to `bottom` at its lower one.
    template <class Shape>
    void fill_gradient(const Shape& shape, Rgba top, Rgba bottom)
    {
        const Bounds b = shape.bounds();
        const float span = std::max(1.0f, b.y1 - b.y0);
        fill_with(shape, [=](float, float y) { return mix(top, bottom, std::clamp((y - b.y0) / span, 0.0f, 1.0f)); });
    }

    // Pastes `other` with its top-left corner at (x, y), composited over this canvas.
    void draw_canvas(const Canvas& other, int x, int y);

    // Composites `colour` over pixel (x, y), which must lie inside, with the given coverage.
    void blend(int x, int y, Rgba colour, float coverage);

    Rgba pixel(int x, int y) const;
    vx::RgbaImage to_image() const;

private:
    int width_;
    int height_;
    std::vector<float> pixels_; // premultiplied RGBA, row by row from the top
};

template <class Shape, class Paint>
void Canvas::fill_with(const Shape& shape, const Paint& paint)
{
    const Bounds b = shape.bounds();
    const int x0 = std::max(0, static_cast<int>(std::floor(b.x0 - 1)));
    const int y0 = std::max(0, static_cast<int>(std::floor(b.y0 - 1)));
    const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(b.x1 + 1)));
    const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(b.y1 + 1)));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const float px = x + 0.5f;
            const float py = y + 0.5f;
            const float coverage = std::clamp(0.5f - shape.distance(px, py), 0.0f, 1.0f);
            if (coverage > 0.0f)
                blend(x, y, paint(px, py), coverage);
        }
    }
}

} // namespace tools
