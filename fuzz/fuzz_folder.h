#pragma once
// A private folder for what a fuzz target writes, made on first use and removed with its contents
// when the program ends. The game's writable folder is pointed there too, so fuzzing never touches
// the player's own files and leaves nothing behind.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace fuzz {

namespace detail {
// Plain storage: it must still be readable by the removal at exit, after static destructors ran.
inline char g_folder[4096];

inline void remove_folder()
{
    std::error_code error;
    std::filesystem::remove_all(g_folder, error);
}
} // namespace detail

// The folder, ending with "/"; also VELONIX_DATA_DIR from then on.
inline std::string folder()
{
    if (detail::g_folder[0] == 0) {
        const char* tmp = std::getenv("TMPDIR");
        std::snprintf(detail::g_folder, sizeof detail::g_folder, "%s/velonix_fuzz_XXXXXX", tmp && *tmp ? tmp : "/tmp");
        if (!mkdtemp(detail::g_folder))
            std::abort();
        std::atexit(detail::remove_folder);
        setenv("VELONIX_DATA_DIR", detail::g_folder, 1);
    }
    return std::string(detail::g_folder) + "/";
}

// Writes a fuzz input to a file as it stands, without the flushes to the disk of the game's own
// writes, which would only slow the fuzzer down.
inline void write_input(const std::string& path, const uint8_t* data, size_t size)
{
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
        if (size > 0)
            std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
}

} // namespace fuzz
