// The map story: its known bytes, a read-back of a small playable map, and the received maps
// that have to be refused whole.
#include "online/map_story.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Bytes = std::vector<uint8_t>;

// The receiver's text: without the version byte and the final zero.
std::string received(const Bytes& sent) { return std::string(sent.begin() + 1, sent.end() - 1); }

// Pins the layout: 8 header bytes, 29 fields of two digits, the owners, the units, 8 characters
// for each money entry and a final zero. For this 2 x 2 map that is 8 + 58 + 4 + 4 + 8 + 1 = 83.
TEST(MapStory, FixtureKnownBytes)
{
    C_map_story s;
    s.m_type = 12;
    s.m_turn = 3;
    s.m_player = 2;
    s.m_fields[0] = s.m_fields[1] = 2;
    s.m_fields[15] = 4;
    // Field 16 is the number of money entries and has to agree with the list below.
    s.m_fields[16] = 1;
    s.m_fields[18] = 7;
    s.m_owners = {1, 15, 125, 2};
    s.m_units = {7, 1, 1, 5};
    s.m_money = {{0x0101, 10}};
    Bytes expected = {0x41, 0x05, 0x01, 0x0C, 0x01, 0x04, 0x03, 0x01, 0x01, 0x03, 0x01, 0x03};
    // Fields 2 to 14 are zero, and a zero is written as the digits 1, 1.
    for (int i = 0; i < 13; ++i)
        expected.insert(expected.end(), {1, 1});
    // Fields 15 to 18, each digit plus one: 4 becomes 1, 5 and 7 becomes 1, 8.
    expected.insert(expected.end(), {0x01, 0x05, 0x01, 0x02, 0x01, 0x01, 0x01, 0x08});
    for (int i = 0; i < 10; ++i)
        expected.insert(expected.end(), {1, 1});
    // Owners and units are written as they are, one byte a tile, without the plus one of the
    // digits.
    expected.insert(expected.end(), {0x01, 0x0F, 0x7D, 0x02, 0x07, 0x01, 0x01, 0x05});
    // The money entry in base64: tile bytes 1 and 1, then 10 in four bytes.
    for (char c : std::string("AQEAAAAK"))
        expected.push_back(uint8_t(c));
    expected.push_back(0);
    const Bytes bytes = gf_map_story_bytes(s);
    EXPECT_EQ(bytes.size(), 83u);
    EXPECT_EQ(bytes, expected);
}

// A 3 x 3 map whose tiles (1,1) and (1,2) are playable land of players 1 and 2; sea around.
C_map_story playable_map()
{
    C_map_story s;
    s.m_type = 11;
    s.m_turn = 9;
    s.m_player = 1;
    s.m_fields[0] = s.m_fields[1] = 3;
    s.m_fields[2] = s.m_fields[3] = 3; // largest column and row
    s.m_fields[4] = 3;                 // usable width
    s.m_fields[6] = 1;                 // shift of the columns
    s.m_fields[16] = 1;
    s.m_fields[17] = 1;
    // Larger than one digit can hold, so the read-back covers both: 32 * 126 + 92.
    s.m_fields[18] = 4124;
    s.m_owners.assign(9, 125);
    // Tiles are stored column by column, index = x * height + y: (1,1) is 1 * 3 + 1 = 4 and (1,2)
    // is 5.
    s.m_owners[4] = 1;
    s.m_owners[5] = 2;
    s.m_units.assign(9, 1);
    s.m_units[4] = 5;
    // The id holds the column in the high byte and the row in the low byte. The negative amount
    // checks that the sign survives.
    s.m_money = {{0x0101, -300}};
    return s;
}

