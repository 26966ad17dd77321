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
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const std::string value = argv[i + 1];
        if (name == "--folder")
            options.folder = value;
        else if (name == "--bind")
            options.bind = value;
        else if (name == "--port")
            options.port = std::atoi(value.c_str());
        else {
            std::fprintf(stderr, "usage: db-server [--folder DIR] [--bind ADDRESS] [--port N]\n");
            return 2;
        }
    }
    if ((argc - 1) % 2 != 0) {
        std::fprintf(stderr, "usage: db-server [--folder DIR] [--bind ADDRESS] [--port N]\n");
        return 2;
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
