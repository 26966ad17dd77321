// Seeds the shared map library of the embedded store in the game's writable folder, so the
// game's library lists other users' maps on a machine without a server. Run before the game:
// the store belongs to one program at a time.
#include "tools/seed_library/seed_library.h"

#include "platform/backend/backend_app.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/settings_store.h"
#include "shell/program_init.h"
#include "shell/shell_globals.h"

#include <cstdio>

int main()
{
    gf_program_init();
    g_s_WritablePath = vx::writable_path();
    vx::settings_store_open_in_memory();
    vx::backend_app_create();
    std::string why;
    const std::vector<C_seeded_map> maps = gf_seed_library(why);
    vx::backend_app_destroy();
    if (maps.empty()) {
        std::fprintf(stderr, "velonix_seed_library: %s\n", why.c_str());
        return 1;
    }
    int shown = 0;
    for (const C_seeded_map& map : maps)
        shown += map.m_shown ? 1 : 0;
    std::printf("velonix_seed_library: %zu maps (%d shown to everyone) in %srtdb/\n", maps.size(), shown, g_s_WritablePath.c_str());
    return 0;
}
