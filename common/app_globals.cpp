/*
 * Defines the shared application state with its values at program start.
 */
#include "common/app_globals.h"

unsigned char g_new_game_asked_network = 0;
std::string g_s_WritablePath;
unsigned char g_bl_need_to_call__listFilesAsync__local_files = 1;
int g_window_w_px = 0;
int g_window_h_px = 0;
