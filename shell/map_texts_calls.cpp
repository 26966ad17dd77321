/*
 * Passes the shell's requests on to g__ATW, or for two of them to a hook when one is installed.
 */
#include "shell/map_texts_calls.h"

#include "library/map_texts.h"
#include "library/stat_instances.h"

std::function<void()> g_map_texts_on_language_changed_hook;
std::function<void(bool)> g_map_texts_refresh_name_nice_hook;

void gf_map_texts_on_language_changed()
{
    if (g_map_texts_on_language_changed_hook)
        g_map_texts_on_language_changed_hook();
    else
        g__ATW.f_on_language_changed();
}

void gf_map_texts_refresh_name_nice(bool bl_all)
{
    if (g_map_texts_refresh_name_nice_hook)
        g_map_texts_refresh_name_nice_hook(bl_all);
    else
        g__ATW.f_refresh_name_nice(bl_all);
}

void gf_map_texts_on_names_screen_switch()
{
    g__ATW.f_can_add_texts_on_Server_for_this_maps();
    // Looks up m_map_key, so the store must already be set to the map being shown.
    g__ATW.m_bl_my_map = g__Server_my_sent_maps__Server_name.m_data.count(g__ATW.m_map_key) != 0;
}
