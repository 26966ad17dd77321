#pragma once
// What the shell asks of the map-texts store. Until the store joins the program these reach the
// hooks below (empty: nothing happens), which the store or a test installs.
#include <functional>

// The interface language changed (or was picked again): the store switches its texts when its
// language differs.
void gf_map_texts_on_language_changed();
// The players' display names are built again; `bl_all` for every name.
void gf_map_texts_refresh_name_nice(bool bl_all);

extern std::function<void()> g_map_texts_on_language_changed_hook;
extern std::function<void(bool)> g_map_texts_refresh_name_nice_hook;
