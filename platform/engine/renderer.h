#pragma once
// What the frame hands to a drawing backend. Headless, no renderer is installed and nothing is
// drawn; the desktop backend and the recording renderer of tests implement this interface.
#include "platform/engine/color.h"
#include "platform/engine/geometry.h"

#include <cstdint>
#include <string>

namespace vx {

class Texture;

// One textured rectangle: `source` in texture pixels (origin at the picture's top left) drawn
// onto `dest` in node space, then through `world` (which may mirror or rotate it).
struct TextureQuad {
    const Texture* texture = nullptr;
    Rect source;
    Rect dest;
    Affine world;
    std::uint8_t opacity = 255;
    Color3 tint;
};

// Where the lines of a text sit across its box. Natural puts each line on the side its script
// reads from (left for Latin, right for Hebrew and Arabic).
enum class LineAlignment { natural, left, center, right };

// One label's text laid out in the box (0, 0)-(box) of node space; "\n" separates its lines.
struct TextQuad {
    const std::string* text = nullptr;
    const std::string* font_name = nullptr;
    float font_size = 0;
    Size box;
    Affine world;
    std::uint8_t opacity = 255;
    Color3 color;
    LineAlignment alignment = LineAlignment::natural;
};

// A rectangle of one colour: `rect` in node space, placed by `world`.
struct ColorQuad {
    Rect rect;
    Affine world;
    std::uint8_t opacity = 255;
    Color3 color;
};

class Renderer {
public:
    virtual ~Renderer() = default;
    // A renderer whose picture stays on screen until it draws again is given a frame to draw
    // only after the scene changed (or when it asks again); others draw every frame.
    virtual bool keeps_picture() const { return false; }
    virtual void begin_frame(Size /*window*/) {}
    virtual void draw_texture(const TextureQuad& quad) = 0;
    virtual void draw_text(const TextQuad& quad) = 0;
    virtual void draw_color(const ColorQuad& /*quad*/) {}
    // Until the matching pop, draw only inside `region` (node space, placed by `world`);
    // clips nest.
    virtual void push_clip(const Rect& /*region*/, const Affine& /*world*/) {}
    virtual void pop_clip() {}
    virtual void end_frame() {}
};

} // namespace vx
