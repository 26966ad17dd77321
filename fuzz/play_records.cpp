// The totals file "stat/tot" and the play-time record "stat/tpc" sit in the writable folder:
// both readers take any bytes. Totals that fail their check load as zeros; a record is booked
// or dropped, and never left behind for a name without a kind. The first input byte picks the
// file, the rest is its content.
#include "fuzz_program.h"
#include "library/stat_instances.h"
#include "library/stat_l_w_common.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = [] {
        fuzz::stat_folder_once();
        for (C_Stat_L_w& counters : g__ALW_a)
            counters.m_bl_not_loaded = 0;
        return true;
    }();
    (void)ready;
    const bool totals = size > 0 && (data[0] & 1) != 0;
    const std::string bytes = size > 1 ? std::string(reinterpret_cast<const char*>(data) + 1, size - 1) : std::string();
    if (totals) {
        vx::write_file(g_s_WritablePath + "stat/tot", bytes);
        g__Stat_Total_w.f_load_save___my_stat(0);
        if (bytes.size() != 152)
            for (const int64_t total : g__Stat_Total_w.m_totals)
                if (total != 0)
                    __builtin_trap();
        return 0;
    }
    vx::write_file(g_s_WritablePath + "stat/tpc", bytes);
    // Offline: a server map's record stays for later; every other record is gone afterwards.
    g__ALW_common.f_delete_and_move_last_playing_map_playing_time(false);
    if (vx::file_exists(g_s_WritablePath + "stat/tpc")) {
        const std::size_t space = bytes.find(' ');
        const std::size_t name_at = space == std::string::npos ? space : bytes.find_first_not_of(' ', space);
        const std::string name = name_at == std::string::npos ? std::string() : bytes.substr(name_at);
        if (gf_map_kind(name) != E_map_kind::server)
            __builtin_trap();
    }
    return 0;
}
