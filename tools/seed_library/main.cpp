// Seeds the shared map library of the embedded store in the game's writable folder, so the
// game's library lists other users' maps on a machine without a server. Run before the game:
// the store belongs to one program at a time.
#include "tools/seed_library/seed_library.h"

#include "common/app_globals.h"
#include "platform/backend/backend_app.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/settings_store.h"
#include "core/program_init.h"

#include <cstdio>
#include <string_view>

namespace {

constexpr const char* k_usage =
    "usage: velonix_seed_library [--help]\n"
    "Writes a trial map library (a dozen maps of made-up users, with plays, votes, names and\n"
    "comments) into the embedded store of the game's writable folder: $VELONIX_DATA_DIR when set,\n"
    "else $XDG_DATA_HOME/velonix/, else ~/.local/share/velonix/. Seeding again leaves the same\n"
    "library. Run it while no game runs on that folder.\n";

} // namespace

int main(int argc, char** argv)
{
    // The arguments are looked at before anything touches a folder.
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            std::fputs(k_usage, stdout);
            return 0;
        }
        std::fprintf(stderr, "velonix_seed_library: unknown argument \"%s\"\n%s", argv[i], k_usage);
        return 2;
    }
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
