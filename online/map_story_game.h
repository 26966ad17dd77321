#pragma once
// Between the map story and the game: a history entry of the controller as a story, and a checked
// received story written into a history entry.
#include "online/map_story.h"

class CGame_Step_Full;

// History entry `entry` with the map statics, the colour shift, the level and, `with_money`, the
// money of every province of the controller's current entry. False when `entry` is not in the history or the map
// size is outside the grid.
bool gf_map_story_of_entry(int entry, bool with_money, C_map_story& out);

// Writes a story that gf_read_map_story accepted: the map statics, the colour shift (and the
// players' colours after it), the level, the target's statistics counters and layers; its money
// entries replace the story layer's received province money.
void gf_take_map_story(const C_map_story& story, CGame_Step_Full& target);
