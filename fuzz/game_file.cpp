// Game files are shared between players and downloaded from the map library: loading must refuse
// anything malformed without a crash and without touching memory outside the game's grids.
#include "common/app_globals.h"
#include "core/game_info.h"
#include "core/game_step.h"
#include "core/load_save_wrapper.h"
#include "fuzz_program.h"
#include "platform/engine/file_utils.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (fuzz::program_started_now()) {
        gpGI = new CGame_Info();
        vx::create_folder(g_s_WritablePath + "games/local/vlx_files/");
    }
    if (!g_p_GSS_start)
        g_p_GSS_start = new CGame_Step_Start();
    // The parser on its own, as the online layer would hand it a buffer.
    g__LS.m_buffer.assign(data, data + size);
    g__LS.f___load___current_game_to_memory();
    g__LS.m_buffer.clear();
    // The whole load from a file, with the decompression of a compressed body.
    const std::string name = "fuzz_input_file";
    const std::string path = g_s_WritablePath + "games/local/vlx_files/" + name + ".vlx";
    fuzz::write_input(path, data, size);
    g__LS.m_s_file_name = name;
    g__LS.f___load___current_game(false);
    vx::remove_file(path);
    return 0;
}
