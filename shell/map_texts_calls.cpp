#include "shell/map_texts_calls.h"

std::function<void()> g_map_texts_on_language_changed_hook;
std::function<void(bool)> g_map_texts_refresh_name_nice_hook;

void gf_map_texts_on_language_changed()
{
    if (g_map_texts_on_language_changed_hook)
        g_map_texts_on_language_changed_hook();
}

void gf_map_texts_refresh_name_nice(bool bl_all)
{
    if (g_map_texts_refresh_name_nice_hook)
        g_map_texts_refresh_name_nice_hook(bl_all);
}
