#pragma once
// The networked backend: the tree on a Redis server shared by game processes on several
// machines, chosen with VELONIX_DATABASE=redis://user@host:port. The password comes from
// VELONIX_DATABASE_PASSWORD (or the address's "user:password@" part) and is never logged.
#include "platform/backend/db_backend.h"
#include "platform/backend/redis/redis_client.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vx::db::redis {

// "redis://[user[:password]@]host[:port]"; nothing, with the reason, for anything else.
std::optional<ServerAddress> parse_address(std::string_view url, std::string* why = nullptr);

// The address of VELONIX_DATABASE with the password of VELONIX_DATABASE_PASSWORD when the
// address carries none.
std::optional<ServerAddress> configured_address(std::string_view url, std::string* why = nullptr);

// The process's client and sign-in (the user kept in `user_file`, in memory when empty), and
// further clients of the same server for tests and tools.
std::unique_ptr<Backend> make_redis_backend(ServerAddress address, std::string user_file = {});

} // namespace vx::db::redis
