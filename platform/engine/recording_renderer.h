#pragma once
// A renderer that draws nothing and remembers what it was asked to draw, frame by frame:
// for tests of draw order, opacity and placement without a screen. A clip shows as the
// records "<clip>" (its region as the source) and "</clip>"; a rectangle of one colour as "<color>".
#include "platform/engine/renderer.h"

#include <string>
#include <vector>

namespace vx {

struct DrawRecord {
    std::string what;  // the picture's name, or the label's text
    Rect source;       // texture pixels; empty for text
    Vec2 world_centre; // centre of the drawn rectangle in world space
    std::uint8_t opacity = 255;
    Color3 tint;       // the tint of a picture, the colour of a text
};

class RecordingRenderer : public Renderer {
public:
    void begin_frame(Size window) override;
    void draw_texture(const TextureQuad& quad) override;
    void draw_text(const TextQuad& quad) override;
    // Recorded as "<color>" with the rectangle as its source.
    void draw_color(const ColorQuad& quad) override;
    void push_clip(const Rect& region, const Affine& world) override;
    void pop_clip() override;

    // What the latest frame drew, in order.
    const std::vector<DrawRecord>& records() const { return records_; }
    std::vector<std::string> drawn_names() const;
    int frames() const { return frames_; }

private:
    std::vector<DrawRecord> records_;
    int frames_ = 0;
};

} // namespace vx
