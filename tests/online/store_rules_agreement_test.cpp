// The server's rules for the online tree's values and the online game's checks of what it
// receives: whatever the server takes from a player, every partner reads as well formed.
#include "online/nmpe2.h"
#include "platform/backend/redis/redis_server.h"
#include "support/db_test_support.h"

#include <gtest/gtest.h>
#include <hiredis/hiredis.h>

#include <random>

namespace {

// Each test talks to a real rules server through one raw connection, signed in as an ordinary
// player whose id and token then accompany every write.
class OnlineStoreRules : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto& server = vxt::redis_rules_server();
        m_raw = redisConnect(server.host().c_str(), server.port());
        // A fatal failure here skips the test body, but TearDown still runs; redisFree accepts a
        // null context.
        ASSERT_TRUE(m_raw != nullptr && m_raw->err == 0);
        ASSERT_EQ(answer({"AUTH", vx::db::redis::LocalServer::client_user, server.client_password()}), "OK");
        // The sign-in function answers with an array of two strings, the player's id and the
        // token. They are copied by length before the reply that owns them is freed.
        auto* reply = command({"FCALL", "vx_sign_in", "0"});
        ASSERT_TRUE(reply != nullptr && reply->type == REDIS_REPLY_ARRAY && reply->elements == 2);
        m_uid.assign(reply->element[0]->str, reply->element[0]->len);
        m_token.assign(reply->element[1]->str, reply->element[1]->len);
        freeReplyObject(reply);
    }
    void TearDown() override { redisFree(m_raw); }

    // The caller owns the reply and must pass it to freeReplyObject; it is null when the
    // connection fails.
    redisReply* command(const std::vector<std::string>& args)
    {
        std::vector<const char*> argv;
        std::vector<size_t> lengths;
        // Lengths go along with the pointers, so arguments may hold zero bytes, as stories do. The
        // pointers lead into `args`, which outlives the call.
        for (const auto& arg : args) {
            argv.push_back(arg.data());
            lengths.push_back(arg.size());
        }
        return static_cast<redisReply*>(redisCommandArgv(m_raw, static_cast<int>(args.size()), argv.data(), lengths.data()));
    }
    std::string answer(const std::vector<std::string>& args)
    {
        auto* reply = command(args);
        // An error reply has text as well, so a refusal comes back as its message. A missing reply
        // or one without text gives an empty string; neither can be taken for "ok".
        std::string text = reply != nullptr && reply->str != nullptr ? std::string(reply->str, reply->len) : "";
        if (reply != nullptr)
            freeReplyObject(reply);
        return text;
    }
    // Whether the server takes `typed` at `leaf` below the player's own waiting entry or room.
    bool taken(const std::string& path, const std::string& typed)
    {
        // Each write carries a new operation number. The path appears twice, once for the write as
        // a whole and once for the single value in it, whose first letter gives the type: "i" for
        // an integer, "s" for a string.
        return answer({"FCALL", "vx_write", "0", "agree", std::to_string(++m_op), m_uid, m_token, path, "1", path, typed}) ==
               "ok";
    }
    std::string entry(const char* leaf) const { return "v2/waiting_for_game/2/" + m_uid + "/" + leaf; }
    // The room is the one named after the player's own id.
    std::string seat(const char* leaf) const { return gf_room_path(m_uid) + "/" + leaf; }

    redisContext* m_raw = nullptr;
    std::string m_uid;
    std::string m_token;
    int m_op = 0;
};

TEST_F(OnlineStoreRules, HeartbeatWordsAreOneDefinition)
{
    // The seed is fixed and the generator is defined by the standard, so each run tries the same
    // words.
    std::mt19937_64 random(55);
    std::vector<std::int64_t> words = {0, 0x01050000, 0x01050001, 0x01040000, std::int64_t(0x01050000) | (std::int64_t(0xFF) << 32),
                                       std::int64_t(0x01050000) | (std::int64_t(1) << 40), -0x01050000, INT64_MIN, INT64_MAX};
    for (int i = 0; i < 300; ++i) {
        // A purely random word would hardly ever have 0x0105 in bits 16 to 31, so half of the
        // words are built around it: random low 16 bits, a random byte in bits 32 to 39 and, in
        // every third, random bits from 40 up.
        const std::uint64_t bits = random();
        words.push_back(static_cast<std::int64_t>((bits & 0xFFFF) | (0x0105ull << 16) | ((bits >> 16) & 0xFFull) << 32 |
                                                  (i % 3 == 0 ? (bits & 0xFFFFFF0000000000ull) : 0)));
        words.push_back(static_cast<std::int64_t>(bits));
    }
    for (const std::int64_t word : words) {
        const std::string typed = "i" + std::to_string(word);
        // Equality in both directions: the server may neither take a word that partners reject nor
        // refuse one they accept. The waiting entry and the room seat are held to the same
        // definition.
        EXPECT_EQ(taken(entry("n"), typed), gf_heartbeat_word_well_formed(word)) << word;
        EXPECT_EQ(taken(seat("o1"), typed), gf_heartbeat_word_well_formed(word)) << word;
    }
}

TEST_F(OnlineStoreRules, WhatTheServerTakesPartnersReadAsWellFormed)
{
    // 28 characters, the same length as the ids built for the long groups below.
    const std::string other(28, 'Q');
    std::vector<std::string> groups = {"", " ", "  ", " " + m_uid + " ", " " + m_uid + "  " + other + " ", m_uid,
                                       " " + m_uid + " " + other + " ", " " + m_uid + "_ ", " short "};
    std::string nine = " ";
    for (int i = 0; i < 9; ++i)
        nine += std::string(27, 'a') + char('a' + i) + " ";
    groups.push_back(nine);
    // Cutting 29 characters removes the first space and the first 28-character id. What is left
    // starts with a space again and names eight ids, one fewer than the group before it.
    groups.push_back(nine.substr(29));
    // The test goes one way only. A group the server refuses is not looked at, so the server may
    // be stricter than the partners but not more generous.
    for (const std::string& group : groups)
        if (taken(entry("f"), "s" + group)) {
            // The check hands back the text unchanged when it accepts it.
            EXPECT_EQ(gf_checked_group_text(vx::db::Value(group)), group) << "\"" << group << "\"";
        }

    // Built by count, because a literal "\0" would give an empty string.
    const std::string nul(1, '\0');
    // The samples stand in pairs around the limits: 0x7f and 0x80, with and without the final
    // zero, and 524288 bytes in total against 524289.
    for (const std::string& story : {std::string(), nul, "x" + nul, std::string("\x7f") + nul, std::string("\x80") + nul,
                                     std::string("x"), "a" + nul + "b" + nul, std::string(512 * 1024 - 1, 'x') + nul,
                                     std::string(512 * 1024, 'x') + nul})
        if (taken(seat("g1"), "s" + story)) {
            EXPECT_TRUE(gf_story_text_acceptable(story)) << story.size() << " bytes";
        }
    // Seven characters against eight, and a zero or a byte above 127 in place of a version.
    for (const std::string& acknowledgement : {std::string(), std::string("\x01"), std::string("1234567"),
                                               std::string("12345678"), nul, std::string("\x80")})
        if (taken(seat("v1"), "s" + acknowledgement)) {
            EXPECT_TRUE(gf_acknowledgement_text_acceptable(acknowledgement)) << "\"" << acknowledgement << "\"";
        }
}

} // namespace
