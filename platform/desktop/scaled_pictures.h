#pragma once
// Pictures kept at the sizes they are drawn. SDL's software renderer blends a scaled copy pixel
// by pixel on a slow path (and makes a scratch picture for linear scaling or a mirrored copy);
// the same copy from a picture already at its drawn size, mirrored, takes its fast path. Each
// size is scaled once and kept while it is drawn; the oldest go once the kept pixels pass a budget.
#include "platform/desktop/picture_loader.h"

#include <SDL.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

namespace vx {

struct ScaledCopy {
    int source_x = 0; // the texels of the picture
    int source_y = 0;
    int source_w = 0;
    int source_h = 0;
    int width = 0;    // the drawn size in pixels
    int height = 0;
    bool flip_x = false;
    bool flip_y = false;
    SDL_ScaleMode mode = SDL_ScaleModeLinear;
    SDL_Rect part{0, 0, 0, 0}; // the part of the drawn size kept; none wide: all of it
    bool operator==(const ScaledCopy& other) const
    {
        return source_x == other.source_x && source_y == other.source_y && source_w == other.source_w &&
               source_h == other.source_h && width == other.width && height == other.height && flip_x == other.flip_x &&
               flip_y == other.flip_y && mode == other.mode && part.x == other.part.x && part.y == other.part.y &&
               part.w == other.part.w && part.h == other.part.h;
    }
};

class ScaledPictures {
public:
    // Copies larger than this many pixels are not kept (the window's own size passes).
    static constexpr std::int64_t kMaxPixels = 1280 * 1280;
    // Pixels kept at most once a frame ends: the oldest sizes not drawn in that frame go first.
    static constexpr std::int64_t kBudgetPixels = 1024 * 1024;

    // `decoded` stays the caller's: the source pixels of the copies are asked of it.
    ScaledPictures(SDL_Renderer* renderer, DecodedPictures& decoded) : renderer_(renderer), decoded_(&decoded) {}
    ~ScaledPictures() { clear(); }
    ScaledPictures(const ScaledPictures&) = delete;
    ScaledPictures& operator=(const ScaledPictures&) = delete;

    // The copy of `picture` as a texture of the copy's size, made on first use; null when it
    // cannot be made (or is larger than kMaxPixels).
    SDL_Texture* get(const std::shared_ptr<SdlPicture>& picture, const ScaledCopy& copy, std::uint64_t frame);
    // Only the `part` (within the drawn size) of the copy, for copies larger than the window drawn
    // in place (backgrounds): null once the same copy was asked for with another part (it moves),
    // and the whole copy serves from then on.
    SDL_Texture* get_part(const std::shared_ptr<SdlPicture>& picture, const ScaledCopy& whole, SDL_Rect part, std::uint64_t frame);
    // Lets go of the copies of pictures that are gone, and of the oldest while over the budget.
    void end_frame(std::uint64_t frame);
    void clear();
    std::size_t size() const { return entries_.size(); }
    std::int64_t pixels() const { return pixels_; }

private:
    struct Key {
        const SdlPicture* picture;
        ScaledCopy copy;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    struct Part {
        std::weak_ptr<SdlPicture> owner;
        SDL_Rect part;
    };
    struct Entry {
        std::weak_ptr<SdlPicture> owner; // the key's address may be reused once it is gone
        SDL_Texture* texture = nullptr;
        std::uint64_t last_used = 0;
        std::int64_t pixels = 0;
    };

    // The last copies found, by a slot of their key: a map zoomed out draws thousands of tiles a
    // frame from a few copies, and a slot is far cheaper to ask than the map. Emptied whenever a
    // copy goes, so a slot never names a texture that is gone.
    struct Remembered {
        Key key{};
        Entry* entry = nullptr;
    };
    static constexpr std::size_t kRememberedSlots = 64;
    static std::size_t slot_of(const Key& key);
    void forget_remembered();

    SDL_Texture* make(SDL_Surface* source, const ScaledCopy& copy) const;
    SDL_Texture* part_texture(SDL_Surface* whole, SDL_Rect part) const;
    void erase(std::unordered_map<Key, Entry, KeyHash>::iterator it);

    SDL_Renderer* renderer_;
    DecodedPictures* decoded_;
    std::unordered_map<Key, Entry, KeyHash> entries_;
    std::unordered_map<Key, Part, KeyHash> parts_; // the part first kept of each whole copy
    std::array<Remembered, kRememberedSlots> remembered_{};
    std::int64_t pixels_ = 0;
};

} // namespace vx
