/*
 * Records each sound request and passes it to the registered output, if there is one. Names are
 * resolved to files here, so the output receives only paths that were found.
 */
#include "platform/engine/sound.h"

#include "platform/engine/file_utils.h"
#include "platform/engine/main_thread.h"

#include <utility>

namespace vx {
namespace {

SoundOutput* g_output = nullptr;
std::vector<SoundRequest> g_requests;

} // namespace

void set_sound_output(SoundOutput* output)
{
    g_output = output;
}

void sound_preload(const std::string& name, std::function<void(bool)> done)
{
    // Recorded before the lookup, so names that cannot be found appear in the list too.
    g_requests.push_back({SoundRequest::Kind::preload, name});
    const std::string path = full_path_for_asset(name);
    bool ok = !path.empty();
    if (ok && g_output != nullptr)
        ok = g_output->preload(path);
    // Posted rather than called, so done never runs inside sound_preload, even when the sound is
    // missing.
    if (done)
        post_to_main_thread([ok, done = std::move(done)] { done(ok); });
}

void sound_play(const std::string& name, bool loop, float volume)
{
    g_requests.push_back({SoundRequest::Kind::play, name, loop, volume});
    if (g_output == nullptr)
        return;
    const std::string path = full_path_for_asset(name);
    if (!path.empty())
        g_output->play(path, loop, volume);
}

void sound_stop_all()
{
    g_requests.push_back({SoundRequest::Kind::stop_all, {}});
    if (g_output != nullptr)
        g_output->stop_all();
}

const std::vector<SoundRequest>& sound_requests()
{
    return g_requests;
}

void clear_sound_requests()
{
    g_requests.clear();
}

} // namespace vx
