#pragma once
// What the shell asks of the map-texts store `g__ATW`. A test may install a hook in place of
// the store.
#include <functional>

// The interface language changed (or was picked again): the store switches its texts when its
// language differs.
void gf_map_texts_on_language_changed();
// The players' display names are built again; `bl_all` for every name.
void gf_map_texts_refresh_name_nice(bool bl_all);
// On every switch to the names and comments screen: may a text be added, and is the map mine.
void gf_map_texts_on_names_screen_switch();

extern std::function<void()> g_map_texts_on_language_changed_hook;
extern std::function<void(bool)> g_map_texts_refresh_name_nice_hook;
