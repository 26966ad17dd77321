/*
 * Plays sound files through SDL_mixer, decoding each path on first request and keeping the result
 * until the device closes. Preloading and playing share that cache, so a preloaded sound starts
 * without touching the disk. The cache owns its chunks, and nothing is loaded or played while the
 * device is closed.
 */
#include "platform/desktop/mixer_sound.h"

#include <algorithm>
#include <cmath>

namespace vx {
namespace {

constexpr int kChannels = 16;

} // namespace

MixerSoundOutput::~MixerSoundOutput() { close(); }

bool MixerSoundOutput::open()
{
    if (open_)
        return true;
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0)
        return false;
    Mix_AllocateChannels(kChannels);
    open_ = true;
    return true;
}

void MixerSoundOutput::close()
{
    if (!open_)
        return;
    // Playback stops before the chunks it reads are freed, and the device closes last.
    Mix_HaltChannel(-1);
    for (auto& entry : chunks_)
        Mix_FreeChunk(entry.second);
    chunks_.clear();
    Mix_CloseAudio();
    open_ = false;
}

Mix_Chunk* MixerSoundOutput::chunk(const std::string& path)
{
    if (!open_)
        return nullptr;
    if (auto it = chunks_.find(path); it != chunks_.end())
        return it->second;
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (file == nullptr)
        return nullptr;
    // The file is closed here: SDL_mixer leaks it when it cannot decode the data.
    Mix_Chunk* loaded = Mix_LoadWAV_RW(file, 0);
    SDL_RWclose(file);
    if (loaded != nullptr)
        chunks_[path] = loaded; // a failed file is tried again on the next request
    return loaded;
}

bool MixerSoundOutput::preload(const std::string& path) { return chunk(path) != nullptr; }

bool MixerSoundOutput::play(const std::string& path, bool loop, float volume)
{
    Mix_Chunk* sound = chunk(path);
    if (sound == nullptr)
        return false;
    const int channel = Mix_PlayChannel(-1, sound, loop ? -1 : 0);
    if (channel < 0)
        return false;
    // A NaN or infinite volume plays at full level; 0.5 becomes 64 of 128. A channel keeps its
    // previous volume, so it is set for each sound.
    const float level = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
    Mix_Volume(channel, static_cast<int>(std::lround(level * MIX_MAX_VOLUME)));
    return true;
}

void MixerSoundOutput::stop_all()
{
    if (open_)
        Mix_HaltChannel(-1);
}

} // namespace vx
