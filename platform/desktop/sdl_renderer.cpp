#include "platform/desktop/sdl_renderer.h"

#include "platform/engine/director.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace vx {
namespace {

std::string label_key(const TextQuad& quad)
{
    const Color3 c = quad.color;
    std::string key = *quad.font_name;
    key += '\0';
    key += std::to_string(font_pixel_size(quad.font_size));
    key += '\0';
    key += {static_cast<char>(c.r), static_cast<char>(c.g), static_cast<char>(c.b),
            static_cast<char>(quad.alignment), '\0'};
    key += *quad.text;
    return key;
}

SDL_Rect intersection(const SDL_Rect& a, const SDL_Rect& b)
{
    const int left = std::max(a.x, b.x);
    const int top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.w, b.x + b.w);
    const int bottom = std::min(a.y + a.h, b.y + b.h);
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

bool is_empty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }

// Translucent fills of at least this many pixels are drawn as copies of rows of their colour:
// SDL's software renderer blends a copy of constant alpha several times faster than a fill.
constexpr int kLargeFillPixels = 128 * 128;
constexpr int kFillRows = 32;

// Texels this many pixels across or more are drawn one piece each when a quad is cut; the most pieces.
constexpr float kMinTexelPiecePixels = 16;
constexpr int kMaxTexelPieces = 4096;
// Triangles smaller than this (in square pixels, doubled) cover no pixel centre worth drawing.
constexpr float kMinTwiceArea = 1e-3f;

float twice_area(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c)
{
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// std::lround for pixel positions, without the call: a float plus or minus a half is exact in a double.
int rounded_to_int(float value)
{
    if (!(value > -1e9f && value < 1e9f))
        return value > 0 ? 1'000'000'000 : -1'000'000'000; // NaN as well: far outside any window
    const double d = value;
    return static_cast<int>(d >= 0 ? d + 0.5 : d - 0.5);
}

// The quad as a plain copy: corner 0 shows the source's bottom left, corner 2 its top right.
PlainCopy plain_copy(Rect source, const std::array<QuadVertex, 4>& corners)
{
    const SDL_FPoint p0 = corners[0].position;
    const SDL_FPoint p1 = corners[2].position;
    PlainCopy copy;
    copy.source = {rounded_to_int(source.x), rounded_to_int(source.y), rounded_to_int(source.width), rounded_to_int(source.height)};
    copy.target = {std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::abs(p1.x - p0.x), std::abs(p1.y - p0.y)};
    copy.flip_x = p1.x < p0.x;
    copy.flip_y = p1.y > p0.y;
    return copy;
}

// One texel's piece of a quad, window-aligned, as a copy of that texel onto the piece's box.
PlainCopy texel_copy(const ClippedPolygon& piece, SDL_Point texture_size)
{
    float left = piece.vertices[0].position.x, right = left;
    float top = piece.vertices[0].position.y, bottom = top;
    for (int i = 1; i < piece.count; ++i) {
        left = std::min(left, piece.vertices[i].position.x);
        right = std::max(right, piece.vertices[i].position.x);
        top = std::min(top, piece.vertices[i].position.y);
        bottom = std::max(bottom, piece.vertices[i].position.y);
    }
    // Every corner of a piece carries its texel's centre.
    const SDL_FPoint uv = piece.vertices[0].uv;
    PlainCopy copy;
    copy.source = {static_cast<int>(uv.x * static_cast<float>(texture_size.x)), static_cast<int>(uv.y * static_cast<float>(texture_size.y)),
                   1, 1};
    copy.target = {left, top, right - left, bottom - top};
    return copy;
}

// Where the rounded rectangle of a copy lands: both edges rounded, so pieces that share an edge
// share it on screen too.
SDL_Rect rounded(const SDL_FRect& r)
{
    const int left = rounded_to_int(r.x), top = rounded_to_int(r.y);
    return {left, top, rounded_to_int(r.x + r.w) - left, rounded_to_int(r.y + r.h) - top};
}

// SDL's blend of one colour over another (its fills premultiply the same way).
Uint8 blend_channel(int source, int alpha, int destination) { return Uint8(source * alpha / 255 + destination * (255 - alpha) / 255); }

} // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, FontLibrary& fonts)
    : renderer_(renderer), fonts_(&fonts), scaled_(renderer, decoded_)
{
}

