/*
 * Runs a redis-server child process out of one folder. Starting it creates or rereads the secrets,
 * writes the configuration, forks, waits for the admin login and the end of loading, and then
 * installs the function library; the order matters because each step needs the one before. The
 * resulting object owns the process and stops it on destruction. Admin calls each open a short
 * blocking connection of their own. Adding an operator from outside needs no such object: it
 * rebuilds address, password and key prefix from the folder's files, so both sides must agree on
 * file names and prefix.
 */
#include "platform/backend/redis/redis_server.h"

#include "platform/backend/db_rules.h"

#include <hiredis/hiredis.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

namespace vx::db::redis {
namespace {

using namespace std::chrono_literals;

// The commands the client user may run: the function calls, the subscriber's, and the data
// commands the functions run on its behalf.
constexpr const char* client_commands =
    "+fcall +fcall_ro +subscribe +psubscribe +unsubscribe +punsubscribe +ping +hello +auth +quit "
    "+zrange +zrangebylex +zscore +zadd +zrem +hmget +hset +hdel +hexists +exists +incr +get +set "
    "+xadd +xrange +xlen +xtrim +incrby +decrby +publish +time +expire +hgetall +hget +sismember +del";

// Forty hex digits carry four bits each. Hex alone also needs no quoting in the configuration, the
// key pattern or the library text.
std::string random_secret()
{
    std::random_device random;
    static constexpr char hex[] = "0123456789abcdef";
    std::string secret(40, '0');
    for (char& c : secret)
        c = hex[random() % 16];
    return secret;
}

// The mode given to open counts only when the file is created, so fchmod also narrows a file that
// already exists.
bool write_private_file(const std::string& path, const std::string& text)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::fchmod(fd, 0600);
    // A short write counts as failure. Below, close stands first in the condition so that the
    // descriptor is closed even when writing failed.
    const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    return ::close(fd) == 0 && ok;
}

// The secret kept in `path`, made when the file is missing or empty.
std::string kept_secret(const std::string& path)
{
    std::ifstream in(path);
    std::string secret;
    // Anything under 32 characters counts as no secret and is replaced, so a truncated file is
    // made anew. getline has already dropped the newline.
    if (in && std::getline(in, secret) && secret.size() >= 32)
        return secret;
    secret = random_secret();
    write_private_file(path, secret + "\n");
    return secret;
}

// Reads as kept_secret does but creates nothing: the folder may not belong to a server, and a new
// secret would not match a running one.
std::string kept_secret_if_any(const std::string& path)
{
    std::ifstream in(path);
    std::string secret;
    if (in && std::getline(in, secret) && secret.size() >= 32)
        return secret;
    return {};
}

// Binding to port 0 lets the kernel choose, and getsockname tells which port it was. The socket is
// closed before returning, so the port is only probably free afterwards. 0 means failure.
int free_port(const std::string& host)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = 0;
    ::inet_pton(AF_INET, host == "0.0.0.0" ? "127.0.0.1" : host.c_str(), &address.sin_addr);
    socklen_t length = sizeof(address);
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

// Made at the first start, kept 0600 in the server's folder.
struct Secrets {
    // Password of Redis's default user, which has every right in the configuration below.
    std::string default_user;
    std::string admin;
    std::string client;
    // Begins every key the client user may touch; its access pattern is this prefix followed by a
    // star.
    std::string key_prefix;
    std::string uid;
    std::string token;
};

// Redis applies a user's rules from left to right, so the client's line first resets keys and
// channels and takes away all commands, then grants its short list. Grants placed before "-@all"
// would be lost.
std::string configuration(const ServerOptions& options, int port, const Secrets& secrets)
{
    std::ostringstream conf;
    // add_operator_to_running_server finds the address and port again by these two words. Staying
    // in the foreground keeps the server under the forked process id, which waiting and stopping
    // depend on.
    conf << "bind " << options.bind << "\n"
         << "port " << port << "\n"
         << "dir " << options.folder << "\n"
         << "daemonize no\n"
         << "logfile redis.log\n"
         << "protected-mode no\n"
         << "databases 1\n"
         // A full server refuses writes rather than drop a player's data; one argument of a
         // call holds at most a map file.
         << "maxmemory " << options.max_memory_mb << "mb\n"
         << "maxmemory-policy noeviction\n"
         << "proto-max-bulk-len 8mb\n";
    // Without kept data both snapshots and the append-only file are switched off, so a restart
    // begins empty.
    if (options.keep_data)
        conf << "save 60 1\nappendonly yes\nappendfsync everysec\n";
    else
        conf << "save \"\"\nappendonly no\n";
    // Redis replays the append-only file as the default user: without every right it would refuse
    // each recorded function call at a restart. Its password is a secret like the admin's.
    conf << "user default on >" << secrets.default_user << " ~* &* +@all\n"
         << "user admin on >" << secrets.admin << " ~* &* +@all\n"
         << "user " << LocalServer::client_user << " on >" << secrets.client << " resetkeys ~" << secrets.key_prefix
         << "* resetchannels &vxc:* -@all "
         << client_commands << "\n";
    return conf.str();
}

// The library with its secrets and times in place (digits and a prefix: nothing to escape).
std::string library_for(const Secrets& secrets, const ServerOptions& options)
{
    std::string text = function_library();
    // The limits come from the same constants the C++ side checks with, so the library and the
    // codec work to equal bounds.
    for (const auto& [placeholder, secret] :
         {std::pair<std::string, std::string>{"@KEY_PREFIX@", secrets.key_prefix},
          {"@UID_SECRET@", secrets.uid},
          {"@TOKEN_SECRET@", secrets.token},
          {"@ENTRY_SECONDS@", std::to_string(options.entry_expiry_seconds)},
          {"@SHARD_SECONDS@", std::to_string(options.shard_expiry_seconds)},
          {"@MAX_SEGMENT_BYTES@", std::to_string(max_segment_bytes)},
          {"@MAX_DEPTH@", std::to_string(max_depth)},
          {"@MAX_STRING_BYTES@", std::to_string(max_string_bytes)},
          {"@LOG_BYTES@", std::to_string(options.log_bytes)},
          {"@UPLOADS_PER_DAY@", std::to_string(options.uploads_per_day)},
          {"@UPLOAD_BYTES_PER_DAY@", std::to_string(options.upload_bytes_per_day)},
          {"@PLAY_TIME_SLACK@", std::to_string(options.play_time_slack_units)},
          {"@OPEN_TREE@", options.open_tree ? "true" : "false"},
          {"@FIXTURE_WRITERS@", options.fixture_writers ? "true" : "false"}}) {
        // Only the first occurrence is filled in, and a placeholder the library doesn't contain is
        // passed over.
        const auto at = text.find(placeholder);
        if (at != std::string::npos)
            text.replace(at, placeholder.size(), secret);
    }
    return text;
}

// The parent gets the child's id, or -1 when fork fails. The child never returns from here: it
// becomes redis-server or exits, with 127 when the program can't be run.
pid_t spawn(const std::string& conf_path)
{
    // Taken before the fork, so the child can compare it with its parent later.
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid != 0)
        return pid;
    // The server stops at SIGINT and SIGTERM, whatever its starter blocked or ignored, and dies
    // with the process (or the test) that started it.
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::signal(SIGINT, SIG_DFL);
    ::signal(SIGTERM, SIG_DFL);
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    // A process group of its own: a Ctrl+C at the terminal reaches the starter, which stops it.
    ::setpgid(0, 0);
    // A parent that died before prctl took effect would send no death signal. The child then
    // already has another parent, and exits instead of running on alone.
    if (::getppid() != parent)
        ::_exit(1);
    // The server's own messages go to its log file, so the starter's terminal stays out of it.
    const int null_fd = ::open("/dev/null", O_RDWR);
    if (null_fd >= 0) {
        ::dup2(null_fd, STDIN_FILENO);
        ::dup2(null_fd, STDOUT_FILENO);
        ::dup2(null_fd, STDERR_FILENO);
    }
    ::execlp("redis-server", "redis-server", conf_path.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
}

struct ContextDeleter {
    void operator()(redisContext* context) const { redisFree(context); }
};
using Context = std::unique_ptr<redisContext, ContextDeleter>;

// Null stands for every failure alike: no connection, no answer or a refused password. start()
// calls this repeatedly while the server comes up.
Context connect_as_admin(const std::string& host, int port, const std::string& password)
{
    const timeval timeout{2, 0};
    Context context(redisConnectWithTimeout(host.c_str(), port, timeout));
    if (!context || context->err != 0)
        return nullptr;
    // Commands may take longer than the two seconds allowed for connecting; one that passes ten
    // ends in a null reply.
    redisSetTimeout(context.get(), timeval{10, 0});
    auto* reply = static_cast<redisReply*>(redisCommand(context.get(), "AUTH admin %s", password.c_str()));
    const bool ok = reply != nullptr && reply->type == REDIS_REPLY_STATUS;
    if (reply != nullptr)
        freeReplyObject(reply);
    return ok ? std::move(context) : nullptr;
}

// `error` receives the server's own message when it refuses. `answer` gets integers as decimal
// text, strings and statuses as they are, and an empty text for a nil or an array. Either pointer
// may be null.
bool run_command(redisContext* context, const std::vector<std::string>& args, std::string* error,
                 std::string* answer = nullptr)
{
    std::vector<const char*> argv;
    std::vector<size_t> lengths;
    for (const auto& arg : args) {
        argv.push_back(arg.data());
        lengths.push_back(arg.size());
    }
    auto* reply = static_cast<redisReply*>(
        redisCommandArgv(context, static_cast<int>(args.size()), argv.data(), lengths.data()));
    // A null reply means the connection itself failed or timed out, and hiredis can't use that
    // context again.
    if (reply == nullptr) {
        if (error != nullptr)
            *error = "no answer from the database server";
        return false;
    }
    const bool ok = reply->type != REDIS_REPLY_ERROR;
    if (!ok && error != nullptr)
        *error = std::string(reply->str, reply->len);
    if (ok && answer != nullptr)
        *answer = reply->type == REDIS_REPLY_INTEGER ? std::to_string(reply->integer)
                  : reply->str != nullptr            ? std::string(reply->str, reply->len)
                                                     : std::string();
    freeReplyObject(reply);
    return ok;
}

// Redis accepts connections while it loads its data, but answers most commands with LOADING
// until it is done.
bool wait_until_loaded(redisContext* admin, std::chrono::seconds limit, std::string* error)
{
    // The steady clock keeps the limit right when the system time is changed.
    const auto until = std::chrono::steady_clock::now() + limit;
    while (true) {
        std::string info;
        // INFO is among the commands Redis answers while loading, so a failure here is a real one.
        if (!run_command(admin, {"INFO", "persistence"}, error, &info))
            return false;
        if (info.find("\nloading:0") != std::string::npos) // not "async_loading:0"
            return true;
        // Checked after asking, so even a limit of zero asks once.
        if (std::chrono::steady_clock::now() >= until) {
            if (error != nullptr)
                *error = "redis-server was still loading its data after " + std::to_string(limit.count()) + " s";
            return false;
        }
        std::this_thread::sleep_for(20ms);
    }
}

// SIGTERM makes Redis shut down as SHUTDOWN does: the append-only file flushed and a snapshot
// saved when it keeps data. Only a server that outlasts `limit` is killed.
void stop(pid_t pid, std::chrono::milliseconds limit)
{
    // kill() gives zero and -1 a wider meaning, the caller's process group and every process it
    // may signal, so neither may get through.
    if (pid <= 0)
        return;
    ::kill(pid, SIGTERM);
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        // A match also reaps the child. Its id can be reused from then on, so it must not be
        // signalled again.
        if (::waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        std::this_thread::sleep_for(10ms);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

} // namespace

// Every failure returns null and puts its reason in `error` when that is given. Once the child
// runs, leaving early destroys `server`, whose destructor stops the process.
std::unique_ptr<LocalServer> LocalServer::start(const ServerOptions& given, std::string* error)
{
    auto fail = [error](const std::string& why) {
        if (error != nullptr)
            *error = why;
        return nullptr;
    };
    ServerOptions options = given;
    if (options.folder.empty())
        return fail("no folder for the database server");
    // File names are simply appended to the folder from here on, so it must end in a slash.
    if (options.folder.back() != '/')
        options.folder += '/';
    ::mkdir(options.folder.c_str(), 0700);
    ::chmod(options.folder.c_str(), 0700);

    std::unique_ptr<LocalServer> server(new LocalServer());
    server->m_folder = options.folder;
    server->m_host = options.bind == "0.0.0.0" ? "127.0.0.1" : options.bind;
    server->m_admin_password = kept_secret(options.folder + "admin.secret");
    server->m_client_password = kept_secret(options.folder + "client.secret");
    // A server that keeps data needs time to flush and save before it exits; one without has
    // nothing to write.
    server->m_stop_limit = options.keep_data ? 60s : 5s;
    // The prefix is "vx", the first 24 characters of the kept secret and a colon, 27 in all.
    // Losing keys.secret would give a new prefix, and the data stored under the old one would no
    // longer be found.
    Secrets secrets{kept_secret(options.folder + "default.secret"), server->m_admin_password, server->m_client_password,
                          "vx" + kept_secret(options.folder + "keys.secret").substr(0, 24) + ":",
                          kept_secret(options.folder + "uid.secret"), kept_secret(options.folder + "token.secret")};
    server->m_key_prefix = secrets.key_prefix;

    // A free port may be taken between our look and the server's bind: try a few.
    for (int attempt = 0; attempt < 5; ++attempt) {
        // A configured port is used as it stands; otherwise each attempt looks for another free
        // one.
        const int port = options.port != 0 ? options.port : free_port(server->m_host);
        const std::string conf_path = options.folder + "redis.conf";
        if (port == 0 || !write_private_file(conf_path, configuration(options, port, secrets)))
            return fail("cannot prepare the database server's folder " + options.folder);
        server->m_port = port;
        server->m_pid = spawn(conf_path);
        if (server->m_pid < 0)
            return fail("cannot start redis-server");
        Context admin;
        bool exited = false;
        // At most 250 rounds of 20 ms, about five seconds of sleep plus the time spent connecting.
        // Looking for an exit first ends the wait early when the server could not start, for
        // example on a taken port.
        for (int wait = 0; wait < 250 && !admin && !exited; ++wait) {
            std::this_thread::sleep_for(20ms);
            exited = ::waitpid(server->m_pid, nullptr, WNOHANG) == server->m_pid;
            if (!exited)
                admin = connect_as_admin(server->m_host, port, server->m_admin_password);
        }
        if (exited) {
            // waitpid has already reaped the child, so the destructor must not signal an id that
            // may now belong to another process.
            server->m_pid = -1;
            // Trying the same configured port again would gain nothing; only a self-chosen port is
            // worth another attempt.
            if (options.port != 0)
                break;
            continue;
        }
        if (!admin)
            return fail("redis-server did not answer (see " + options.folder + "redis.log)");
        std::string why;
        // Logging in works before the data is loaded, whereas the function calls below have to
        // wait for it.
        if (!wait_until_loaded(admin.get(), std::chrono::seconds(options.loading_limit_seconds), &why))
            return fail(why + " (see " + options.folder + "redis.log)");
        // Redis keeps libraries along with its data, so a restarted server may hold one of the
        // same name; without REPLACE the load would then fail. Loading anew also brings in changed
        // options.
        if (!run_command(admin.get(), {"FUNCTION", "LOAD", "REPLACE", library_for(secrets, options)}, &why))
            return fail("the function library did not load: " + why);
        // Data kept from before the shards' packed indexes (or written by an older server) gets
        // them now. A failure costs only speed: reads go by the leaves until the next write.
        run_command(admin.get(), {"FCALL", "vx_reindex", "0", secrets.key_prefix}, nullptr);
        return server;
    }
    // Reached when the server exited on the configured port or on all five self-chosen ones.
    return fail("redis-server did not start (is redis-server installed? see " + options.folder + "redis.log)");
}

LocalServer::~LocalServer()
{
    // May block for up to the stop limit while the server saves.
    stop(m_pid, m_stop_limit);
}

bool LocalServer::admin_command(const std::initializer_list<std::string>& args, std::string* error,
                                std::string* answer) const
{
    // Each call logs in afresh and closes the connection at its end, so no connection is shared
    // between calls.
    Context admin = connect_as_admin(m_host, m_port, m_admin_password);
    if (!admin) {
        if (error != nullptr)
            *error = "cannot reach the database server as admin";
        return false;
    }
    return run_command(admin.get(), std::vector<std::string>(args), error, answer);
}

long long LocalServer::players_signed_in() const
{
    std::string answer;
    // A missing counter arrives as an empty text. It gives 0, and so does an unreachable server;
    // the caller can't tell the two apart.
    if (!admin_command({"GET", m_key_prefix + "users"}, nullptr, &answer) || answer.empty())
        return 0;
    return std::stoll(answer);
}

bool LocalServer::clear() const
{
    // Removes every key, including the operators, the fixture writers and the user counter. The
    // function library stays, as FLUSHALL leaves functions alone.
    return admin_command({"FLUSHALL"});
}

bool LocalServer::add_operator(const std::string& uid) const
{
    // Adding a uid that is already in the set answers 0, which is no error, so repeating the call
    // still returns true.
    return admin_command({"SADD", m_key_prefix + "operators", uid});
}

bool LocalServer::add_fixture_writer(const std::string& uid) const
{
    return admin_command({"SADD", m_key_prefix + "fixture_writers", uid});
}

// Works on a server started by another process, with nothing but its folder.
bool add_operator_to_running_server(const std::string& given_folder, const std::string& uid, std::string* error)
{
    std::string folder = given_folder;
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    std::ifstream conf(folder + "redis.conf");
    std::string word;
    std::string bind = "127.0.0.1";
    int port = 0;
    // Goes through the file word by word and takes the value after "port" and "bind"; all other
    // words pass by. From "port 7000" it reads 7000. A port still 0 afterwards means that no
    // usable configuration was found.
    while (conf >> word) {
        if (word == "port")
            conf >> port;
        else if (word == "bind")
            conf >> bind;
    }
    const std::string admin = kept_secret_if_any(folder + "admin.secret");
    const std::string keys = kept_secret_if_any(folder + "keys.secret");
    if (port == 0 || admin.empty() || keys.empty()) {
        if (error != nullptr)
            *error = "no database server folder at " + folder;
        return false;
    }
    Context context = connect_as_admin(bind == "0.0.0.0" ? "127.0.0.1" : bind, port, admin);
    if (!context) {
        if (error != nullptr)
            *error = "the database server of " + folder + " does not answer";
        return false;
    }
    // The key must come out the same as in add_operator, so the 24 characters and the colon have
    // to change together with the prefix built in start().
    return run_command(context.get(), {"SADD", "vx" + keys.substr(0, 24) + ":operators", uid}, error);
}

} // namespace vx::db::redis
