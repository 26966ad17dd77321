#pragma once
// A backend serves the tree to clients: the process's own client and sign-in, and for tests
// further clients on the same tree (simulated devices, each with its own user and connection)
// with fault hooks. The embedded store and the networked one both implement it, so tests and
// tools written against it run on either.
#include "platform/backend/db_client.h"

#include <memory>

namespace vx::db {

// Faults a test can inject into one client.
class ClientHooks {
public:
    virtual ~ClientHooks() = default;
    // Cuts or restores the client's connection (".info/connected" follows).
    virtual void set_link_up(bool up) = 0;
    // The next `count` operations fail with `error` and change nothing.
    virtual void fail_next_operations(int count, Error error) = 0;
    // The first try of the next transaction sees `stale` instead of the stored value.
    virtual void stale_next_transaction(Value stale) = 0;
};

struct Client {
    std::shared_ptr<Database> database;
    std::shared_ptr<Auth> auth;
    std::shared_ptr<ClientHooks> hooks;
};

class Backend {
public:
    virtual ~Backend() = default;
    // The process's own client and sign-in (the user kept in the writable folder).
    virtual Database& database() = 0;
    virtual Auth& auth() = 0;
    // Another client of the same tree with a user of its own.
    virtual Client new_client() = 0;
    // Writes what the backend keeps locally, now (shutdown).
    virtual void flush() = 0;
};

} // namespace vx::db
