#include "platform/backend/redis/redis_backend.h"

#include "platform/backend/embedded_client.h"

#include <charconv>
#include <cstdlib>

namespace vx::db::redis {
namespace {

using namespace std::chrono_literals;

constexpr auto new_client_wait = 3000ms;
constexpr auto flush_wait = 2000ms;

class RedisBackend final : public Backend {
public:
    RedisBackend(ServerAddress address, std::string user_file)
        : m_address(std::move(address)), m_client(std::make_shared<RedisClient>(m_address)),
          m_auth(std::make_shared<EmbeddedAuth>(std::move(user_file)))
    {
    }

    Database& database() override { return *m_client; }
    Auth& auth() override { return *m_auth; }

    Client new_client() override
    {
        auto client = std::make_shared<RedisClient>(m_address);
        client->wait_connected(new_client_wait);
        return {client, std::make_shared<EmbeddedAuth>(), client};
    }

    void flush() override { m_client->wait_idle(flush_wait); }

private:
    ServerAddress m_address;
    std::shared_ptr<RedisClient> m_client;
    std::shared_ptr<EmbeddedAuth> m_auth;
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
    const auto at = url.rfind('@');
    if (at != std::string_view::npos) {
        const std::string_view credentials = url.substr(0, at);
        const auto colon = credentials.find(':');
        address.user = std::string(credentials.substr(0, colon));
        if (colon != std::string_view::npos)
            address.password = std::string(credentials.substr(colon + 1));
        url.remove_prefix(at + 1);
    }
    const auto colon = url.rfind(':');
    address.host = std::string(url.substr(0, colon));
    if (colon != std::string_view::npos) {
        const std::string_view port = url.substr(colon + 1);
        int number = 0;
        const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), number);
        if (error != std::errc() || end != port.data() + port.size() || number <= 0 || number > 65535)
            return fail("the address has no valid port");
        address.port = number;
    }
    if (address.host.empty() || address.host.find_first_of("/?#") != std::string::npos)
        return fail("the address has no valid host");
    return address;
}

std::optional<ServerAddress> configured_address(std::string_view url, std::string* why)
{
    auto address = parse_address(url, why);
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
