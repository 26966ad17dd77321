#pragma once
// Every picture and sound the game loads by name, with the size and the drawing of each:
// the one list that the generator writes and its test checks.
#include "tools/canvas.h"

#include <functional>
#include <string>
#include <vector>

namespace tools {

struct PictureEntry {
    std::string name; // under the resource folder, e.g. "png/coin.png"
    int width;
    int height;
    std::function<void(Canvas&)> draw;
};

enum class SoundKind { ticking, photo, game_start, coins_long, coin_short };

struct SoundSpec {
    std::string name; // e.g. "mp3/__snd__coin_short.mp3" (WAV data: the mixer reads the content)
    SoundKind kind;
};

const std::vector<PictureEntry>& picture_list();
const std::vector<SoundSpec>& sound_list();

} // namespace tools