TEST(MapStory, PlayableMapReadsBack)
{
    const C_map_story sent = playable_map();
    C_map_story got;
    // The limits are the number of players and the running game's width and height; 0, 0 accepts
    // any permitted size.
    ASSERT_TRUE(gf_read_map_story(received(gf_map_story_bytes(sent)), {2, 0, 0}, got));
    EXPECT_EQ(got.m_fields, sent.m_fields);
    EXPECT_EQ(got.m_owners, sent.m_owners);
    EXPECT_EQ(got.m_units, sent.m_units);
    EXPECT_EQ(got.m_money, sent.m_money);
    EXPECT_EQ(got.m_turn, 9);
    EXPECT_TRUE(gf_read_map_story(received(gf_map_story_bytes(sent)), {2, 3, 3}, got)) << "the running game's size";
}

// Each row spoils one rule of a map that is otherwise accepted. For instance, tile 0x0300 is
// column 3 where the columns are 0 to 2, and ten money entries are one more than the nine tiles.
TEST(MapStory, HostileMapsAreRefusedWhole)
{
    const struct {
        const char* what;
        std::function<void(C_map_story&)> change;
        C_map_story_limits limits;
    } table[] = {
        {"w 126", [](C_map_story& s) { s.m_fields[0] = 126; s.m_owners.assign(126 * 3, 125); s.m_units.assign(126 * 3, 1); }, {2, 0, 0}},
        {"h 91", [](C_map_story& s) { s.m_fields[1] = 91; s.m_owners.assign(3 * 91, 125); s.m_units.assign(3 * 91, 1); }, {2, 0, 0}},
        {"owner 9 of 2 players", [](C_map_story& s) { s.m_owners[4] = 9; }, {2, 0, 0}},
        {"owner 3 of 2 players", [](C_map_story& s) { s.m_owners[4] = 3; }, {2, 0, 0}},
        {"unit 200", [](C_map_story& s) { s.m_units[4] = 200; }, {2, 0, 0}},
        {"land outside the playable area", [](C_map_story& s) { s.m_owners[0] = 1; }, {2, 0, 0}},
        {"colour shift 9", [](C_map_story& s) { s.m_fields[15] = 9; }, {2, 0, 0}},
        {"creep type 2", [](C_map_story& s) { s.m_fields[14] = 2; }, {2, 0, 0}},
        {"header player 9", [](C_map_story& s) { s.m_player = 9; }, {2, 0, 0}},
        {"money tile outside the map", [](C_map_story& s) { s.m_money = {{0x0300, 5}}; }, {2, 0, 0}},
        {"money 2^31 - 1", [](C_map_story& s) { s.m_money = {{0x0101, 2147483647}}; }, {2, 0, 0}},
        {"more provinces than tiles", [](C_map_story& s) { s.m_fields[16] = 10; s.m_money.assign(10, {0x0101, 1}); }, {2, 0, 0}},
        {"a running game of another size", [](C_map_story&) {}, {2, 4, 3}},
        {"playable area outside the layers", [](C_map_story& s) { s.m_fields[4] = 9; }, {2, 0, 0}},
    };
    for (const auto& k : table) {
        // A fresh copy for each row, so the changes do not add up.
        C_map_story s = playable_map();
        k.change(s);
        C_map_story got;
        // A mark that no story here carries: a refused map must leave the target as it was, not
        // half filled.
        got.m_turn = -7;
        EXPECT_FALSE(gf_read_map_story(received(gf_map_story_bytes(s)), k.limits, got)) << k.what;
        EXPECT_EQ(got.m_turn, -7) << k.what;
    }
    const std::string good = received(gf_map_story_bytes(playable_map()));
    C_map_story got;
    EXPECT_FALSE(gf_read_map_story(good.substr(0, good.size() - 1), {2, 0, 0}, got)) << "one byte short";
    EXPECT_FALSE(gf_read_map_story(good + "A", {2, 0, 0}, got)) << "one byte long";
    std::string bad_digit = good;
    // The text lacks the version byte, so index 7 is the ninth byte sent, the first digit of field
    // 0. Digits run from 1 to 126, which makes 127 the first value above them.
    bad_digit[7] = 127;
    EXPECT_FALSE(gf_read_map_story(bad_digit, {2, 0, 0}, got)) << "a field byte that is no digit";
}

} // namespace
