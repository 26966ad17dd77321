#pragma once
// Pictures with their pixels: the texture cache's loader while the desktop backend runs. Each
// texture carries its decoded pixels (an SdlPicture) as its backend data; the renderer uploads
// them on first use.
#include "platform/engine/texture_cache.h"

#include <SDL.h>

#include <memory>

namespace vx {

// Decoded pixels, ARGB8888 (the renderer's own texture format), owned.
class SdlPicture {
public:
    explicit SdlPicture(SDL_Surface* surface) : surface_(surface) {}
    ~SdlPicture();
    SdlPicture(const SdlPicture&) = delete;
    SdlPicture& operator=(const SdlPicture&) = delete;
    SDL_Surface* surface() const { return surface_; }

private:
    SDL_Surface* surface_;
};

// The pixels of a texture loaded by SdlPictureLoader (or given some by attach_pixels); null otherwise.
std::shared_ptr<SdlPicture> picture_of(const Texture& texture);
// Gives `texture` a copy of `surface`'s pixels; false when the sizes differ or the copy fails.
bool attach_pixels(Texture& texture, SDL_Surface* surface);

class SdlPictureLoader : public PictureLoader {
public:
    // Decodes with SDL_image (PNG and what else it reads); null for a file it cannot decode.
    TexturePtr load(const std::string& name, const std::string& path) override;
};

} // namespace vx
