#pragma once
// Set-ups the fuzz targets of the game's own files share, each made once per process on the
// private fuzz folder.
#include "common/app_globals.h"
#include "fuzz_folder.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/settings_store.h"
#include "core/program_init.h"

namespace fuzz {

// The writable folder with its "stat" folder and settings kept in memory, for the library's and
// statistics' files.
inline void stat_folder_once()
{
    static const bool ready = [] {
        g_s_WritablePath = folder();
        vx::create_folder(g_s_WritablePath + "stat");
        vx::settings_store_open_in_memory();
        return true;
    }();
    (void)ready;
}

// The program started on the fuzz folder as the shell starts it; true on the first call only.
inline bool program_started_now()
{
    static bool done = false;
    if (done)
        return false;
    done = true;
    folder();
    gf_program_init();
    return true;
}

} // namespace fuzz
