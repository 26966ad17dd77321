// A downloaded library map file comes from other users: any text and any content key. The first
// line is the content key, the rest the base64 text. A file is accepted only with a valid key,
// 11 bytes or more and the CRC the key names, and is only ever named inside "maps_serv/".
#include "library/map_downloads.h"
#include "library/map_info.h"

#include <lzo/lzoconf.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t line_end = input.find('\n');
    const std::string key = input.substr(0, line_end);
    // An exact-size copy of the text, so a read past its end is a sanitizer error.
    const std::vector<char> text(line_end == std::string::npos ? input.end() : input.begin() + long(line_end) + 1, input.end());
    std::vector<unsigned char> file;
    const bool accepted = gf_verified_map_file(std::string_view(text.data(), text.size()), key, file);
    if (!accepted) {
        if (!file.empty())
            std::abort();
        return 0;
    }
    char crc[9];
    std::snprintf(crc, sizeof crc, "%08x", unsigned(lzo_crc32(0, file.data(), file.size())));
    if (!gf_is_map_content_key(key) || file.size() < 11 || key.substr(key.find('u') + 1, 8) != crc)
        std::abort();
    const std::string path = gf_downloaded_map_path(key);
    if (path.empty() || path.find("..") != std::string::npos ||
        path.substr(path.size() - key.size() - 10, 10) != std::string(g_downloaded_maps_folder))
        std::abort();
    return 0;
}
