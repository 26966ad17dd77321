#include "shell/local_map_listing.h"

#include "browser/map_selection_list.h"
#include "library/stat_s_w.h"
#include "platform/engine/file_utils.h"
#include "dialogs/my_node_panel.h"
#include "shell/screen_globals.h"
#include "shell/shell_globals.h"

namespace {

constexpr int kLoad_menu_screen = 24;
constexpr const char* kLocal_maps_folder = "games/local/vlx_files/";
constexpr std::string_view kExtension = ".vlx";
// Shorter paths cannot hold a saved map's name.
constexpr std::size_t kShortest_name = 15;

} // namespace

void gf_tick_local_map_listing()
{
    C_load_delete_map_selection_list_data_wrapper& lw = g__LW;
    // The load menu enables its local-map rows by the listing: it lays out again after one.
    if (lw.m_bl_listed_for_menu && g_Scene_now == kLoad_menu_screen) {
        lw.m_bl_listed_for_menu = 0;
        if (CmyNodePanel* menu = g_game_Screens[kLoad_menu_screen])
            menu->m_relayout_countdown = 2;
    }
    if (!g_bl_need_to_call__listFilesAsync__local_files || lw.m_bl_listing || g__ASW.m_bl_rebuilding)
        return;
    g_bl_need_to_call__listFilesAsync__local_files = 0;
    lw.m_listed_names.clear();
    g__ASW.m_shown.clear();
    lw.m_shown_names.clear();
    lw.m_mark_bits.clear();
    lw.m_bl_listing = 1;
    lw.m_bl_listed_for_menu = 0;
    lw.m_bl_listed_for_list = 0;
    lw.m_folder = g_s_WritablePath + kLocal_maps_folder;
    vx::list_files_async(lw.m_folder, [](std::vector<std::string> paths) { gf_listFilesAsync__callback(paths); });
}

void gf_listFilesAsync__callback(const std::vector<std::string>& paths)
{
    C_load_delete_map_selection_list_data_wrapper& lw = g__LW;
    const std::size_t folder = lw.m_folder.size();
    for (const std::string& path : paths) {
        if (path.size() <= folder + kShortest_name || !path.ends_with(kExtension) || path.compare(0, folder, lw.m_folder) != 0)
            continue;
        lw.m_listed_names.push_back(path.substr(folder, path.size() - folder - kExtension.size()));
    }
    lw.m_longest_name_row = -1;
    lw.m_bl_listing = 0;
    lw.m_bl_listed_for_menu = 1;
    lw.m_bl_listed_for_list = 1;
}
