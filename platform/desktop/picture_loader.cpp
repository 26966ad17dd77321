#include "platform/desktop/picture_loader.h"

#include <SDL_image.h>

namespace vx {
SdlPicture::~SdlPicture() { SDL_FreeSurface(surface_); }

std::shared_ptr<SdlPicture> picture_of(const Texture& texture)
{
    // This backend is the only one that attaches data to textures.
    return std::static_pointer_cast<SdlPicture>(texture.backend_data());
}

bool attach_pixels(Texture& texture, SDL_Surface* surface)
{
    if (surface == nullptr || surface->w != texture.width() || surface->h != texture.height())
        return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (rgba == nullptr)
        return false;
    texture.set_backend_data(std::make_shared<SdlPicture>(rgba));
    return true;
}

TexturePtr SdlPictureLoader::load(const std::string& name, const std::string& path)
{
    SDL_Surface* decoded = IMG_Load(path.c_str());
    if (decoded == nullptr)
        return nullptr;
    auto texture = std::make_shared<Texture>(name, decoded->w, decoded->h);
    const bool ok = attach_pixels(*texture, decoded);
    SDL_FreeSurface(decoded);
    return ok ? texture : nullptr;
}

} // namespace vx
