#pragma once
// The player's own files (the store, the settings, the player id): what a read of one meets,
// setting one aside that cannot be used, and clearing what killed writes left beside it.
#include <string>

namespace vx {

enum class FileState {
    missing,     // nothing under the name
    readable,    // a regular file that opens for reading
    unreadable,  // a regular file that refuses to be opened (permissions, an I/O error)
    not_a_file,  // a folder, a pipe, a device or a link to one
};

// What is under `path`, without blocking on a pipe and without reading it.
FileState file_state(const std::string& path);

// Renames what is under `path` to "<path>.corrupt-<epoch ms>" (a further "-<n>" when that name is
// taken), keeping it for a look; the new name, or "" when nothing could be moved.
std::string set_aside_file(const std::string& path);

// Removes the temporary files "<path>.XXXXXX" that writes of `path` killed half-way left behind.
void remove_write_leftovers(const std::string& path);

} // namespace vx
