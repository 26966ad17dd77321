#pragma once
// Local files: the writable folder, whole-file reads and writes, and the asynchronous listing
// and removal whose completions run on the main thread. Paths are used as given (the game
// passes the writable folder plus a relative path).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

// The writable folder, always ending with "/": $VELONIX_DATA_DIR when set, else
// $XDG_DATA_HOME/velonix/, else ~/.local/share/velonix/. Created on first use.
std::string writable_path();

// The most a read takes unless the caller names its own bound.
constexpr std::size_t k_read_limit = 64u << 20;

// Reads the whole file into `out`; false (and `out` untouched) when it cannot be read, is not a
// regular file (a pipe, a device) or holds more than max_bytes. Never blocks on a pipe.
bool read_file(const std::string& path, std::vector<std::uint8_t>& out, std::size_t max_bytes = k_read_limit);
bool read_file(const std::string& path, std::string& out, std::size_t max_bytes = k_read_limit);

// Replaces the file with `bytes`: written to a temporary file of its own beside it, flushed to
// the disk and renamed over it, so the file holds either its old or its new content, never half
// of one, even when several processes write it at once or the power fails.
bool write_file(const std::string& path, std::string_view bytes);
bool write_file(const std::string& path, const std::vector<std::uint8_t>& bytes);

// True for an existing regular file.
bool file_exists(const std::string& path);
bool folder_exists(const std::string& path);

// Size in bytes of a regular file; -1 when there is none.
std::int64_t file_size(const std::string& path);

// Creates the folder and its missing parents; an existing folder counts as success.
bool create_folder(const std::string& path);

// Removes a file or an empty folder; false when nothing was removed.
bool remove_file(const std::string& path);

// Lists `folder` (not recursively) on a worker thread. `done` runs on the main thread at a
// frame boundary with the full paths found, each `folder` (plus "/" when it has none)
// followed by the entry's name, folders with a trailing "/"; unordered; empty when the
// folder cannot be read.
void list_files_async(const std::string& folder, std::function<void(std::vector<std::string>)> done);

// Removes a file on the worker thread; `done` gets the result on the main thread.
void remove_file_async(const std::string& path, std::function<void(bool)> done);

// Writes the file as write_file does, on the worker thread, after everything queued before it;
// `done` gets the result on the main thread.
void write_file_async(const std::string& path, std::string bytes, std::function<void(bool)> done);

// Blocks until the worker has finished everything queued so far (their completions are
// then posted, not yet run). For shutdown and tests.
void wait_for_file_work();

// Asset search: names such as "png/coin.png" are looked up under each search path in the
// order added. A relative search path is taken from the working folder.
void add_search_path(const std::string& folder);
void clear_search_paths();
// The path of the first existing file for `name`; "" when none has it.
std::string full_path_for_asset(const std::string& name);

} // namespace vx
