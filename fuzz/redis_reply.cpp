// Replies of the database server are outside input: a hostile or broken server may send any
// RESP bytes. The decoders must never crash, and every tree they accept keeps the rules.
// hiredis 0.14 reserves room for as many elements as an array announces, with no limit of its
// own (docs/redis-store.md): inputs announcing more than a million are left out, so the fuzzer
// goes on looking past that known fault. Run it with -rss_limit_mb=2048.
#include "platform/backend/db_rules.h"
#include "platform/backend/redis/redis_codec.h"

#include <hiredis/hiredis.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Whether some line of the input announces an array of more than a million elements.
bool announces_a_huge_array(std::string_view input)
{
    for (std::size_t at = input.find('*'); at != std::string_view::npos; at = input.find('*', at + 1)) {
        std::size_t digits = 0;
        while (at + 1 + digits < input.size() && input[at + 1 + digits] >= '0' && input[at + 1 + digits] <= '9')
            ++digits;
        if (digits > 6)
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace vx::db::redis;
    if (announces_a_huge_array(std::string_view(reinterpret_cast<const char*>(data), size)))
        return 0;
    redisReader* reader = redisReaderCreate();
    redisReaderFeed(reader, reinterpret_cast<const char*>(data), size);
    void* object = nullptr;
    while (redisReaderGetReply(reader, &object) == REDIS_OK && object != nullptr) {
        const auto& reply = *static_cast<redisReply*>(object);
        for (const char* base : {"", "v2/GR/1/u", "a"}) {
            vx::db::Value tree;
            if (decode_leaves(reply, 1, base, tree) && !vx::db::is_storable(tree, 0))
                __builtin_trap();
            vx::db::Value slice;
            std::int64_t commit = 0;
            std::string last;
            if (decode_slice(reply, base, slice, commit, last) && !vx::db::is_storable(slice, 0))
                __builtin_trap();
            vx::db::Value packed;
            PackedSlice packed_slice;
            if (take_packed(reply, packed_slice)) {
                add_packed(packed_slice, base, packed);
                if (!vx::db::is_storable(packed, 0))
                    __builtin_trap();
            }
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
