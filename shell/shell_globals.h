#pragma once
// Globals of the application shell that the game core reads.

// Set while the game being set up or played is an online game.
extern unsigned char g_new_game_asked_network;
