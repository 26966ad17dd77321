#pragma once
// The application switches the settings dialog writes, and the settings keys that keep them.

// Data exchange with the server allowed: no library or text data is read or written without it.
extern unsigned char g_app_sets_bl__exchange_data_with_Server_allowed;
// Moderator views: maps marked inappropriate are listed, texts not yet approved are shown.
extern unsigned char g_app_sets_bl_Show_inappropriate_maps;
extern unsigned char g_app_sets_bl_Show_inappropriate_texts;
// The call trace to the crash log.
extern unsigned char g_app_sets_bl_CA_allowed;
// Sound effects.
extern unsigned char g_app_sets_bl_Sound_allowed;

// The server and texts switches as they were when the settings dialog was built and when the
// display names were last refreshed: closing the dialog acts on a change only.
extern unsigned char g_app_sets_bl__exchange_data_with_Server_allowed__OLD;
extern unsigned char g_app_sets_bl_Show_inappropriate_texts__OLD;

inline const char* const kShow_inappropriate_maps_key = "Show_inappropriate_maps";
inline const char* const kShow_inappropriate_texts_key = "Show_inappropriate_texts";
inline const char* const kLogging_enabled_key = "logging_enabled";
inline const char* const kSound_enabled_key = "sound_enabled";
