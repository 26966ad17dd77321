/*
 * Reads picture files into textures whose backend data is an SdlPicture, and governs how long the
 * decoded pixels stay in memory. load() takes a PNG's size from its header and hands the bytes
 * over undecoded, while other formats are decoded and converted at once. A renderer asks for
 * pixels through DecodedPictures::pixels(), which decodes by way of surface() and notes the frame.
 * end_frame() then releases what that frame did not ask for, so it belongs after the frame's last
 * pixels() call.
 */
#include "platform/desktop/picture_loader.h"

#include "platform/engine/file_utils.h"
#include "platform/engine/png_header.h"

#include <SDL_image.h>

namespace vx {
namespace {

// The decoded pixels converted to ARGB8888; null when they are not `width` by `height`.
SDL_Surface* converted(SDL_Surface* decoded, int width, int height)
{
    if (decoded == nullptr || decoded->w != width || decoded->h != height)
        return nullptr;
    return SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
}

SDL_Surface* decode(const std::vector<std::uint8_t>& file)
{
    // The stream reads straight from `file` without a copy, so the vector must stay unchanged
    // until the load returns.
    SDL_RWops* bytes = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
    // The 1 makes SDL_image close the stream, on failure too, so nothing is left to free here.
    return bytes == nullptr ? nullptr : IMG_Load_RW(bytes, 1);
}

} // namespace

SdlPicture::SdlPicture(SDL_Surface* surface) : surface_(surface)
{
    if (surface_ != nullptr) {
        width_ = surface_->w;
        height_ = surface_->h;
    }
}

SdlPicture::SdlPicture(std::vector<std::uint8_t> file, int width, int height)
    : file_(std::move(file)), width_(width), height_(height)
{
}

SdlPicture::~SdlPicture() { SDL_FreeSurface(surface_); }

SDL_Surface* SdlPicture::surface()
{
    // Ends here with pixels at hand, or with null after an earlier failed decode or when there are
    // no bytes to decode.
    if (surface_ != nullptr || undecodable_ || file_.empty())
        return surface_;
    SDL_Surface* decoded = decode(file_);
    surface_ = converted(decoded, width_, height_);
    // The conversion made its own surface, so the decoded one goes either way; freeing null does
    // nothing.
    SDL_FreeSurface(decoded);
    undecodable_ = surface_ == nullptr; // asked again, the same bytes fail again
    return surface_;
}

bool SdlPicture::release_pixels()
{
    // Without file bytes the pixels could not be made again, so they must stay.
    if (file_.empty() || surface_ == nullptr)
        return false;
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
    return true;
}

SDL_Surface* DecodedPictures::pixels(const std::shared_ptr<SdlPicture>& picture, std::uint64_t frame)
{
    if (!picture)
        return nullptr;
    SDL_Surface* surface = picture->surface();
    if (surface != nullptr)
        uses_[picture.get()] = Use{picture, frame};
    return surface;
}

void DecodedPictures::end_frame(std::uint64_t frame)
{
    std::erase_if(uses_, [frame](const auto& entry) {
        // Pixels asked for in frame 7 survive end_frame(7) and go at end_frame(8).
        if (entry.second.frame >= frame)
            return false;
        // When the picture is already gone its destructor freed the pixels, and only the record is
        // dropped.
        if (const std::shared_ptr<SdlPicture> picture = entry.second.picture.lock())
            picture->release_pixels();
        return true;
    });
}

std::shared_ptr<SdlPicture> picture_of(const Texture& texture)
{
    // This backend is the only one that attaches data to textures.
    return std::static_pointer_cast<SdlPicture>(texture.backend_data());
}

bool attach_pixels(Texture& texture, SDL_Surface* surface)
{
    SDL_Surface* rgba = converted(surface, texture.width(), texture.height());
    if (rgba == nullptr)
        return false;
    // The new picture owns the converted surface and frees it; the caller keeps its own.
    texture.set_backend_data(std::make_shared<SdlPicture>(rgba));
    return true;
}

TexturePtr SdlPictureLoader::load(const std::string& name, const std::string& path)
{
    std::vector<std::uint8_t> file;
    if (!read_file(path, file) || file.empty())
        return nullptr;
    if (const std::optional<PixelSize> size = png_pixel_size(file.data(), file.size())) {
        auto texture = std::make_shared<Texture>(name, size->width, size->height);
        texture->set_backend_data(std::make_shared<SdlPicture>(std::move(file), size->width, size->height));
        return texture;
    }
    SDL_Surface* decoded = decode(file);
    if (decoded == nullptr)
        return nullptr;
    auto texture = std::make_shared<Texture>(name, decoded->w, decoded->h);
    const bool ok = attach_pixels(*texture, decoded);
    SDL_FreeSurface(decoded);
    return ok ? texture : nullptr;
}

} // namespace vx
