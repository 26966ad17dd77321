/*
 * Keeps textures of pictures already scaled, mirrored and perhaps cut to the size they are drawn
 * at. get() looks in a small table of remembered slots, then in the map, and only then has make()
 * build the copy from pixels asked of DecodedPictures. get_part() does the same for one fixed part
 * of a large copy. end_frame() drops copies of dead pictures and, over the budget, the longest
 * unused ones. Slots point into the map's entries, so removing an entry has to empty the slots
 * too.
 */
#include "platform/desktop/scaled_pictures.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace vx {
namespace {

// Works in place on pixels of four bytes. Rows are found by pitch, as a row may be longer in
// memory than its pixels.
void mirror(SDL_Surface* surface, bool flip_x, bool flip_y)
{
    auto row = [surface](int y) {
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch);
    };
    if (flip_x)
        for (int y = 0; y < surface->h; ++y)
            std::reverse(row(y), row(y) + surface->w);
    if (flip_y)
        for (int y = 0; y < surface->h / 2; ++y)
            std::swap_ranges(row(y), row(y) + surface->w, row(surface->h - 1 - y));
}

// True when `owner` and `picture` share one control block: the same picture, alive.
bool same_owner(const std::weak_ptr<SdlPicture>& owner, const std::shared_ptr<SdlPicture>& picture)
{
    return !owner.owner_before(picture) && !picture.owner_before(owner);
}

} // namespace

std::size_t ScaledPictures::KeyHash::operator()(const Key& key) const
{
    const ScaledCopy& c = key.copy;
    std::size_t h = std::hash<const void*>{}(key.picture);
    // Takes in the fields that equality compares. The flips and mode share one int in separate
    // bits: flip_y alone sets bit 1, and the mode starts at bit 2.
    for (int value : {c.source_x, c.source_y, c.source_w, c.source_h, c.width, c.height,
                      int(c.flip_x) | int(c.flip_y) << 1 | int(c.mode) << 2, c.part.x, c.part.y, c.part.w, c.part.h})
        h = h * 1000003u ^ std::hash<int>{}(value);
    return h;
}

std::size_t ScaledPictures::slot_of(const Key& key)
{
    const std::size_t address = reinterpret_cast<std::uintptr_t>(key.picture) >> 4;
    // Two keys may fall on the same slot; get() compares the full key, so a clash costs only a map
    // lookup.
    return (address ^ std::size_t(key.copy.width) * 31 ^ std::size_t(key.copy.height) * 131 ^ std::size_t(key.copy.source_x) * 7) %
           kRememberedSlots;
}

void ScaledPictures::forget_remembered() { remembered_.fill({}); }

SDL_Texture* ScaledPictures::get(const std::shared_ptr<SdlPicture>& picture, const ScaledCopy& copy, std::uint64_t frame)
{
    // Widened before multiplying, so large sizes cannot overflow an int.
    const std::int64_t whole = std::int64_t(copy.width) * copy.height;
    if (!picture || copy.width <= 0 || copy.height <= 0 || whole > kMaxPixels)
        return nullptr;
    const Key key{picture.get(), copy};
    Remembered& slot = remembered_[slot_of(key)];
    // An equal key is not enough, because a new picture can sit at a dead one's address. The entry
    // pointer itself stays good while the map grows, as unordered_map does not move its elements.
    if (slot.entry != nullptr && slot.key == key && same_owner(slot.entry->owner, picture)) {
        slot.entry->last_used = frame;
        return slot.entry->texture;
    }
    // The budget counts what is kept: a 1600 by 1000 copy with a 1280 by 720 part counts 921,600
    // pixels, though the limit above tests all 1,600,000.
    const std::int64_t pixels = copy.part.w > 0 ? std::int64_t(copy.part.w) * copy.part.h : whole;
    auto it = entries_.find(key);
    if (it != entries_.end() && !same_owner(it->second.owner, picture)) {
        erase(it);
        it = entries_.end();
    }
    if (it == entries_.end()) {
        SDL_Surface* source = decoded_->pixels(picture, frame);
        SDL_Texture* made = source == nullptr ? nullptr : make(source, copy);
        // A failure is not recorded, so the next call tries again.
        if (made == nullptr)
            return nullptr;
        it = entries_.emplace(key, Entry{picture, made, frame, pixels}).first;
        pixels_ += pixels;
    }
    it->second.last_used = frame;
    // Set last, because erase() above may have emptied the slots.
    slot = {key, &it->second};
    return it->second.texture;
}

