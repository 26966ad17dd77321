/*
 * Builds the ordered list of folders to search and installs that same list, in the same order, in
 * both the texture cache and the file lookup.
 */
#include "platform/desktop/resource_folders.h"

#include "platform/engine/file_utils.h"
#include "platform/engine/texture_cache.h"

#include <filesystem>

namespace vx {

std::vector<std::string> resource_folders(const std::string& working_folder, const char* res_dir,
                                          const std::string& build_res_dir)
{
    std::vector<std::string> folders{(std::filesystem::path(working_folder) / "res").string()};
    if (res_dir != nullptr && *res_dir != '\0')
        folders.emplace_back(res_dir);
    else if (!build_res_dir.empty())
        folders.push_back(build_res_dir);
    return folders;
}

void install_resource_folders(const std::vector<std::string>& folders)
{
    // Both lists are emptied first, so a second call replaces the earlier folders instead of
    // adding behind them.
    texture_cache().clear_search_paths();
    clear_search_paths();
    for (const auto& folder : folders) {
        texture_cache().add_search_path(folder);
        add_search_path(folder);
    }
}

} // namespace vx
