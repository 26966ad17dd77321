#pragma once
// What the game files ask of the map library: where a downloaded library map's file is, and which
// library map is being played. Filled in beside the library's catalogue; unfilled, no library map
// exists.
#include <string>

struct CLibrary_hooks
{
    // The file of the library map with this name (its entry's key) in the table in use; empty when
    // the table holds no such entry.
    std::string (*m_downloaded_map_path)(const std::string& name) = nullptr;
    // No library map is being played.
    void (*m_forget_playing_map)() = nullptr;
    // The library map of this name was loaded and is being played.
    void (*m_playing_map_loaded)(const std::string& name) = nullptr;
};

extern CLibrary_hooks g_library_hooks;
