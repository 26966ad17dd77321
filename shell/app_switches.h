#pragma once
// The application switches the settings dialog writes, one byte each. Before the settings are
// read: sound on, all others off.

// Data exchange with the server allowed: no library or text data is read or written without it.
extern unsigned char g_app_sets_bl__exchange_data_with_Server_allowed;
// Its value when the settings dialog opened (the dialog sets it).
extern unsigned char g_app_sets_bl__exchange_data_with_Server_allowed__OLD;
// The call trace on.
extern unsigned char g_app_sets_bl_CA_allowed;
// Sound effects on.
extern unsigned char g_app_sets_bl_Sound_allowed;
// Server maps marked inappropriate are shown.
extern unsigned char g_app_sets_bl_Show_inappropriate_maps;
// Unapproved map names and comments are shown, and the value the display names were chosen with.
extern unsigned char g_app_sets_bl_Show_inappropriate_texts;
extern unsigned char g_app_sets_bl_Show_inappropriate_texts__OLD;
