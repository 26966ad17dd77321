// Replies of the database server are outside input: a hostile or broken server may send any
// RESP bytes. The decoders must never crash, and every tree they accept keeps the rules.
#include "platform/backend/db_rules.h"
#include "platform/backend/redis/redis_codec.h"

#include <hiredis/hiredis.h>

#include <cstdint>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace vx::db::redis;
    redisReader* reader = redisReaderCreate();
    redisReaderFeed(reader, reinterpret_cast<const char*>(data), size);
    void* object = nullptr;
    while (redisReaderGetReply(reader, &object) == REDIS_OK && object != nullptr) {
        const auto& reply = *static_cast<redisReply*>(object);
        for (const char* base : {"", "v2/GR/1/u", "a"}) {
            vx::db::Value tree;
            if (decode_leaves(reply, 1, base, tree) && !vx::db::is_storable(tree, 0))
                __builtin_trap();
            WatchStart start;
            if (decode_watch(reply, base, start) && !vx::db::is_storable(start.tree, 0))
                __builtin_trap();
        }
        std::vector<ShardLog> logs;
        if (decode_pull(reply, logs))
            for (const auto& log : logs)
                for (const auto& commit : log.commits)
                    for (const auto& change : commit.changes) {
                        vx::db::Value tree;
                        if (apply_leaf(tree, "", change.path, change.typed) && !vx::db::is_storable(tree, 0))
                            __builtin_trap();
                    }
        freeReplyObject(object);
        object = nullptr;
    }
    redisReaderFree(reader);
    return 0;
}
