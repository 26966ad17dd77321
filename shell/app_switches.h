#pragma once
// The application switches the settings dialog writes.

// Data exchange with the server allowed: no library or text data is read or written without it.
extern unsigned char g_app_sets_bl__exchange_data_with_Server_allowed;
// Library maps without enough good votes are listed too.
extern unsigned char g_app_sets_bl_Show_inappropriate_maps;
