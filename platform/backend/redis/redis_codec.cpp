/*
 * Turns values into the typed text the Redis functions exchange and turns their replies back into
 * values. Writing flattens a subtree into path and text pairs; reading checks a reply's shape,
 * strips the base path and places each decoded leaf in the tree. A reply of the wrong shape fails
 * the whole decode, while a single bad leaf is only skipped. No state is kept between calls, and
 * output parameters may be partly filled when a decoder returns false. Packed reads take two
 * steps: the first copies everything out of the reply, so the second needs no reply at all.
 */
#include "platform/backend/redis/redis_codec.h"

#include "platform/backend/db_rules.h"

#include <hiredis/hiredis.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

namespace vx::db::redis {
namespace {

// The view points into the reply's own buffer and dies with it, so callers that keep the text copy
// it. Taking the length from the reply keeps zero bytes inside the text.
bool text_of(const redisReply* reply, std::string_view& out)
{
    if (reply == nullptr || reply->type != REDIS_REPLY_STRING)
        return false;
    out = std::string_view(reply->str, reply->len);
    return true;
}

bool number_of(std::string_view text, std::int64_t& out)
{
    if (text.empty())
        return false;
    // from_chars accepts no leading space or plus sign, and the end check refuses leftovers: "12x"
    // stops after two characters and fails. A number beyond 64 bits comes back as an error.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

// Takes a number sent either as a Redis integer or as text, so the functions may answer in both
// forms.
bool number_of(const redisReply* reply, std::int64_t& out)
{
    if (reply != nullptr && reply->type == REDIS_REPLY_INTEGER) {
        out = reply->integer;
        return true;
    }
    std::string_view text;
    return text_of(reply, text) && number_of(text, out);
}

// Digits without a leading zero, after a minus sign unless the number is 0; the number was read.
bool is_plain_decimal(std::string_view text)
{
    // Reading text[0] and digits[0] relies on number_of having succeeded, which means at least one
    // digit is there. "-5" passes; "007" and "-0" fail, which leaves one spelling per number.
    const std::string_view digits = text.substr(text[0] == '-' ? 1 : 0);
    return digits[0] != '0' || text == "0";
}

// The path below `base`, or false when `path` is outside it.
bool relative_to(const std::string& base, std::string_view path, std::string_view& out)
{
    // An empty base is the root, so the whole path is already relative.
    if (base.empty()) {
        out = path;
        return true;
    }
    if (path.size() < base.size() || path.compare(0, base.size(), base) != 0)
        return false;
    if (path.size() == base.size()) {
        out = {};
        return true;
    }
    // A shared prefix is not enough: with base "a/b", the path "a/bc" matches three characters but
    // continues with "c", so it lies outside.
    if (path[base.size()] != '/')
        return false;
    out = path.substr(base.size() + 1);
    // "a/b/" under base "a/b" leaves nothing after the slash and is refused.
    return !out.empty();
}

// Takes "<len>:<bytes>" off the front of `text`.
bool take_counted(std::string_view& text, std::string_view& out)
{
    // From "3:abc2:i7" the first call finds the colon at 1, yields "abc" and leaves "2:i7" for the
    // next.
    const auto colon = text.find(':');
    std::int64_t length = 0;
    // The negative test comes before the unsigned comparison, which would otherwise see a huge
    // number. The bound also keeps remove_prefix within the text. On failure `text` has not moved.
    if (colon == std::string_view::npos || !number_of(text.substr(0, colon), length) || length < 0 ||
        static_cast<std::uint64_t>(length) > text.size() - colon - 1)
        return false;
    out = text.substr(colon + 1, static_cast<std::size_t>(length));
    text.remove_prefix(colon + 1 + static_cast<std::size_t>(length));
    return true;
}

// Adds one packed group, "<node>\0" and its leaves' entries, to `tree` (the value at `base`);
// a leaf that breaks the rules is left out, and the whole group when it lies outside `base`
// or its entries are cut short.
void add_group(Value& tree, const std::string& base, std::string_view member)
{
    const auto zero = member.find('\0');
    std::string_view relative;
    std::vector<std::string> segments;
    // The node itself must stay below max_depth because its leaves sit one level deeper.
    if (zero == std::string_view::npos || !relative_to(base, member.substr(0, zero), relative) ||
        !split_path(relative, segments) || segments.size() >= max_depth)
        return;
    // Leaves are collected apart from the tree, so a group cut short halfway leaves the tree
    // untouched.
    Value::Map leaves;
    std::string_view entries = member.substr(zero + 1);
    while (!entries.empty()) {
        std::string_view key;
        std::string_view typed;
        if (!take_counted(entries, key) || !take_counted(entries, typed))
            return;
        Value value;
        // The end hint makes insertion cheap when keys arrive in ascending order; a repeated key
        // keeps its later value.
        if (is_valid_segment(key) && decode_scalar(typed, value))
            leaves.insert_or_assign(leaves.end(), std::string(key), std::move(value));
    }
    if (leaves.empty())
        return;
    // With nothing at the node yet, the whole map goes in with one assignment. Otherwise leaves
    // are set one by one, since replacing the node would drop children that are already there.
    if (tree.at(segments).is_null()) {
        tree.assign(segments, Value(std::move(leaves)));
        return;
    }
    // One spare last segment is reused for each key instead of building a path per leaf.
    segments.emplace_back();
    for (auto& [key, value] : leaves) {
        segments.back() = key;
        tree.assign(segments, std::move(value));
    }
}

bool is_array(const redisReply* reply)
{
    return reply != nullptr && reply->type == REDIS_REPLY_ARRAY;
}

} // namespace

// A null or a map has no scalar form and gives an empty text, which apply_leaf reads as a removal;
// append_leaves therefore only passes values that are neither.
std::string encode_scalar(const Value& value)
{
    switch (value.type()) {
    case ValueType::boolean:
        return value.as_bool() ? "t" : "f";
    case ValueType::int64:
        return "i" + std::to_string(value.as_int64());
    case ValueType::real: {
        static constexpr char hex[] = "0123456789abcdef";
        auto bits = std::bit_cast<std::uint64_t>(value.as_double());
        // All 17 characters start as 'd' and the loop fills 16 down to 1 from the lowest four bits
        // up, so the tag at 0 remains. 1.0 becomes "d3ff0000000000000", and the exact bits survive
        // the round trip.
        std::string text(17, 'd');
        for (int i = 16; i >= 1; --i, bits >>= 4)
            text[static_cast<std::size_t>(i)] = hex[bits & 0xF];
        return text;
    }
    case ValueType::string:
        return "s" + value.as_string();
    default:
        return {};
    }
}

bool decode_scalar(std::string_view text, Value& out)
{
    if (text.empty())
        return false;
    const std::string_view body = text.substr(1);
    switch (text[0]) {
    case 't':
    case 'f':
        if (!body.empty())
            return false;
        out = Value(text[0] == 't');
        return true;
    case 'i': {
        // Plain decimal only, as the client writes it and the server's rules take it.
        std::int64_t number = 0;
        if (!number_of(body, number) || !is_plain_decimal(body))
            return false;
        out = Value(static_cast<long long>(number));
        return true;
    }
    case 'd': {
        // from_chars would also take capital digits or fewer of them; this check holds the text to
        // the one form encode_scalar writes.
        if (body.size() != 16 || body.find_first_not_of("0123456789abcdef") != std::string_view::npos)
            return false;
        std::uint64_t bits = 0;
        const auto [end, error] = std::from_chars(body.data(), body.data() + body.size(), bits, 16);
        if (error != std::errc() || end != body.data() + body.size())
            return false;
        const double number = std::bit_cast<double>(bits);
        // Sixteen valid digits can still spell an infinity or a NaN, as 7ff0000000000000 does, so
        // the test has to follow the conversion.
        if (!std::isfinite(number))
            return false;
        out = Value(number);
        return true;
    }
    case 's':
        if (body.size() > max_string_bytes || !is_valid_utf8(body))
            return false;
        out = Value(body);
        return true;
    default:
        return false;
    }
}

std::string join_path(const std::vector<std::string>& segments)
{
    std::string path;
    for (const auto& segment : segments) {
        if (!path.empty())
            path += '/';
        path += segment;
    }
    return path;
}

// Walks the maps depth first. A value {a: {b: true}} stored at "x" appends "x/a/b" and "t"; nulls
// and empty maps append nothing.
void append_leaves(const std::string& path, const Value& value, std::vector<std::string>& out)
{
    if (value.is_null())
        return;
    if (!value.is_map()) {
        out.push_back(path);
        out.push_back(encode_scalar(value));
        return;
    }
    for (const auto& [key, child] : value.as_map())
        append_leaves(path.empty() ? key : path + "/" + key, child, out);
}

// Path and value are both checked before the tree is touched, so a false result means no change.
// An empty `typed` leaves `value` null, and assigning that null is the removal.
bool apply_leaf(Value& tree, const std::string& base, std::string_view leaf_path, std::string_view typed)
{
    std::string_view relative;
    std::vector<std::string> segments;
    if (!relative_to(base, leaf_path, relative) || !split_path(relative, segments))
        return false;
    Value value;
    if (!typed.empty() && !decode_scalar(typed, value))
        return false;
    tree.assign(segments, std::move(value));
    return true;
}

bool decode_leaves(const redisReply& reply, std::size_t first, const std::string& base, Value& tree)
{
    // `first` is compared before the subtraction, which would wrap around in unsigned arithmetic.
    // Six elements with `first` at 2 leave four, that is two pairs.
    if (reply.type != REDIS_REPLY_ARRAY || first > reply.elements || (reply.elements - first) % 2 != 0)
        return false;
    // A leaf that breaks the rules is left out: the rest of the subtree stays readable.
    for (std::size_t i = first; i < reply.elements; i += 2) {
        std::string_view path;
        std::string_view typed;
        // Empty values are skipped here because apply_leaf would treat them as removals, and a
        // read only adds.
        if (text_of(reply.element[i], path) && text_of(reply.element[i + 1], typed) && !typed.empty())
            apply_leaf(tree, base, path, typed);
    }
    return true;
}

bool decode_slice(const redisReply& reply, const std::string& base, Value& tree, std::int64_t& commit,
                  std::string& last_path)
{
    std::string_view last;
    if (reply.type != REDIS_REPLY_ARRAY || reply.elements < 2 || !number_of(reply.element[0], commit) ||
        !text_of(reply.element[1], last))
        return false;
    // The text is copied because `last` still points into the reply.
    last_path.assign(last);
    return decode_leaves(reply, 2, base, tree);
}

bool take_packed(const redisReply& reply, PackedSlice& out)
{
    std::string_view cursor;
    // The count is tested before any element is touched, so the later conditions index within the
    // array.
    if (reply.type != REDIS_REPLY_ARRAY || reply.elements != 4 || !number_of(reply.element[0], out.commit) ||
        !text_of(reply.element[1], cursor) || !is_array(reply.element[2]) || !is_array(reply.element[3]) ||
        reply.element[3]->elements % 2 != 0)
        return false;
    out.cursor.assign(cursor);
    const redisReply& groups = *reply.element[2];
    out.groups.reserve(groups.elements);
    for (std::size_t i = 0; i < groups.elements; ++i) {
        std::string_view member;
        if (text_of(groups.element[i], member))
            out.groups.emplace_back(member);
    }
    const redisReply& leaves = *reply.element[3];
    for (std::size_t i = 0; i < leaves.elements; i += 2) {
        std::string_view path;
        std::string_view typed;
        // Path and value are appended together or not at all, which keeps the list strictly
        // alternating for add_packed.
        if (text_of(leaves.element[i], path) && text_of(leaves.element[i + 1], typed)) {
            out.leaves.emplace_back(path);
            out.leaves.emplace_back(typed);
        }
    }
    return true;
}

// Groups go in first, so a separately listed leaf wins over a packed one at the same path.
void add_packed(const PackedSlice& slice, const std::string& base, Value& tree)
{
    for (const auto& member : slice.groups)
        add_group(tree, base, member);
    for (std::size_t i = 0; i + 1 < slice.leaves.size(); i += 2)
        if (!slice.leaves[i + 1].empty())
            apply_leaf(tree, base, slice.leaves[i], slice.leaves[i + 1]);
}

// Changes decoded before a malformed entry stay in `out` although the result is false. An empty
// value is kept, since here it records a removal.
bool decode_commit(std::string_view blob, std::vector<LeafChange>& out)
{
    while (!blob.empty()) {
        std::string_view path;
        std::string_view typed;
        if (!take_counted(blob, path) || !take_counted(blob, typed))
            return false;
        out.push_back(LeafChange{std::string(path), std::string(typed)});
    }
    return true;
}

bool decode_pull(const redisReply& reply, std::vector<ShardLog>& out)
{
    if (reply.type != REDIS_REPLY_ARRAY)
        return false;
    for (std::size_t i = 0; i < reply.elements; ++i) {
        const redisReply* entry = reply.element[i];
        std::string_view shard;
        if (entry == nullptr || entry->type != REDIS_REPLY_ARRAY || entry->elements < 1 ||
            !text_of(entry->element[0], shard))
            return false;
        ShardLog log;
        log.shard = std::string(shard);
        std::string_view word;
        // Two elements can't be an ordinary log, which has the shard plus whole pairs and so an
        // odd count; the marker is unambiguous.
        if (entry->elements == 2 && text_of(entry->element[1], word) && word == "reset") {
            log.reset = true;
        } else {
            if ((entry->elements - 1) % 2 != 0)
                return false;
            for (std::size_t k = 1; k < entry->elements; k += 2) {
                ShardCommit commit;
                std::string_view blob;
                if (!number_of(entry->element[k], commit.number) || !text_of(entry->element[k + 1], blob) ||
                    !decode_commit(blob, commit.changes))
                    return false;
                log.commits.push_back(std::move(commit));
            }
        }
        out.push_back(std::move(log));
    }
    return true;
}

bool decode_watch(const redisReply& reply, const std::string& base, WatchStart& out)
{
    std::int64_t count = 0;
    // Each shard takes two elements after the count, so this bound keeps the loop's indexes inside
    // the reply.
    if (reply.type != REDIS_REPLY_ARRAY || reply.elements < 1 || !number_of(reply.element[0], count) || count < 0 ||
        static_cast<std::uint64_t>(count) > (reply.elements - 1) / 2)
        return false;
    const auto shards = static_cast<std::size_t>(count);
    for (std::size_t i = 0; i < shards; ++i) {
        std::string_view shard;
        std::int64_t position = 0;
        if (!text_of(reply.element[1 + 2 * i], shard) || !number_of(reply.element[2 + 2 * i], position))
            return false;
        out.positions.emplace_back(std::string(shard), position);
    }
    // With two shards the pairs fill elements 1 to 4 and the leaves begin at 5.
    return decode_leaves(reply, 1 + 2 * shards, base, out.tree);
}

// The result may exceed the number of segments given: {"v2"} alone yields 2, and an empty path
// yields 1. Callers can't use it as an index into `segments` without checking.
std::size_t shard_depth(const std::vector<std::string>& segments)
{
    if (segments.empty())
        return 1;
    if (segments[0] == "txt_v_01")
        return 2;
    if (segments[0] == "v2") {
        if (segments.size() > 1 && segments[1] == "waiting_for_game")
            return 3;
        if (segments.size() > 1 && segments[1] == "GR")
            return 4;
        return 2;
    }
    return 1;
}

} // namespace vx::db::redis
