#pragma once
// Test support for the shared map library: maps written "by other users" (further signed-in
// clients of the same tree), campaign maps, counters and marks; and a fresh start of every
// library global.
#include "platform/backend/db_backend.h"

#include <cstdint>
#include <string>

namespace vxt {

// A new client of the process's backend, signed in as a user of its own.
vx::db::Client signed_in_user();

// A map published as an upload publishes it.
void seed_user_map(vx::db::Database& database, const std::string& key, const std::string& info,
                   const std::string& file_base64 = "AAECAwQFBgcICQoLDA0ODw==");
// A campaign map of the read-only store.
void seed_campaign_map(vx::db::Database& database, const std::string& key, const std::string& info,
                       const std::string& file_base64 = "AAECAwQFBgcICQoLDA0ODw==");
// One child of "maps1/data/<key>": a counter ("01_sstq" ...) or the rating word ("06_rate").
void seed_value(vx::db::Database& database, const std::string& key, const std::string& child, std::int64_t value);
void remove_map(vx::db::Database& database, const std::string& key);

// The library record, the statistics containers and the start-up state as at program start.
void reset_library_globals();

} // namespace vxt
