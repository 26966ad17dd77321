/*
 * Holds two of the settings switches, both off until something sets them.
 */
#include "shell/app_switches.h"

unsigned char g_app_sets_bl__exchange_data_with_Server_allowed = 0;
unsigned char g_app_sets_bl_Show_inappropriate_maps = 0;
