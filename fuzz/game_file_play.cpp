// Past the loader: a game file the loader accepts must also play and save a game that loads again.
// Each accepted file is started as the shell starts a loaded game, with every player a bot, played
// for two game turns through the controller's tick, saved as the automatic save, and that save
// started once more.
#include "core/load_save_wrapper.h"
#include "fuzz_program.h"
#include "platform/engine/file_utils.h"
#include "tests/support/bot_game_runner.h"
#include "tests/support/game_reset.h"

#include <cstdint>
#include <string>

namespace {
constexpr const char* k_name = "fuzz_input_file";

std::string input_path() { return g_s_WritablePath + "games/local/vlx_files/" + k_name + ".vlx"; }
std::string automatic_save_path() { return g_s_WritablePath + "games/local/" + C_load_save_wrapper::k_last_game; }
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::program_started_now();
    vx::create_folder(g_s_WritablePath + "games/local/vlx_files/");
    fuzz::write_input(input_path(), data, size);
    {
        vxt::Bot_game_runner runner;
        if (runner.start_from_file(k_name)) {
            if (runner.play(2).turn_never_ended)
                __builtin_trap(); // a bot turn that does not end
            if (!g__LS.f___save___current_game(E_save_file_name_type::e_last_game))
                __builtin_trap(); // the game could not be saved
            if (!runner.start_from_file(C_load_save_wrapper::k_last_game))
                __builtin_trap(); // its save is refused
        }
    }
    vx::remove_file(input_path());
    vx::remove_file(automatic_save_path());
    return 0;
}
