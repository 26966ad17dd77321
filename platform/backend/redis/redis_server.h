#pragma once
// Starts and stops a redis-server of our own: its own folder (configuration, secrets and data,
// all 0600), an address and a free port, the tree's function library loaded, the users made.
// "admin" (and the default user, which replays the data at a restart) may do anything, the client user only what the tree
// needs, on keys under a secret prefix that only the functions know. Passwords and the prefix
// are made at the first start and kept in the folder, never printed.
#include <chrono>
#include <memory>
#include <string>
#include <sys/types.h>

namespace vx::db::redis {

struct ServerOptions {
    std::string folder;          // made when missing
    std::string bind = "127.0.0.1";
    int port = 0;                // 0: a free port
    bool keep_data = false;      // keep the data in the folder across restarts (a server for play)
    int loading_limit_seconds = 120; // how long a start waits for the kept data to load
    int max_memory_mb = 1024;    // past it every write is refused (nothing is evicted)
    long long log_bytes = 4 << 20;  // a shard's change log keeps at most that many bytes of commits
    int uploads_per_day = 20;       // new library maps a player may upload a day
    long long upload_bytes_per_day = 20 << 20; // and their bytes
    int play_time_slack_units = 1;  // play time booked past the time since the player's start
    int entry_expiry_seconds = 60;  // a waiting-list entry whose "n" is unwritten that long goes
    int shard_expiry_seconds = 120; // a waiting list or a room unwritten that long expires
    bool open_tree = false;         // no access rules and no sign-in needed: only for tests of the client
    bool fixture_writers = false;   // listed uids write past the rules: only for tests' set-ups
};

class LocalServer {
public:
    static constexpr const char* client_user = "velonix";

    // Null, with the reason in `error`, when the server does not come up within a few seconds.
    static std::unique_ptr<LocalServer> start(const ServerOptions& options, std::string* error = nullptr);
    ~LocalServer(); // stops the server by its process id (saving what it keeps) and waits for it

    const std::string& host() const { return m_host; }
    int port() const { return m_port; }
    pid_t pid() const { return m_pid; }
    const std::string& folder() const { return m_folder; }
    const std::string& client_password() const { return m_client_password; }
    const std::string& admin_password() const { return m_admin_password; }

    // Runs one command as the admin; false with the reason when it fails. A text or number the
    // command answers goes into `answer`.
    bool admin_command(const std::initializer_list<std::string>& args, std::string* error = nullptr,
                       std::string* answer = nullptr) const;
    // How many players signed in since the tree was made or cleared.
    long long players_signed_in() const;
    // Empties the tree (the functions stay).
    bool clear() const;
    // Lets a signed-in uid write "settings" and "maps0".
    bool add_operator(const std::string& uid) const;
    // Lets a signed-in uid write anything, on a server started with `fixture_writers`.
    bool add_fixture_writer(const std::string& uid) const;

private:
    LocalServer() = default;

    std::string m_host;
    int m_port = 0;
    pid_t m_pid = -1;
    std::chrono::milliseconds m_stop_limit{5000};
    std::string m_folder;
    std::string m_client_password;
    std::string m_admin_password;
    std::string m_key_prefix;
};

// Lets `uid` write "settings" and "maps0" on the server kept in `folder` (running).
bool add_operator_to_running_server(const std::string& folder, const std::string& uid, std::string* error = nullptr);

// The text of the function library, "@KEY_PREFIX@" standing for the key prefix.
const char* function_library();

} // namespace vx::db::redis
