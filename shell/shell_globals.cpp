/*
 * Holds the online-game mark, 0 until something sets it.
 */
#include "shell/shell_globals.h"

unsigned char g_new_game_asked_network = 0;
