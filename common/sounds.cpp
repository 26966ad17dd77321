/*
 * Maps sound ids to files and passes the plays to the engine. A play passes the id and switch
 * checks, then the file lookup, and requests preloading before playback. The set of ids carries
 * over between calls, so a file is handed over for preloading once.
 */
#include "common/sounds.h"

#include "common/app_switches.h"
#include "platform/engine/sound.h"

namespace {

const char* sound_file(int sound_id)
{
    switch (sound_id) {
    case E_SOUND_ID::e_ticking:
        return "mp3/__snd__ticking.mp3";
    case E_SOUND_ID::e_make_a_photo:
        return "mp3/__snd__make_a_photo.mp3";
    case E_SOUND_ID::e_the_game_very_start:
        return "mp3/__snd__the_game_very_start.mp3";
    case E_SOUND_ID::e_coin_long:
        return "mp3/__snd__coin_long.mp3";
    case E_SOUND_ID::e_coin_short:
        return "mp3/__snd__coin_short.mp3";
    default:
        return nullptr;
    }
}

} // namespace

std::set<int> g_preloaded_sounds_map;

void gf_playSound(int sound_id)
{
    if (sound_id == 0 || !g_app_sets_bl_Sound_allowed)
        return;
    // Looked up before the insert below, so an id without a file never enters the set.
    const char* file = sound_file(sound_id);
    if (!file)
        return;
    // The play follows at once; the engine plays what it has loaded by then.
    if (g_preloaded_sounds_map.insert(sound_id).second)
        vx::sound_preload(file);
    vx::sound_play(file, false, 1.0f);
}

void gf_stop_Sound_group(bool stop_all, bool)
{
    if (stop_all)
        vx::sound_stop_all();
}