SdlRenderer::~SdlRenderer()
{
    scaled_.clear();
    for (auto& entry : pictures_)
        SDL_DestroyTexture(entry.second.texture);
    for (auto& entry : labels_)
        if (entry.second.texture != nullptr)
            SDL_DestroyTexture(entry.second.texture);
    if (white_ != nullptr)
        SDL_DestroyTexture(white_);
    if (fill_rows_ != nullptr)
        SDL_DestroyTexture(fill_rows_);
}

void SdlRenderer::begin_frame(Size window)
{
    ++frame_;
    if (frame_ % kUnusedFramesKept == 0)
        forget_unused();
    window_ = window;
    SDL_GetRendererOutputSize(renderer_, &output_width_, &output_height_);
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    uniform_ = SDL_Color{0, 0, 0, 255};
}

void SdlRenderer::clear_if_pending()
{
    if (!uniform_)
        return;
    SDL_SetRenderDrawColor(renderer_, uniform_->r, uniform_->g, uniform_->b, 255);
    SDL_RenderClear(renderer_); // the whole target, whatever the clip
    uniform_.reset();
}

void SdlRenderer::end_frame()
{
    clear_if_pending();
    scaled_.end_frame(frame_);
    decoded_.end_frame(frame_);
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    frame_readable_ = true;
}

void SdlRenderer::present()
{
    if (!frame_readable_)
        return; // nothing new: the window keeps the frame it shows
    SDL_RenderPresent(renderer_);
    frame_readable_ = false;
}

bool SdlRenderer::read_frame(RgbaImage& out)
{
    if (!frame_readable_)
        director().draw_now();
    if (!frame_readable_ || output_width_ <= 0 || output_height_ <= 0)
        return false;
    RgbaImage image;
    image.width = output_width_;
    image.height = output_height_;
    image.pixels.resize(static_cast<std::size_t>(output_width_) * static_cast<std::size_t>(output_height_) * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(), output_width_ * 4) != 0)
        return false;
    out = std::move(image);
    return true;
}

void SdlRenderer::forget_unused()
{
    std::erase_if(pictures_, [this](auto& entry) {
        if (!entry.second.owner.expired() && entry.second.last_used + kUnusedFramesKept > frame_)
            return false;
        SDL_DestroyTexture(entry.second.texture);
        return true;
    });
    std::erase_if(labels_, [this](auto& entry) {
        if (entry.second.last_used + kUnusedFramesKept > frame_)
            return false;
        if (entry.second.texture != nullptr)
            SDL_DestroyTexture(entry.second.texture);
        return true;
    });
}