SDL_Texture* ScaledPictures::get_part(const std::shared_ptr<SdlPicture>& picture, const ScaledCopy& whole, SDL_Rect part,
                                      std::uint64_t frame)
{
    if (!picture || part.w <= 0 || part.h <= 0)
        return nullptr;
    // Filed under the whole copy, with no part in the key, so requests for different parts meet in
    // one record. The first part stays on record; a different one gets null and does not replace
    // it.
    auto [it, first] = parts_.try_emplace(Key{picture.get(), whole}, Part{picture, part});
    if (!first && !same_owner(it->second.owner, picture))
        it->second = Part{picture, part};
    const SDL_Rect kept = it->second.part;
    if (kept.x != part.x || kept.y != part.y || kept.w != part.w || kept.h != part.h)
        return nullptr;
    ScaledCopy copy = whole;
    copy.part = part;
    return get(picture, copy, frame);
}

SDL_Texture* ScaledPictures::make(SDL_Surface* source, const ScaledCopy& copy) const
{
    // Scaled at full size even when only a part is kept, so the part's pixels match those of the
    // whole copy.
    SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, copy.width, copy.height, 32, source->format->format);
    if (scaled == nullptr)
        return nullptr;
    SDL_Rect from{copy.source_x, copy.source_y, copy.source_w, copy.source_h};
    SDL_Rect to{0, 0, copy.width, copy.height};
    // Without blending the scaling is a plain stretch; the picture's own mode is put back after.
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_GetSurfaceBlendMode(source, &blend);
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    const int stretched = copy.mode == SDL_ScaleModeNearest ? SDL_BlitScaled(source, &from, scaled, &to)
                                                            : SDL_SoftStretchLinear(source, &from, scaled, &to);
    SDL_SetSurfaceBlendMode(source, blend);
    SDL_Texture* texture = nullptr;
    if (stretched == 0) {
        // Mirrored before the cut, since the part is measured in the copy as drawn.
        mirror(scaled, copy.flip_x, copy.flip_y);
        texture = copy.part.w > 0 ? part_texture(scaled, copy.part) : SDL_CreateTextureFromSurface(renderer_, scaled);
    }
    SDL_FreeSurface(scaled);
    if (texture != nullptr)
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

SDL_Texture* ScaledPictures::part_texture(SDL_Surface* whole, SDL_Rect part) const
{
    SDL_Surface* cut = SDL_CreateRGBSurfaceWithFormat(0, part.w, part.h, 32, whole->format->format);
    if (cut == nullptr)
        return nullptr;
    // With blending on, translucent pixels would mix with the empty surface instead of being
    // copied with their alpha.
    SDL_SetSurfaceBlendMode(whole, SDL_BLENDMODE_NONE);
    SDL_Texture* texture = SDL_BlitSurface(whole, &part, cut, nullptr) == 0 ? SDL_CreateTextureFromSurface(renderer_, cut) : nullptr;
    SDL_FreeSurface(cut);
    return texture;
}

void ScaledPictures::erase(std::unordered_map<Key, Entry, KeyHash>::iterator it)
{
    // The slots hold pointers to entries and must let go before this one is destroyed.
    forget_remembered();
    SDL_DestroyTexture(it->second.texture);
    pixels_ -= it->second.pixels;
    entries_.erase(it);
}

void ScaledPictures::end_frame(std::uint64_t frame)
{
    for (auto it = entries_.begin(); it != entries_.end();) {
        // Taken before the erase, which invalidates `it` but no other iterator.
        const auto next = std::next(it);
        if (it->second.owner.expired())
            erase(it);
        it = next;
    }
    std::erase_if(parts_, [](const auto& entry) { return entry.second.owner.expired(); });
    if (pixels_ <= kBudgetPixels)
        return;
    // Holds copies of the keys, since erase() destroys those in the map while the list is still
    // being walked.
    std::vector<std::pair<std::uint64_t, Key>> unused;
    for (const auto& [key, entry] : entries_)
        if (entry.last_used < frame)
            unused.emplace_back(entry.last_used, key);
    std::sort(unused.begin(), unused.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [last_used, key] : unused) {
        if (pixels_ <= kBudgetPixels)
            break;
        erase(entries_.find(key));
    }
}

void ScaledPictures::clear()
{
    // Textures must go before their renderer does, so an owner can call this early; the
    // destructor's call then finds nothing left.
    for (auto& [key, entry] : entries_)
        SDL_DestroyTexture(entry.texture);
    entries_.clear();
    parts_.clear();
    forget_remembered();
    pixels_ = 0;
}

} // namespace vx
