#pragma once
// How the networked store writes the tree: leaves as (full path, typed value) pairs, and the
// decoding of the functions' replies back into values and commits. Everything read from the
// server is checked: a malformed or rule-breaking leaf is left out, never trusted.
#include "platform/backend/db_value.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct redisReply;

namespace vx::db::redis {

// "t"/"f", "i<decimal>", "d<16 hex digits of the bits>", "s<bytes>".
std::string encode_scalar(const Value& value);
// False for a text that is no typed value or breaks the value rules.
bool decode_scalar(std::string_view text, Value& out);

std::string join_path(const std::vector<std::string>& segments);

// Appends the (full path, typed value) pairs of every leaf of `value` stored at `path`.
void append_leaves(const std::string& path, const Value& value, std::vector<std::string>& out);

// Sets, in `tree` (the value at `base`), the leaf at `leaf_path` to the typed value; an empty
// text removes it. False when the path lies outside `base`, breaks the key rules or the
// value is malformed.
bool apply_leaf(Value& tree, const std::string& base, std::string_view leaf_path, std::string_view typed);

// The tree at `base` from reply elements [first, end) holding path, value pairs; a leaf whose
// path or value breaks the rules is left out. False for a reply of another shape.
bool decode_leaves(const redisReply& reply, std::size_t first, const std::string& base, Value& tree);

// A slice of a read: the shard's commit, the last path given ("" when the subtree ends there),
// then path, value pairs, added to `tree` (the value at `base`) as decode_leaves does.
bool decode_slice(const redisReply& reply, const std::string& base, Value& tree, std::int64_t& commit,
                  std::string& last_path);

// A slice of a packed read taken out of its reply: the shard's commit, the cursor to go on
// from ("" when the subtree ends there), the packed groups ("<node>\0" and
// "<len>:<key><len>:<value>" per leaf) and the path, value pairs. False for a reply of another
// shape; an element that is no text is left out.
struct PackedSlice {
    std::int64_t commit = 0;
    std::string cursor;
    std::vector<std::string> groups;
    std::vector<std::string> leaves; // path, value, path, value...
};
bool take_packed(const redisReply& reply, PackedSlice& out);

// Adds a packed slice to `tree` (the value at `base`): a group or a leaf that breaks the rules,
// or lies outside `base`, is left out.
void add_packed(const PackedSlice& slice, const std::string& base, Value& tree);

struct LeafChange {
    std::string path;
    std::string typed; // "" for a removal
};

// One commit of the change log: "<len>:<path><len>:<value>" per leaf.
bool decode_commit(std::string_view blob, std::vector<LeafChange>& out);

struct ShardCommit {
    std::int64_t number = 0;
    std::vector<LeafChange> changes;
};

struct ShardLog {
    std::string shard;
    bool reset = false; // the log no longer reaches back to the position asked: read anew
    std::vector<ShardCommit> commits;
};

// A pull reply: per shard {shard, "reset"} or {shard, number, commit, number, commit...}.
bool decode_pull(const redisReply& reply, std::vector<ShardLog>& out);

// A listener's start: shard count, shard/commit pairs, then the leaves.
struct WatchStart {
    std::vector<std::pair<std::string, std::int64_t>> positions;
    Value tree;
};
bool decode_watch(const redisReply& reply, const std::string& base, WatchStart& out);

// How many keys name the shard holding `segments` (the shard root's depth).
std::size_t shard_depth(const std::vector<std::string>& segments);

} // namespace vx::db::redis