SDL_Texture* SdlRenderer::uploaded(const Texture& texture)
{
    const std::shared_ptr<SdlPicture> picture = picture_of(texture);
    if (!picture)
        return nullptr; // registered without pixels: nothing to draw
    auto it = pictures_.find(picture.get());
    if (it != pictures_.end() && it->second.owner.lock() != picture) {
        SDL_DestroyTexture(it->second.texture);
        pictures_.erase(it);
        it = pictures_.end();
    }
    if (it == pictures_.end()) {
        SDL_Surface* pixels = decoded_.pixels(picture, frame_);
        SDL_Texture* made = pixels == nullptr ? nullptr : SDL_CreateTextureFromSurface(renderer_, pixels);
        if (made == nullptr)
            return nullptr;
        SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
        it = pictures_.emplace(picture.get(), Uploaded{picture, made}).first;
    }
    it->second.last_used = frame_;
    set_scale_mode(it->second.texture, texture.sampling() == Sampling::nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    return it->second.texture;
}

void SdlRenderer::set_scale_mode(SDL_Texture* texture, SDL_ScaleMode mode)
{
    SDL_ScaleMode current = mode;
    if (SDL_GetTextureScaleMode(texture, &current) == 0 && current == mode)
        return;
    // Queued draws read the mode when they run: those already queued keep the old one.
    SDL_RenderFlush(renderer_);
    SDL_SetTextureScaleMode(texture, mode);
}

const SdlRenderer::CachedLabel& SdlRenderer::label(const TextQuad& quad)
{
    auto [it, made] = labels_.try_emplace(label_key(quad));
    CachedLabel& entry = it->second;
    entry.last_used = frame_;
    if (!made)
        return entry;
    SDL_Surface* surface =
        fonts_->render(*quad.text, quad.font_size, quad.color, is_bold_font_name(*quad.font_name), quad.alignment);
    if (surface == nullptr)
        return entry;
    entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    entry.width = surface->w;
    entry.height = surface->h;
    SDL_FreeSurface(surface);
    if (entry.texture != nullptr) {
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
    }
    return entry;
}

void SdlRenderer::draw_texture(const TextureQuad& quad)
{
    if (quad.texture == nullptr || quad.opacity == 0 || is_outside_window(quad.dest, quad.world))
        return;
    const std::shared_ptr<SdlPicture> picture = picture_of(*quad.texture);
    if (!picture)
        return; // registered without pixels: nothing to draw
    const SDL_Color color{quad.tint.r, quad.tint.g, quad.tint.b, quad.opacity};
    const SDL_ScaleMode mode = quad.texture->sampling() == Sampling::nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
    if (draw_scaled_copy(picture, mode, quad, color))
        return;
    SDL_Texture* texture = uploaded(*quad.texture);
    if (texture == nullptr)
        return;
    draw_quad(texture, picture, quad.texture->pixel_size(), quad.source, quad.dest, quad.world, color);
}

// A window-aligned copy drawn at another size than its texels' or mirrored, from the picture
// kept at that size; false when it is drawn another way (turned, unscaled, or too large).
bool SdlRenderer::draw_scaled_copy(const std::shared_ptr<SdlPicture>& picture, SDL_ScaleMode mode, const TextureQuad& quad,
                                   SDL_Color color)
{
    if (quad.world.b != 0 || quad.world.c != 0)
        return false;
    const Size size = quad.texture->pixel_size();
    if (size.width <= 0 || size.height <= 0 || quad.source.width <= 0 || quad.source.height <= 0)
        return true;
    const PlainCopy copy = plain_copy(quad.source, pixel_corners(size, quad.source, quad.dest, quad.world));
    const SDL_Rect target = rounded(copy.target);
    if (target.w <= 0 || target.h <= 0)
        return true;
    const bool unscaled = target.w == copy.source.w && target.h == copy.source.h;
    if ((unscaled && !copy.flip_x && !copy.flip_y) || std::int64_t(target.w) * target.h > ScaledPictures::kMaxPixels)
        return false;
    if (!clips_.empty() && is_empty(clips_.back()))
        return true;
    const SDL_FRect bounds = clip_bounds();
    const SDL_Rect visible = intersection(target, {static_cast<int>(bounds.x), static_cast<int>(bounds.y),
                                                   static_cast<int>(bounds.w), static_cast<int>(bounds.h)});
    if (is_empty(visible))
        return true;
    const ScaledCopy whole{copy.source.x, copy.source.y, copy.source.w, copy.source.h, target.w, target.h, copy.flip_x, copy.flip_y, mode};
    SDL_Texture* scaled = nullptr;
    SDL_Rect drawn = target;
    // Larger than the window (a background): only the window's part is kept while it stays in place.
    if (std::int64_t(target.w) * target.h > std::int64_t(output_width_) * output_height_) {
        const SDL_Rect part = intersection(target, {0, 0, output_width_, output_height_});
        scaled = scaled_.get_part(picture, whole, {part.x - target.x, part.y - target.y, part.w, part.h}, frame_);
        if (scaled != nullptr)
            drawn = part;
    }
    if (scaled == nullptr)
        scaled = scaled_.get(picture, whole, frame_);
    if (scaled == nullptr)
        return false;
    clear_if_pending();
    SDL_SetTextureColorMod(scaled, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(scaled, color.a);
    SDL_RenderCopy(renderer_, scaled, nullptr, &drawn);
    return true;
}

void SdlRenderer::draw_text(const TextQuad& quad)
{
    if (quad.text == nullptr || quad.font_name == nullptr || quad.opacity == 0)
        return;
    const CachedLabel& entry = label(quad);
    if (entry.texture == nullptr)
        return;
    const Size size{static_cast<float>(entry.width), static_cast<float>(entry.height)};
    // The picture fills the label's box (they agree unless the box was measured by other metrics).
    draw_quad(entry.texture, {}, size, {0, 0, size.width, size.height}, {0, 0, quad.box.width, quad.box.height}, quad.world,
              {255, 255, 255, quad.opacity});
}

void SdlRenderer::draw_color(const ColorQuad& quad)
{
    if (quad.opacity == 0)
        return;
    if (white_ == nullptr) {
        white_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
        if (white_ == nullptr)
            return;
        const Uint32 white = 0xFFFFFFFF;
        SDL_UpdateTexture(white_, nullptr, &white, 4);
        SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
    }
    draw_quad(white_, {}, {1, 1}, {0, 0, 1, 1}, quad.rect, quad.world,
              {quad.color.r, quad.color.g, quad.color.b, quad.opacity});
}

SDL_FPoint SdlRenderer::to_pixels(Vec2 world) const
{
    const float sx = window_.width > 0 ? static_cast<float>(output_width_) / window_.width : 1.0f;
    const float sy = window_.height > 0 ? static_cast<float>(output_height_) / window_.height : 1.0f;
    return {world.x * sx, (window_.height - world.y) * sy};
}

std::array<QuadVertex, 4> SdlRenderer::pixel_corners(Size texture_size, Rect source, Rect dest, const Affine& world) const
{
    const float u0 = source.x / texture_size.width;
    const float u1 = (source.x + source.width) / texture_size.width;
    const float v_top = source.y / texture_size.height;
    const float v_bottom = (source.y + source.height) / texture_size.height;
    // Node space has y up, texture space y down: the dest's bottom edge shows the source's bottom.
    auto corner = [&](float x, float y, float u, float v) { return QuadVertex{to_pixels(world.apply({x, y})), {u, v}}; };
    return {corner(dest.x, dest.y, u0, v_bottom), corner(dest.x + dest.width, dest.y, u1, v_bottom),
            corner(dest.x + dest.width, dest.y + dest.height, u1, v_top), corner(dest.x, dest.y + dest.height, u0, v_top)};
}

SdlRenderer::PixelBounds SdlRenderer::pixel_bounds(const Rect& rect, const Affine& world) const
{
    const Vec2 corners[4] = {
        {rect.x, rect.y}, {rect.x + rect.width, rect.y}, {rect.x + rect.width, rect.y + rect.height}, {rect.x, rect.y + rect.height}};
    PixelBounds bounds;
    for (int i = 0; i < 4; ++i) {
        const SDL_FPoint p = to_pixels(world.apply(corners[i]));
        bounds.left = i == 0 ? p.x : std::min(bounds.left, p.x);
        bounds.right = i == 0 ? p.x : std::max(bounds.right, p.x);
        bounds.top = i == 0 ? p.y : std::min(bounds.top, p.y);
        bounds.bottom = i == 0 ? p.y : std::max(bounds.bottom, p.y);
    }
    return bounds;
}

// Most quads of a map zoomed in lie wholly outside the window: they cost only this test.
bool SdlRenderer::is_outside_window(const Rect& dest, const Affine& world) const
{
    const PixelBounds b = pixel_bounds(dest, world);
    // No pixel centre, and no edge rounded to a whole pixel, reaches into the window.
    return b.right <= 0 || b.bottom <= 0 || b.left >= static_cast<float>(output_width_) || b.top >= static_cast<float>(output_height_);
}

SDL_FRect SdlRenderer::clip_bounds() const
{
    if (clips_.empty())
        return {0, 0, static_cast<float>(output_width_), static_cast<float>(output_height_)};
    const SDL_Rect& clip = clips_.back();
    return {static_cast<float>(clip.x), static_cast<float>(clip.y), static_cast<float>(clip.w), static_cast<float>(clip.h)};
}

void SdlRenderer::draw_quad(SDL_Texture* texture, const std::shared_ptr<SdlPicture>& picture, Size texture_size, Rect source, Rect dest,
                            const Affine& world, SDL_Color color)
{
    if (!clips_.empty() && is_empty(clips_.back()))
        return;
    if (texture_size.width <= 0 || texture_size.height <= 0 || source.width <= 0 || source.height <= 0)
        return;
    const std::array<QuadVertex, 4> corners = pixel_corners(texture_size, source, dest, world);
    const SDL_FRect bounds = clip_bounds();
    const SDL_Point texels{static_cast<int>(texture_size.width), static_cast<int>(texture_size.height)};
    if (world.b == 0 && world.c == 0) {
        if (const std::optional<PlainCopy> copy = clip_copy(plain_copy(source, corners), bounds)) {
            copy_plain(texture, picture, *copy, color);
            return;
        }
        // Magnified so far that whole texels reach well past the bounds: a copy of each texel.
        if (for_each_visible_texel(corners, texels, bounds, kMinTexelPiecePixels, kMaxTexelPieces,
                                   [&](const ClippedPolygon& piece) { copy_plain(texture, picture, texel_copy(piece, texels), color); }))
            return;
    } else if (is_inside(corners, bounds)) {
        draw_polygon(texture, ClippedPolygon{{corners[0], corners[1], corners[2], corners[3]}, 4}, color);
        return;
    }
    // SDL's software renderer neither cuts turned triangles that leave the window correctly nor keeps
    // texture coordinates finer than a texel, so the cut is made here, of large texels one by one.
    const bool drawn = for_each_visible_texel(corners, texels, bounds, kMinTexelPiecePixels, kMaxTexelPieces,
                                              [&](const ClippedPolygon& piece) { draw_polygon(texture, piece, color); });
    if (!drawn) // small texels: rounding at the cut edges stays within a texel
        draw_polygon(texture, clip_polygon(corners, bounds), color);
}

void SdlRenderer::copy_plain(SDL_Texture* texture, const std::shared_ptr<SdlPicture>& picture, const PlainCopy& copy,
                             SDL_Color color)
{
    // SDL's software renderer cuts a target's position and size to whole pixels apart, so two
    // pieces that meet at a fraction (the slices of a panel) would leave a pixel between them.
    // Rounding both edges makes pieces that share an edge share it on screen too.
    const float left = std::round(copy.target.x), top = std::round(copy.target.y);
    const SDL_FRect target{left, top, std::round(copy.target.x + copy.target.w) - left,
                           std::round(copy.target.y + copy.target.h) - top};
    if (target.w <= 0 || target.h <= 0)
        return;
    // One texel magnified is one colour: a fill, far cheaper than the scaled copy.
    if (picture && copy.source.w == 1 && copy.source.h == 1) {
        fill(rounded(target), texel_colour(picture, copy.source.x, copy.source.y, color));
        return;
    }
    clear_if_pending();
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    int flip = SDL_FLIP_NONE;
    if (copy.flip_x)
        flip |= SDL_FLIP_HORIZONTAL;
    if (copy.flip_y)
        flip |= SDL_FLIP_VERTICAL;
    SDL_RenderCopyExF(renderer_, texture, &copy.source, &target, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
}

SDL_Color SdlRenderer::texel_colour(const std::shared_ptr<SdlPicture>& picture, int x, int y, SDL_Color modulation)
{
    const SDL_Surface* surface = decoded_.pixels(picture, frame_);
    SDL_Color texel{0, 0, 0, 0};
    if (surface == nullptr || x < 0 || y < 0 || x >= surface->w || y >= surface->h)
        return texel;
    const auto* row = static_cast<const Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
    Uint32 pixel = 0;
    std::memcpy(&pixel, row + static_cast<std::ptrdiff_t>(x) * surface->format->BytesPerPixel, sizeof pixel);
    SDL_GetRGBA(pixel, surface->format, &texel.r, &texel.g, &texel.b, &texel.a);
    return {Uint8(texel.r * modulation.r / 255), Uint8(texel.g * modulation.g / 255), Uint8(texel.b * modulation.b / 255),
            Uint8(texel.a * modulation.a / 255)};
}

void SdlRenderer::draw_polygon(SDL_Texture* texture, const ClippedPolygon& polygon, SDL_Color color)
{
    if (polygon.count < 3)
        return;
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    // A fan about the centre rather than two triangles: SDL's software renderer draws a pair of
    // triangles that fills a window-aligned rectangle as a plain copy, which loses a quarter turn.
    std::array<SDL_Vertex, 9> vertices{};
    std::array<int, 24> indices{};
    SDL_FPoint centre{0, 0};
    SDL_FPoint centre_uv{0, 0};
    for (int i = 0; i < polygon.count; ++i) {
        const QuadVertex& v = polygon.vertices[i];
        vertices[i] = {v.position, color, v.uv};
        centre = {centre.x + v.position.x / polygon.count, centre.y + v.position.y / polygon.count};
        centre_uv = {centre_uv.x + v.uv.x / polygon.count, centre_uv.y + v.uv.y / polygon.count};
    }
    vertices[polygon.count] = {centre, color, centre_uv};
    // SDL's software renderer mishandles triangles without area (it may ask for a huge scratch picture).
    int index_count = 0;
    for (int i = 0; i < polygon.count; ++i) {
        const int next = (i + 1) % polygon.count;
        if (std::abs(twice_area(vertices[i].position, vertices[next].position, centre)) < kMinTwiceArea)
            continue;
        indices[index_count++] = i;
        indices[index_count++] = next;
        indices[index_count++] = polygon.count;
    }
    if (index_count == 0)
        return;
    clear_if_pending();
    SDL_RenderGeometry(renderer_, texture, vertices.data(), polygon.count + 1, indices.data(), index_count);
}

void SdlRenderer::fill(const SDL_Rect& rect, SDL_Color color)
{
    if (color.a == 0)
        return;
    const SDL_Rect window{0, 0, output_width_, output_height_};
    const SDL_Rect covered = intersection(rect, clips_.empty() ? window : clips_.back());
    if (is_empty(covered))
        return;
    if (uniform_ && covered.x == 0 && covered.y == 0 && covered.w == window.w && covered.h == window.h) {
        const SDL_Color under = *uniform_;
        uniform_ = SDL_Color{blend_channel(color.r, color.a, under.r), blend_channel(color.g, color.a, under.g),
                             blend_channel(color.b, color.a, under.b), 255};
        return;
    }
    clear_if_pending();
    if (color.a != 255 && covered.w * covered.h >= kLargeFillPixels) {
        blend_large_fill(covered, color);
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRect(renderer_, &covered);
}

// The copy's blend rounds a channel at most one level away from the fill's.
void SdlRenderer::blend_large_fill(const SDL_Rect& rect, SDL_Color color)
{
    if (fill_rows_ == nullptr || fill_rows_width_ < rect.w) {
        if (fill_rows_ != nullptr)
            SDL_DestroyTexture(fill_rows_);
        fill_rows_width_ = std::max(rect.w, output_width_);
        fill_rows_colour_.reset();
        // Without an alpha channel: the texture's alpha modulation is the blend's one alpha.
        fill_rows_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, fill_rows_width_, kFillRows);
        if (fill_rows_ == nullptr) {
            fill_rows_width_ = 0;
            return;
        }
        SDL_SetTextureBlendMode(fill_rows_, SDL_BLENDMODE_BLEND);
    }
    const SDL_Color opaque{color.r, color.g, color.b, 255};
    if (!fill_rows_colour_ || std::memcmp(&*fill_rows_colour_, &opaque, sizeof opaque) != 0) {
        const Uint32 pixel = Uint32(0xFF) << 24 | Uint32(color.r) << 16 | Uint32(color.g) << 8 | color.b;
        const std::vector<Uint32> rows(static_cast<std::size_t>(fill_rows_width_) * kFillRows, pixel);
        SDL_UpdateTexture(fill_rows_, nullptr, rows.data(), fill_rows_width_ * 4);
        fill_rows_colour_ = opaque;
    }
    SDL_SetTextureAlphaMod(fill_rows_, color.a);
    for (int y = rect.y; y < rect.y + rect.h; y += kFillRows) {
        const int rows = std::min(kFillRows, rect.y + rect.h - y);
        const SDL_Rect from{0, 0, rect.w, rows};
        const SDL_Rect to{rect.x, y, rect.w, rows};
        SDL_RenderCopy(renderer_, fill_rows_, &from, &to);
    }
}

void SdlRenderer::push_clip(const Rect& region, const Affine& world)
{
    const PixelBounds b = pixel_bounds(region, world);
    const SDL_Rect bounds{static_cast<int>(std::floor(b.left)), static_cast<int>(std::floor(b.top)),
                          static_cast<int>(std::ceil(b.right) - std::floor(b.left)),
                          static_cast<int>(std::ceil(b.bottom) - std::floor(b.top))};
    const SDL_Rect outer = clips_.empty() ? SDL_Rect{0, 0, output_width_, output_height_} : clips_.back();
    clips_.push_back(intersection(bounds, outer));
    apply_clip();
}

void SdlRenderer::pop_clip()
{
    if (!clips_.empty())
        clips_.pop_back();
    apply_clip();
}

void SdlRenderer::apply_clip()
{
    // An empty clip draws nothing (draw_quad skips); SDL would take an empty rectangle as none.
    if (clips_.empty() || is_empty(clips_.back()))
        SDL_RenderSetClipRect(renderer_, nullptr);
    else
        SDL_RenderSetClipRect(renderer_, &clips_.back());
}

} // namespace vx
