#include "platform/backend/redis/redis_backend.h"

#include "platform/backend/embedded_client.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <vector>

namespace vx::db::redis {
namespace {

using namespace std::chrono_literals;

constexpr auto new_client_wait = 3000ms;
constexpr auto flush_wait = 2000ms;

// Anonymous sign-in at the server: it draws the uid and makes its token. The pair is kept in
// `user_file` (0600; in memory when empty) and carried by every mutation. When the server
// refuses the token (another server's, or its secrets were made anew) the player signs in anew.
// One sign-in at a time: a call while one is under way waits for its player, so the uid a
// caller was given is the one its writes carry.
class RedisAuth final : public Auth {
public:
    RedisAuth(std::shared_ptr<RedisClient> client, std::string user_file)
        : m_state(std::make_shared<State>())
    {
        m_state->client = client;
        m_state->file = std::move(user_file);
        if (auto kept = read_kept(m_state->file)) {
            m_state->user = kept;
            client->set_credentials(*kept);
        }
        // Runs inside the client's worker, so the client is there.
        std::weak_ptr<State> weak = m_state;
        client->set_token_refused_handler([weak, raw = client.get()] {
            if (auto state = weak.lock()) {
                forget(*state);
                sign_in(state, *raw, nullptr);
            }
        });
    }

    Future<void> sign_in_anonymously() override
    {
        Promise<void> promise;
        {
            std::lock_guard<std::mutex> lock(m_state->mutex);
            // A kept user counts as signed in without asking the server; a token it no longer
            // knows shows only when a mutation comes back refused.
            if (m_state->user) {
                promise.complete(Error::none);
                return promise.future();
            }
        }
        auto client = m_state->client.lock();
        if (!client) {
            promise.complete(Error::cancelled);
            return promise.future();
        }
        sign_in(m_state, *client, [promise](bool ok) { promise.complete(ok ? Error::none : Error::disconnected); });
        return promise.future();
    }

    std::optional<User> current_user() const override
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        if (!m_state->user)
            return std::nullopt;
        return User{m_state->user->uid, {}};
    }

private:
    struct State {
        std::mutex mutex;
        // Weak, so the state does not keep the client alive once its owners let go of it.
        std::weak_ptr<RedisClient> client;
        std::string file;
        std::optional<Credentials> user;
        bool signing_in = false;
        std::vector<std::function<void(bool)>> waiting; // told when the sign-in under way ends
    };

    static void sign_in(const std::shared_ptr<State>& state, RedisClient& client, std::function<void(bool)> done)
    {
        {
            // The callback is queued and the flag set under one lock, so two callers cannot both
            // start a sign-in. The refused-token handler passes null because nobody waits for its
            // result.
            std::lock_guard<std::mutex> lock(state->mutex);
            if (done)
                state->waiting.push_back(std::move(done));
            if (state->signing_in)
                return;
            state->signing_in = true;
        }
        std::weak_ptr<State> weak = state;
        client.sign_in([weak](std::optional<Credentials> got) {
            auto state = weak.lock();
            if (!state)
                return;
            std::vector<std::function<void(bool)>> waiting;
            {
                std::lock_guard<std::mutex> lock(state->mutex);
                state->signing_in = false;
                if (got) {
                    state->user = got;
                    keep(state->file, *got);
                }
                // Swapped out here and called after the lock is released: a callback may call
                // current_user(), which takes the same non-recursive mutex.
                waiting.swap(state->waiting);
            }
            for (const auto& told : waiting)
                told(got.has_value());
        });
    }

    static void forget(State& state)
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        state.user.reset();
        if (!state.file.empty())
            std::remove(state.file.c_str());
    }

    static std::optional<Credentials> read_kept(const std::string& file)
    {
        if (file.empty())
            return std::nullopt;
        std::ifstream in(file);
        Credentials kept;
        // The file holds the uid on its first line and the token, exactly 40 characters, on its
        // second. Anything else reads as no kept user and leads to a new sign-in.
        if (!std::getline(in, kept.uid) || !std::getline(in, kept.token) || !is_user_id(kept.uid) || kept.token.size() != 40)
            return std::nullopt;
        return kept;
    }

