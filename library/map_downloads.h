#pragma once
// The game files of library maps: checked against their content key before they are written
// into "maps_serv/" under the writable folder.
#include <string>
#include <string_view>
#include <vector>

// The folder of downloaded library maps, below the writable folder.
constexpr const char* g_downloaded_maps_folder = "maps_serv/";

// Decodes a downloaded base64 text into `file` when it is at most as long as the largest game
// file can encode, decodes to 11 bytes or more and its CRC-32 ("%08x") equals the eight
// characters after the first 'u' of `content_key`, which must be a valid content key. False
// (`file` empty) otherwise.
bool gf_verified_map_file(std::string_view text, std::string_view content_key, std::vector<unsigned char>& file);

// The database path of a library map's file: the read-only store for a campaign key.
std::string gf_library_map_file_path(const std::string& key);

// Writable path + "maps_serv/" + content key; empty for anything but a valid content key.
std::string gf_downloaded_map_path(std::string_view content_key);
