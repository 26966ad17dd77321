#include "library/local_map_files.h"

#include "common/app_globals.h"
#include "library/map_selection_list.h"
#include "library/stat_s_w.h"
#include "platform/engine/file_utils.h"

#include <string_view>

namespace {
constexpr std::string_view k_extension = ".vlx";
// Names the game makes are longer than this; shorter ones are not listed.
constexpr size_t k_shortest_name = 12;

// The map name of a listed path, or "" when the path is not a map file of the folder.
std::string map_name_of(const std::string& path, const std::string& folder)
{
    const size_t L = folder.size();
    if (path.size() <= L + k_shortest_name + k_extension.size() - 1 || path.compare(0, L, folder) != 0)
        return {};
    if (path.rfind(k_extension) != path.size() - k_extension.size())
        return {};
    return path.substr(L, path.size() - L - k_extension.size());
}
} // namespace

bool gf_list_local_map_files_if_asked()
{
    // A list being rebuilt still reads the names of the last listing.
    if (!g_bl_need_to_call__listFilesAsync__local_files || g__LW.m_bl_listing || g__ASW.m_bl_rebuilding)
        return false;
    g_bl_need_to_call__listFilesAsync__local_files = 0;
    g__ASW.m_shown.clear();
    g__LW.m_shown_names.clear();
    g__LW.m_listed_names.clear();
    g__LW.m_mark_bits.clear();
    g__LW.m_bl_listing = 1;
    g__LW.m_bl_listed_for_menu = 0;
    g__LW.m_bl_listed_for_list = 0;
    g__LW.m_folder = g_s_WritablePath + "games/local/vlx_files/";
    vx::list_files_async(g__LW.m_folder, gf_listFilesAsync__callback);
    return true;
}

void gf_listFilesAsync__callback(std::vector<std::string> paths)
{
    g__LW.m_mark_bits.clear();
    g__LW.m_shown_names.clear();
    g__LW.m_listed_names.clear();
    g__LW.m_listed_names.reserve(paths.size());
    g__LW.m_longest_name_row = -1;
    for (const std::string& path : paths) {
        std::string name = map_name_of(path, g__LW.m_folder);
        if (!name.empty())
            g__LW.m_listed_names.push_back(std::move(name));
    }
    g__LW.m_bl_listing = 0;
    g__LW.m_bl_listed_for_menu = 1;
    g__LW.m_bl_listed_for_list = 1;
}

void gf_file_deleted__callback(bool) {}
