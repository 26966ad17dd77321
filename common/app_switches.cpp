/*
 * Defines the switches' start values: sound is on, while server exchange, the inappropriate
 * content views and the call trace are off.
 */
#include "common/app_switches.h"

unsigned char g_app_sets_bl__exchange_data_with_Server_allowed = 0;
unsigned char g_app_sets_bl_Show_inappropriate_maps = 0;
unsigned char g_app_sets_bl_Show_inappropriate_texts = 0;
unsigned char g_app_sets_bl_CA_allowed = 0;
unsigned char g_app_sets_bl_Sound_allowed = 1;
unsigned char g_app_sets_bl__exchange_data_with_Server_allowed__OLD = 0;
unsigned char g_app_sets_bl_Show_inappropriate_texts__OLD = 0;
