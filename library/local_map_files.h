#pragma once
// The listing of the local map folder "games/local/vlx_files/" into the map selection record.
#include <string>
#include <vector>

// Starts the asynchronous listing when one is asked for and none is running (the shell's tick
// calls it); false when nothing was started.
bool gf_list_local_map_files_if_asked();

// Completion of the listing, on the main thread: the full paths found, in the engine's order.
void gf_listFilesAsync__callback(std::vector<std::string> paths);

// Completion of an asynchronous file removal; the result is not needed.
void gf_file_deleted__callback(bool removed);
