// Opens the player's files as the game does, as a user without privileges when started by root
// (root reads a file of mode 000), so that a file without read permission meets the game as it
// meets a player. Prints each file problem reported ("problem <n> <path>"), then what it found.
//
//   velonix_file_opener settings <file>    "value <the string under key \"k\">"
//   velonix_file_opener store <file>       "set aside <path>" ("" when none)
//   velonix_file_opener game <data folder> "database" with the sign-in's user, or "no database"
#include "platform/backend/backend_app.h"
#include "platform/backend/backend_modules.h"
#include "platform/backend/embedded_store.h"
#include "platform/engine/file_problems.h"
#include "platform/engine/main_thread.h"
#include "platform/engine/settings_store.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include <grp.h>
#include <unistd.h>

namespace {

bool drop_privileges()
{
    constexpr uid_t nobody = 65534;
    return ::geteuid() != 0 || (::setgroups(0, nullptr) == 0 && ::setgid(nobody) == 0 && ::setuid(nobody) == 0);
}

void print_problems()
{
    for (const auto& report : vx::take_file_problems())
        std::printf("problem %d %s\n", static_cast<int>(report.problem), report.path.c_str());
}

void open_game(const std::string& folder)
{
    ::setenv("VELONIX_DATA_DIR", folder.c_str(), 1);
    vx::backend_app_create();
    vx::db::Auth* auth = vx::backend_auth();
    print_problems();
    if (auth == nullptr) {
        std::printf("no database\n");
        return;
    }
    auto signed_in = auth->sign_in_anonymously();
    while (signed_in.status() == vx::db::FutureStatus::pending)
        vx::run_main_thread_posts();
    std::printf("database %s\n", auth->current_user() ? auth->current_user()->uid.c_str() : "");
    vx::backend_app_destroy();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3 || !drop_privileges())
        return 2;
    const std::string what = argv[1];
    const std::string path = argv[2];
    if (what == "settings") {
        vx::SettingsStore store(path);
        print_problems();
        std::printf("value %s\n", store.get_string("k", "").c_str());
    } else if (what == "store") {
        auto store = vx::db::EmbeddedStore::open_file(path);
        print_problems();
        std::printf("set aside %s\n", store ? store->set_aside_path().c_str() : "(no store)");
    } else if (what == "game") {
        open_game(path);
    } else {
        return 2;
    }
    return 0;
}
