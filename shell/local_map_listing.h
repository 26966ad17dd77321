#pragma once
// The listing of the local map folder that the map menus and the map list read.
#include <string>
#include <vector>

// When a listing is asked, none runs and the library is not rebuilding its list: empties the
// local lists and lists "games/local/vlx_files/" under the writable folder in the background.
void gf_tick_local_map_listing();

// The listing's result: the map names (without folder and ".vlx") of the paths that end in
// ".vlx" and are longer than the folder plus 15 characters.
void gf_listFilesAsync__callback(const std::vector<std::string>& paths);
