// The library caches sit in the writable folder, where anything can be left: both loaders take
// any bytes, and what they loaded saves and loads back unchanged. The first input byte picks
// the file, the rest is its content.
#include "library/stat_s_w.h"
#include "fuzz_program.h"
#include "platform/engine/file_utils.h"
#include "common/app_globals.h"

#include <cstdint>
#include <string>

namespace {

bool same_tables(const C_Stat_S_w::Table& a, const C_Stat_S_w::Table& b)
{
    if (a.size() != b.size())
        return false;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
        if (i->first != j->first || i->second.m_info != j->second.m_info || i->second.m_rate != j->second.m_rate ||
            i->second.m_play_time != j->second.m_play_time || i->second.m_my_last_start != j->second.m_my_last_start)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::stat_folder_once();
    const bool local = size > 0 && (data[0] & 1) != 0;
    const std::string bytes = size > 1 ? std::string(reinterpret_cast<const char*>(data) + 1, size - 1) : std::string();
    if (local) {
        // A fixed library of one map for my values to land on.
        static const std::string server = std::string("\0\x21\x01\x01\0\0\0\x05-NkEy\x34", 14) +
                                          "q4 w20 h15 u1234abcd f0274_20x15_2023-01-02_10.11.12" + std::string(40, '\1');
        vx::write_file(g_s_WritablePath + "stat/s_srv", server);
        vx::write_file(g_s_WritablePath + "stat/s_loc", bytes);
    } else {
        vx::write_file(g_s_WritablePath + "stat/s_srv", bytes);
        vx::remove_file(g_s_WritablePath + "stat/s_loc");
    }

    C_Stat_S_w library(33);
    library.f_load_Server_stat();
    library.f_load_Local__stat();
    library.f_after_load__Server_then_local_stat();
    library.f_save_Server_stat();
    library.f_save_Local__stat();

    C_Stat_S_w again(33);
    again.f_load_Server_stat();
    again.f_load_Local__stat();
    again.f_after_load__Server_then_local_stat();
    // Entries without a players count or an area are not cached.
    for (auto it = library.m_maps[0].begin(); it != library.m_maps[0].end();)
        it = it->second.m_players == 0 || it->second.m_area == 0 ? library.m_maps[0].erase(it) : std::next(it);
    if (!same_tables(library.m_maps[0], again.m_maps[0]))
        __builtin_trap();
    return 0;
}
