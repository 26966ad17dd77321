#pragma once
// Pictures with their pixels: the texture cache's loader while the desktop backend runs. Each
// texture carries an SdlPicture as its backend data; the renderer uploads its pixels on first use.
#include "platform/engine/texture_cache.h"

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace vx {

// Pixels, ARGB8888 (the renderer's own texture format). A picture read from a PNG file keeps the
// file's bytes and decodes them only when its pixels are first asked for; once textures hold them,
// the decoded pixels can be let go and are decoded again from the same bytes when asked for again.
class SdlPicture {
public:
    // Pixels of their own (owned), kept for the picture's life.
    explicit SdlPicture(SDL_Surface* surface);
    // The bytes of a PNG file of that size, decoded when asked.
    SdlPicture(std::vector<std::uint8_t> file, int width, int height);
    ~SdlPicture();
    SdlPicture(const SdlPicture&) = delete;
    SdlPicture& operator=(const SdlPicture&) = delete;

    // The pixels, decoded first if need be; null when the bytes do not decode to the picture's size.
    SDL_Surface* surface();
    bool is_decoded() const { return surface_ != nullptr; }
    // Lets go of the decoded pixels of a picture that can decode them again; false otherwise.
    bool release_pixels();

private:
    std::vector<std::uint8_t> file_; // empty: the pixels are the picture's own
    int width_ = 0;
    int height_ = 0;
    SDL_Surface* surface_ = nullptr;
    bool undecodable_ = false;
};

// The picture of a texture loaded by SdlPictureLoader (or given pixels by attach_pixels); null otherwise.
std::shared_ptr<SdlPicture> picture_of(const Texture& texture);
// Gives `texture` a copy of `surface`'s pixels; false when the sizes differ or the copy fails.
bool attach_pixels(Texture& texture, SDL_Surface* surface);

// The pictures whose pixels a renderer asked for, each let go of again (when it can decode them
// anew) at the end of the first frame that did not ask for them: textures hold the pixels drawn.
class DecodedPictures {
public:
    // The picture's pixels, decoded if need be; null when they cannot be had.
    SDL_Surface* pixels(const std::shared_ptr<SdlPicture>& picture, std::uint64_t frame);
    void end_frame(std::uint64_t frame);
    std::size_t size() const { return uses_.size(); }

private:
    struct Use {
        std::weak_ptr<SdlPicture> picture; // the key's address may be reused once it is gone
        std::uint64_t frame = 0;
    };
    std::unordered_map<const SdlPicture*, Use> uses_;
};

class SdlPictureLoader : public PictureLoader {
public:
    // A PNG is sized from its header and decoded on first draw; other formats SDL_image reads are
    // decoded at once. Null for a file it cannot read as a picture.
    TexturePtr load(const std::string& name, const std::string& path) override;
};

} // namespace vx
