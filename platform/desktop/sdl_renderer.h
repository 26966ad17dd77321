#pragma once
// Draws the engine's frames with an SDL renderer: pictures as textured quads through the full
// affine transform (axis-aligned ones as plain copies, which also honour linear sampling on the
// software renderer), labels as cached pictures of their text, clips as scissor rectangles. Every
// quad is cut to the window and the current clip first, so none costs more than the window's pixels.
// Also the frame source of screen captures: the frame stays readable until it is presented.
#include "platform/desktop/font_library.h"
#include "platform/desktop/picture_loader.h"
#include "platform/desktop/quad_clipping.h"
#include "platform/desktop/scaled_pictures.h"
#include "platform/engine/renderer.h"
#include "platform/engine/screen_capture.h"

#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace vx {

class SdlRenderer : public Renderer, public FrameSource {
public:
    // `renderer` and `fonts` stay the caller's and outlive this object.
    SdlRenderer(SDL_Renderer* renderer, FontLibrary& fonts);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    bool keeps_picture() const override { return true; }
    void begin_frame(Size window) override;
    void draw_texture(const TextureQuad& quad) override;
    void draw_text(const TextQuad& quad) override;
    // A plain colour (the edit box's caret), drawn as a white texel tinted.
    void draw_color(const ColorQuad& quad) override;
    // Clips to the window-aligned bounds of the region (exact unless the clip is rotated).
    void push_clip(const Rect& region, const Affine& world) override;
    void pop_clip() override;
    void end_frame() override;

    // Shows the frame drawn since the last one shown, if any; afterwards it can no longer be read.
    void present();
    // The last frame drawn; once shown, the scene is drawn again to be read.
    bool read_frame(RgbaImage& out) override;

    std::size_t cached_labels() const { return labels_.size(); }
    const ScaledPictures& scaled_pictures() const { return scaled_; }
    // Pictures whose decoded pixels are held, those asked for in the last frame drawn.
    std::size_t decoded_pictures() const { return decoded_.size(); }
    // Frames a label's picture, or a picture's texture, is kept without being drawn.
    static constexpr std::uint64_t kUnusedFramesKept = 120;

private:
    struct Uploaded {
        std::weak_ptr<SdlPicture> owner; // the key's address may be reused once it is gone
        SDL_Texture* texture = nullptr;
        std::uint64_t last_used = 0;
    };
    struct CachedLabel {
        SDL_Texture* texture = nullptr; // null: the text draws nothing
        int width = 0;
        int height = 0;
        std::uint64_t last_used = 0;
    };

    SDL_Texture* uploaded(const Texture& texture);
    void set_scale_mode(SDL_Texture* texture, SDL_ScaleMode mode);
    const CachedLabel& label(const TextQuad& quad);
    bool draw_scaled_copy(const std::shared_ptr<SdlPicture>& picture, SDL_ScaleMode mode, const TextureQuad& quad, SDL_Color color);
    // `picture` holds the texture's pixels; null for textures of no picture (labels, the white texel).
    void draw_quad(SDL_Texture* texture, const std::shared_ptr<SdlPicture>& picture, Size texture_size, Rect source, Rect dest,
                   const Affine& world, SDL_Color color);
    std::array<QuadVertex, 4> pixel_corners(Size texture_size, Rect source, Rect dest, const Affine& world) const;
    void copy_plain(SDL_Texture* texture, const std::shared_ptr<SdlPicture>& picture, const PlainCopy& copy, SDL_Color color);
    SDL_Color texel_colour(const std::shared_ptr<SdlPicture>& picture, int x, int y, SDL_Color modulation);
    void fill(const SDL_Rect& rect, SDL_Color color);
    void blend_large_fill(const SDL_Rect& rect, SDL_Color color);
    void clear_if_pending();
    void draw_polygon(SDL_Texture* texture, const ClippedPolygon& polygon, SDL_Color color);
    struct PixelBounds {
        float left = 0, top = 0, right = 0, bottom = 0;
    };
    // The window-aligned bounds in pixels of `rect` placed by `world`.
    PixelBounds pixel_bounds(const Rect& rect, const Affine& world) const;
    bool is_outside_window(const Rect& dest, const Affine& world) const;
    SDL_FRect clip_bounds() const;
    SDL_FPoint to_pixels(Vec2 world) const;
    void apply_clip();
    void forget_unused();

    SDL_Renderer* renderer_;
    FontLibrary* fonts_;
    Size window_;
    int output_width_ = 0;
    int output_height_ = 0;
    std::vector<SDL_Rect> clips_;
    bool frame_readable_ = false;
    std::uint64_t frame_ = 0;
    std::unordered_map<const SdlPicture*, Uploaded> pictures_;
    std::unordered_map<std::string, CachedLabel> labels_;
    DecodedPictures decoded_;
    ScaledPictures scaled_;
    // The frame so far is all of this colour and not yet cleared to it: full-window fills that
    // come first (backgrounds of one colour) only change the colour the frame is cleared to.
    std::optional<SDL_Color> uniform_;
    SDL_Texture* white_ = nullptr; // one white pixel, made on first use
    // Rows of one opaque colour as wide as the window: large translucent fills are copies of them.
    SDL_Texture* fill_rows_ = nullptr;
    int fill_rows_width_ = 0;
    std::optional<SDL_Color> fill_rows_colour_;
};

} // namespace vx