    static void keep(const std::string& file, const Credentials& user)
    {
        if (file.empty())
            return;
        // The mode given to open applies only when the file is created, so fchmod narrows one that
        // already existed. When the open fails, the user lives in memory only.
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0)
            return;
        ::fchmod(fd, 0600);
        const std::string text = user.uid + "\n" + user.token + "\n";
        [[maybe_unused]] auto written = ::write(fd, text.data(), text.size());
        ::close(fd);
    }

    std::shared_ptr<State> m_state;
};

// The kept user of one server: "<file>-<host>-<port>".
std::string per_server_file(const std::string& file, const ServerAddress& address)
{
    if (file.empty())
        return file;
    std::string host = address.host;
    // With file "user", host "::1" and port 6379 the result is "user-__1-6379". The cast matters
    // because isalnum is undefined for negative char values.
    for (char& c : host)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-')
            c = '_';
    return file + "-" + host + "-" + std::to_string(address.port);
}

class RedisBackend final : public Backend {
public:
    RedisBackend(ServerAddress address, std::string user_file)
        : m_address(std::move(address)), m_client(std::make_shared<RedisClient>(m_address)),
          m_auth(std::make_shared<RedisAuth>(m_client, per_server_file(user_file, m_address)))
    {
    }

    Database& database() override { return *m_client; }
    Auth& auth() override { return *m_auth; }

    Client new_client() override
    {
        auto client = std::make_shared<RedisClient>(m_address);
        // The result is ignored, so after 3 s the caller gets a client that may still be offline;
        // its operations then queue. The empty file name gives the client a user of its own that
        // is not kept.
        client->wait_connected(new_client_wait);
        return {client, std::make_shared<RedisAuth>(client, std::string()), client};
    }

    void flush() override { m_client->wait_idle(flush_wait); }

private:
    // Members are initialised in this order: the client is built from the address, and the Auth
    // from both.
    ServerAddress m_address;
    std::shared_ptr<RedisClient> m_client;
    std::shared_ptr<RedisAuth> m_auth;
};

} // namespace

std::optional<ServerAddress> parse_address(std::string_view url, std::string* why)
{
    auto fail = [why](const char* reason) {
        if (why != nullptr)
            *why = reason;
        return std::nullopt;
    };
    constexpr std::string_view scheme = "redis://";
    if (url.substr(0, scheme.size()) != scheme)
        return fail("the address does not start with redis://");
    url.remove_prefix(scheme.size());
    if (!url.empty() && url.back() == '/')
        url.remove_suffix(1);
    ServerAddress address;
    // The last '@' ends the credentials and the first ':' inside them ends the user, so a password
    // may hold both characters: "bob:x:y@z@host:7000" gives user "bob", password "x:y@z", host
    // "host" and port 7000.
    const auto at = url.rfind('@');
    if (at != std::string_view::npos) {
        const std::string_view credentials = url.substr(0, at);
        const auto colon = credentials.find(':');
        address.user = std::string(credentials.substr(0, colon));
        if (colon != std::string_view::npos)
            address.password = std::string(credentials.substr(colon + 1));
        url.remove_prefix(at + 1);
    }
    // Without a colon, substr up to npos takes the whole rest as the host and the port keeps the
    // default of ServerAddress.
    const auto colon = url.rfind(':');
    address.host = std::string(url.substr(0, colon));
    if (colon != std::string_view::npos) {
        const std::string_view port = url.substr(colon + 1);
        int number = 0;
        const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), number);
        // The number must use up the whole text: "", "70x", "0" and "65536" all fail here.
        if (error != std::errc() || end != port.data() + port.size() || number <= 0 || number > 65535)
            return fail("the address has no valid port");
        address.port = number;
    }
    // Catches a path or query after a host without a port, as in "host/0"; in "host:1/0" the port
    // check has already failed.
    if (address.host.empty() || address.host.find_first_of("/?#") != std::string::npos)
        return fail("the address has no valid host");
    return address;
}

std::optional<ServerAddress> configured_address(std::string_view url, std::string* why)
{
    auto address = parse_address(url, why);
    // When the variable is unset too, the password stays empty and the client sends no AUTH.
    if (address && address->password.empty())
        if (const char* password = std::getenv("VELONIX_DATABASE_PASSWORD"))
            address->password = password;
    return address;
}

std::unique_ptr<Backend> make_redis_backend(ServerAddress address, std::string user_file)
{
    return std::make_unique<RedisBackend>(std::move(address), std::move(user_file));
}

} // namespace vx::db::redis
