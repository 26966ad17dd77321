#pragma once
// The five sound effects, played by id through the engine's sound interface while sound is on.
// Each file is handed to the engine for preloading on its first play. Main thread only.
#include <set>

namespace E_SOUND_ID {
enum e_sound_id {
    e_ticking = 2091,
    e_make_a_photo = 2092,
    e_the_game_very_start = 9900,
    e_coin_long = 9910,
    e_coin_short = 9920,
};
}

// The ids whose files were handed to the engine for preloading; only grows.
extern std::set<int> g_preloaded_sounds_map;

// Plays the sound once (a sound still playing gets a second, overlapping playback). Id 0, an
// unknown id, or sound switched off: nothing.
void gf_playSound(int sound_id);
// With `stop_all` every playing sound stops; the second flag has no effect.
void gf_stop_Sound_group(bool stop_all, bool unused);
