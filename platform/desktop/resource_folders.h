#pragma once
// Where the desktop program looks for its pictures and sounds ("png/coin.png", "mp3/...").
#include <string>
#include <vector>

namespace vx {

// First match wins: the working folder's own res/ (so real art replaces the stand-ins), then
// `res_dir` (VELONIX_RES_DIR) when it is set and not empty, else the build's generated res/.
std::vector<std::string> resource_folders(const std::string& working_folder, const char* res_dir,
                                          const std::string& build_res_dir);

// Makes both the picture cache and the sound lookup search `folders`, in order.
void install_resource_folders(const std::vector<std::string>& folders);

} // namespace vx
