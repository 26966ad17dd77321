#pragma once
// Sound effects through SDL_mixer: the engine's sound output while the desktop backend runs.
// A machine without audio leaves it closed, and then every request quietly fails.
#include "platform/engine/sound.h"

#include <SDL_mixer.h>

#include <string>
#include <unordered_map>

namespace vx {

class MixerSoundOutput : public SoundOutput {
public:
    MixerSoundOutput() = default;
    ~MixerSoundOutput() override;
    MixerSoundOutput(const MixerSoundOutput&) = delete;
    MixerSoundOutput& operator=(const MixerSoundOutput&) = delete;

    // Opens the audio device (SDL's audio subsystem must be initialised); false when there is none.
    bool open();
    void close();
    bool is_open() const { return open_; }

    // Files are decoded by content, whatever their name says (WAV data under ".mp3" names).
    bool preload(const std::string& path) override;
    // Volume 0..1 (clamped), on a free channel; false when none is free or the file fails.
    bool play(const std::string& path, bool loop, float volume) override;
    void stop_all() override;

private:
    Mix_Chunk* chunk(const std::string& path);

    bool open_ = false;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
};

} // namespace vx
