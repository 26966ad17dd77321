// Runs a database server for play between machines until Ctrl+C: redis-server with the tree's
// functions and users, its data and secrets in one folder. Prints how game processes reach it;
// the client password stays in the folder's client.secret.
#include "platform/backend/redis/redis_server.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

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
        else {
            std::fprintf(stderr, "usage: db-server [--folder DIR] [--bind ADDRESS] [--port N] | operator UID [--folder DIR]\n");
            return 2;
        }
    }
    if ((argc - first_option) % 2 != 0) {
        std::fprintf(stderr, "usage: db-server [--folder DIR] [--bind ADDRESS] [--port N]\n");
        return 2;
    }

    if (add_operator) {
        std::string why;
        if (!vx::db::redis::add_operator_to_running_server(options.folder, argv[2], &why)) {
            std::fprintf(stderr, "db-server: %s\n", why.c_str());
            return 1;
        }
        std::printf("db-server: %s is an operator\n", argv[2]);
        return 0;
    }

    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGINT);
    sigaddset(&stop_signals, SIGTERM);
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
    sigwait(&stop_signals, &signal_number);
    std::printf("db-server: stopping\n");
    return 0;
}
