#pragma once
// Application globals that the game core and the layers above it read.
#include <string>

// Set while the game being set up or played is an online game.
extern unsigned char g_new_game_asked_network;

// The engine's writable folder, ending with "/"; set by the program initialisation.
extern std::string g_s_WritablePath;

// Request for a fresh listing of the local map folder; 1 at program start and after a named save.
extern unsigned char g_bl_need_to_call__listFilesAsync__local_files;

// The window's size in pixels, kept up to date by the platform.
extern int g_window_w_px;
extern int g_window_h_px;
