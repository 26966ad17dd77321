/*
 * Classifies, renames and sweeps files by path without reading their contents; the functions share
 * no state, and failures come back as a state, an empty string or an early end of the sweep.
 */
#include "platform/engine/kept_files.h"

#include "platform/engine/clock.h"

#include <algorithm>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace vx {
namespace {

// The six characters mkstemp puts in place of "XXXXXX".
bool is_temporary_suffix(const std::string& suffix)
{
    return suffix.size() == 7 && suffix[0] == '.' && std::all_of(suffix.begin() + 1, suffix.end(), [](char c) {
               return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
           });
}

} // namespace

FileState file_state(const std::string& path)
{
    struct stat info {};
    // lstat looks at the link itself, so a dangling link passes here, fails at the stat below and
    // counts as not_a_file, not as missing.
    if (::lstat(path.c_str(), &info) != 0)
        return FileState::missing;
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return FileState::not_a_file;
    // O_NONBLOCK keeps the open from hanging should a pipe take the name after the stat above.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return FileState::unreadable;
    ::close(fd);
    return FileState::readable;
}

std::string set_aside_file(const std::string& path)
{
    const std::string stem = path + ".corrupt-" + std::to_string(epoch_ms());
    std::string aside = stem;
    std::error_code error;
    // symlink_status does not follow links, so a dangling link also counts as a taken name.
    for (int n = 1; fs::symlink_status(aside, error).type() != fs::file_type::not_found; ++n)
        aside = stem + "-" + std::to_string(n);
    fs::rename(path, aside, error);
    return error ? std::string() : aside;
}

void remove_write_leftovers(const std::string& path)
{
    const fs::path file(path);
    const std::string name = file.filename().string();
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    std::error_code error;
    for (fs::directory_iterator it(folder, error); !error && it != fs::directory_iterator(); it.increment(error)) {
        const std::string entry = it->path().filename().string();
        // Kept apart from `error`, which ends the loop: one entry that cannot be checked or
        // removed does not stop the sweep.
        std::error_code type_error;
        // The size test comes first so that substr gets exactly the seven-character tail: for
        // "save", "save.Ab3xZ9" has 4 + 7 characters.
        if (entry.size() == name.size() + 7 && entry.compare(0, name.size(), name) == 0 &&
            is_temporary_suffix(entry.substr(name.size())) && it->is_regular_file(type_error))
            fs::remove(it->path(), type_error);
    }
}

} // namespace vx
