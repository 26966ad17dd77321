// Statistics files sit in the writable folder, where a crash, a full disk or a user can leave
// anything: every container loader must take any bytes without crashing, and a container it
// loaded must save again. The first input byte picks the class, the rest is the file.
#include "library/stat_containers.h"
#include "fuzz_program.h"
#include "platform/engine/file_utils.h"
#include "common/app_globals.h"

#include <cstdint>
#include <string>

namespace {

template <typename Container>
void load_and_save(Container& container)
{
    container.f_load();
    if (container.m_bl_not_loaded)
        __builtin_trap();
    container.f_save();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::stat_folder_once();
    const int kind = size > 0 ? data[0] % 5 : 0;
    const std::string bytes = size > 1 ? std::string(reinterpret_cast<const char*>(data) + 1, size - 1) : std::string();
    const std::string name = "stat/fuzz";
    vx::write_file(g_s_WritablePath + name, bytes);
    // The type id is taken from the file itself, so the header check lets the entries through.
    const int type = bytes.size() > 1 ? static_cast<unsigned char>(bytes[1]) : 0;
    switch (kind) {
    case 0: {
        C_Stat__str_set set(type, name);
        load_and_save(set);
        break;
    }
    case 1: {
        C_Stat__str_map_str texts(type, name);
        load_and_save(texts);
        break;
    }
    case 2: {
        // Types 0 to 4 belong to the five global per-map files, whose failure action resets them.
        C_Stat_L_w counters(type <= 4 ? 102 : type, name);
        load_and_save(counters);
        break;
    }
    case 3: {
        C_str_map_LL_LL times(type, name);
        load_and_save(times);
        break;
    }
    default: {
        C_Stat_my_maps_24h_chng_w samples;
        samples.m_file_name = name;
        load_and_save(samples);
        break;
    }
    }
    return 0;
}
