#pragma once
// Sound effects by asset name ("mp3/..."): preload with a completion, play (overlapping plays
// allowed, failures silent) and stop all. Headless, every request is recorded and nothing is
// heard; an output (the desktop backend's mixer) registered with set_sound_output makes it
// audible. Main thread only.
#include <functional>
#include <string>
#include <vector>

namespace vx {

// What a backend that makes sounds audible provides. Paths are resolved files.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    virtual bool preload(const std::string& path) = 0;
    virtual bool play(const std::string& path, bool loop, float volume) = 0;
    virtual void stop_all() = 0;
};

// Registers the output (null: headless again). The caller keeps it alive while registered.
void set_sound_output(SoundOutput* output);

struct SoundRequest {
    enum class Kind { preload, play, stop_all };
    Kind kind;
    std::string name; // as asked; empty for stop_all
    bool loop = false;
    float volume = 1.0f;
    bool operator==(const SoundRequest&) const = default;
};

// Loads the sound ahead of its first play; `done` runs on the main thread at the next frame
// boundary with whether the sound was found (and, with an output, loaded).
void sound_preload(const std::string& name, std::function<void(bool)> done = {});
// Starts one more playback of the sound; a sound that cannot be found or played is skipped.
void sound_play(const std::string& name, bool loop = false, float volume = 1.0f);
void sound_stop_all();

// Every request since the last clear, in order.
const std::vector<SoundRequest>& sound_requests();
void clear_sound_requests();

} // namespace vx
