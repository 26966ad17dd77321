// Runs a database server for play between machines until Ctrl+C or SIGTERM: redis-server with
// the tree's functions and users, its data and secrets in one folder. Prints how game processes
// reach it; the client password stays in the folder's client.secret. The stop shuts the server
// down cleanly (its data saved); a server whose wrapper dies stops with it.
#include "platform/backend/redis/redis_server.h"

#include <sys/wait.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: db-server [--folder DIR] [--bind ADDRESS] [--port N] [--max-memory-mb N]\n"
                         "                 [--uploads-per-day N] [--upload-mb-per-day N]\n"
                         "       db-server operator UID [--folder DIR]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    vx::db::redis::ServerOptions options;
    options.bind = "0.0.0.0";
    options.port = 6379;
    options.keep_data = true;
    const char* home = std::getenv("HOME");
    options.folder = std::string(home != nullptr ? home : ".") + "/.local/share/velonix/db-server";
    // "operator UID [--folder DIR]": lets a signed-in player write the settings and maps0.
    const bool add_operator = argc >= 3 && std::string(argv[1]) == "operator";
    const int first_option = add_operator ? 3 : 1;
    for (int i = first_option; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const std::string value = argv[i + 1];
        if (name == "--folder")
            options.folder = value;
        else if (name == "--bind")
            options.bind = value;
        else if (name == "--port")
            options.port = std::atoi(value.c_str());
        else if (name == "--max-memory-mb")
            options.max_memory_mb = std::atoi(value.c_str());
        else if (name == "--uploads-per-day")
            options.uploads_per_day = std::atoi(value.c_str());
        else if (name == "--upload-mb-per-day")
            options.upload_bytes_per_day = std::atoll(value.c_str()) << 20;
        else
            return usage();
    }
    if ((argc - first_option) % 2 != 0 || options.max_memory_mb <= 0 || options.uploads_per_day < 0 ||
        options.upload_bytes_per_day < 0)
        return usage();

    if (add_operator) {
        std::string why;
        if (!vx::db::redis::add_operator_to_running_server(options.folder, argv[2], &why)) {
            std::fprintf(stderr, "db-server: %s\n", why.c_str());
            return 1;
        }
        std::printf("db-server: %s is an operator\n", argv[2]);
        return 0;
    }

    // Blocked here and waited for below; the server itself gets them unblocked. SIGCHLD tells
    // of a server that ended on its own.
    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGINT);
    sigaddset(&stop_signals, SIGTERM);
    sigaddset(&stop_signals, SIGCHLD);
    sigprocmask(SIG_BLOCK, &stop_signals, nullptr);

    std::string why;
    auto server = vx::db::redis::LocalServer::start(options, &why);
    if (!server) {
        std::fprintf(stderr, "db-server: %s\n", why.c_str());
        return 1;
    }
    const std::string host = options.bind == "0.0.0.0" ? "<this machine>" : options.bind;
    std::printf("db-server: redis-server %d listening on %s:%d, data in %s\n", static_cast<int>(server->pid()),
                options.bind.c_str(), server->port(), server->folder().c_str());
    std::printf("Players start the game with\n"
                "  VELONIX_DATABASE=redis://%s@%s:%d VELONIX_DATABASE_PASSWORD=\"$(cat %sclient.secret)\" scripts/run\n"
                "(copy client.secret to the other machines; the connection has no TLS: trusted networks only)\n"
                "Ctrl+C stops the server.\n",
                vx::db::redis::LocalServer::client_user, host.c_str(), server->port(), server->folder().c_str());
    std::fflush(stdout);
    int signal_number = 0;
    while (sigwait(&stop_signals, &signal_number) == 0 && signal_number == SIGCHLD) {
        // Looked at, not reaped: the server's stop reaps it.
        siginfo_t ended{};
        if (waitid(P_PID, static_cast<id_t>(server->pid()), &ended, WEXITED | WNOHANG | WNOWAIT) == 0 &&
            ended.si_pid == server->pid()) {
            std::fprintf(stderr, "db-server: redis-server ended on its own (see %sredis.log)\n", server->folder().c_str());
            return 1;
        }
    }
    std::printf("db-server: stopping, the data is saved in %s\n", server->folder().c_str());
    std::fflush(stdout);
    server.reset();
    std::printf("db-server: stopped\n");
    return 0;
}
