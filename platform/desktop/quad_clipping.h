#pragma once
// Cuts quads down to a pixel rectangle (the window or the current clip) before SDL draws them.
// SDL's software renderer makes a scratch picture the size of a scaled copy's whole target and
// walks a triangle's whole box, so an unclipped quad many windows across costs far more than the
// window's pixels or fails to allocate at all.
#include <SDL.h>

#include <array>
#include <functional>
#include <optional>

namespace vx {

struct QuadVertex {
    SDL_FPoint position; // in output pixels, y down
    SDL_FPoint uv;       // texture coordinates, 0..1
};

// A convex polygon of at most eight corners: a quad cut by the four sides of a rectangle.
struct ClippedPolygon {
    std::array<QuadVertex, 8> vertices{};
    int count = 0;
};

// The part of the convex polygon `corners` inside `bounds`, texture coordinates carried along.
ClippedPolygon clip_polygon(const std::array<QuadVertex, 4>& corners, const SDL_FRect& bounds);

// True when every corner lies inside the bounds.
bool is_inside(const std::array<QuadVertex, 4>& corners, const SDL_FRect& bounds);

// SDL's software renderer rounds texture coordinates to whole texels, so a cut quad whose texels are
// large on screen is drawn texel by texel: calls draw() with each visible texel's piece cut to the
// bounds, every corner carrying the texel's centre. Draws nothing and returns false when texels are
// under `min_texel_pixels` across or more than `max_texels` would show.
bool for_each_visible_texel(const std::array<QuadVertex, 4>& corners, SDL_Point texture_size, const SDL_FRect& bounds,
                            float min_texel_pixels, int max_texels, const std::function<void(const ClippedPolygon&)>& draw);

// A copy of the texel rectangle `source` onto the pixel rectangle `target`, mirrored as the flags say.
struct PlainCopy {
    SDL_Rect source;
    SDL_FRect target;
    bool flip_x = false;
    bool flip_y = false;
};

// How far past its bounds a cut copy may reach: it keeps whole texels, so up to one texel's
// magnified size on each side.
inline constexpr float kMaxCopyOverhang = 64;

// The copy cut to `bounds`, on whole texels; a copy with no pixel inside gets an empty target.
// Nothing when whole texels would reach more than kMaxCopyOverhang pixels past the bounds (a
// picture magnified that far is drawn as a clipped polygon instead).
std::optional<PlainCopy> clip_copy(const PlainCopy& copy, const SDL_FRect& bounds);

} // namespace vx
