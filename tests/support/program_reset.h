#pragma once
// The end of a run of the whole program inside a test process: the run's long-lived objects
// (the online controller, the remote settings' listener, the backend app) end as the program's
// end ends them, and every global of the shell, the library and the core is back at its
// program-start value. The next test of the binary then starts the game as a fresh process
// would, whatever the tests before it left.
#include "library/get_settings_from_server.h"
#include "online/nmpe2.h"
#include "platform/backend/backend_app.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/main_thread.h"
#include "support/core_reset.h"
#include "support/library_seed.h"
#include "support/shell_reset.h"

#include <cstdlib>

inline void gf_reset_program_state()
{
    gf_reset_shell_globals();
    // The file worker's completions and the store's deliveries of the run are dropped unheard.
    vx::wait_for_file_work();
    vx::clear_main_thread_posts();
    delete g_p_nmpe_2;
    g_p_nmpe_2 = nullptr;
    g__gsfs.f_reset();
    vxt::reset_library_globals();
    gf_reset_core_globals();
    gf_reset_files_globals();
    // The C library's generator as a process starts it.
    std::srand(1);
    vx::backend_app_destroy();
    vx::clear_main_thread_posts();
}
