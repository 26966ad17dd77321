// The byte forms of game data: move records, moves texts, money entries and map story fields.
#include "online/game_data_codec.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<uint8_t>;

// Most values differ, so a swapped field shows up in the record. The wave number 258 is 1 * 256 +
// 2, which needs both of its bytes and shows their order.
CCell_changes_Move_Wave known_move()
{
    CCell_changes_Move_Wave m;
    m.m_kind = 5;
    m.m_bl_owner_changed = 1;
    m.m_bl_purchase = 0;
    m.m_bl_not_purchase = 1;
    m.m_owner_after = 3;
    m.m_from_x = 4;
    m.m_from_y = 6;
    m.m_to_x = 5;
    m.m_to_y = 6;
    m.m_unit_types[0] = 5;
    m.m_unit_types[1] = 1;
    m.m_unit_types[2] = 5;
    m.m_wave_nr = 258;
    return m;
}

TEST(GameDataCodec, MoveRecordKnownAnswerAndRoundTrip)
{
    const auto record = gf_move_record(known_move());
    // The two set flags share the second byte, 4 + 2 = 6. The wave number closes the record low
    // byte first: 2, then 1.
    EXPECT_EQ(Bytes(record.begin(), record.end()), (Bytes{5, 6, 3, 0, 4, 6, 5, 6, 5, 1, 5, 2, 1}));
    EXPECT_EQ(gf_moves_story_text({known_move()}), "BQYDAAQGBQYFAQUCAQ==");
    std::vector<CCell_changes_Move_Wave> back;
    ASSERT_TRUE(gf_read_moves_story_text("BQYDAAQGBQYFAQUCAQ==", 4, back));
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(gf_move_record(back[0]), record);
    EXPECT_EQ(back[0].m_wave_nr, 258);
    CCell_changes_Move_Wave wide = known_move();
    wide.m_kind = 200;
    ASSERT_TRUE(gf_read_moves_story_text(gf_moves_story_text({wide}), 4, back));
    EXPECT_EQ(back[0].m_kind, -56) << "the kind travels as a signed byte";
    // The list still holds the record of the read before, so this also shows that a good read
    // replaces the old content.
    ASSERT_TRUE(gf_read_moves_story_text("", 4, back));
    EXPECT_TRUE(back.empty()) << "an empty moves list";
}

TEST(GameDataCodec, MovesTextRefusesWhatThisProgramDoesNotWrite)
{
    const std::string one = gf_moves_story_text({known_move()});
    const std::string three = gf_moves_story_text({known_move(), known_move(), known_move()});
    const struct {
        const char* what;
        std::string text;
    } table[] = {
        {"part of a record", gf_moves_story_text({}) + "BQYDAAQG"},
        {"broken base64", "BQYDAAQG!QYFAQUCAQ=="},
        {"text after the base64", one + "AAAA"},
        {"more records than allowed", three},
    };
    // One record stands in the list beforehand. A refused text must neither clear nor extend it,
    // and the limit of 2 is what the text of three records exceeds.
    std::vector<CCell_changes_Move_Wave> moves = {known_move()};
    for (const auto& k : table) {
        EXPECT_FALSE(gf_read_moves_story_text(k.text, 2, moves)) << k.what;
        EXPECT_EQ(moves.size(), 1u) << k.what;
    }
}

// The id 775 is 3 * 256 + 7, bytes 3 and 7, hence "Awc". The money follows high byte first in
// two's complement: 300 is 00 00 01 2C and -300 is FF FF FE D4.
TEST(GameDataCodec, MoneyEntryKeepsItsSign)
{
    const struct {
        int32_t money;
        const char* text;
    } table[] = {{300, "AwcAAAEs"}, {-300, "Awf///7U"}, {0, "AwcAAAAA"}};
    for (const auto& k : table) {
        EXPECT_EQ(gf_money_entry_text(775, k.money), k.text);
        uint16_t id = 0;
        int32_t money = 0;
        ASSERT_TRUE(gf_read_money_entry(k.text, id, money));
        EXPECT_EQ(id, 775);
        EXPECT_EQ(money, k.money);
    }
    uint16_t id = 0;
    int32_t money = 0;
    // Both texts have the right length of eight characters; only the padding or the foreign
    // character in the middle can give them away.
    EXPECT_FALSE(gf_read_money_entry("Awc=AAAA", id, money));
    EXPECT_FALSE(gf_read_money_entry("Awc!AAAA", id, money));
}

// A field part is two base-126 digits, each stored plus one so that no byte is zero. 4124 = 32 *
// 126 + 92 gives 33 and 93, that is 0x21 and 0x5D.
TEST(GameDataCodec, FieldDigits)
{
    EXPECT_EQ(gf_field_digits(20000 / 15876), (std::array<uint8_t, 2>{0x01, 0x02}));
    EXPECT_EQ(gf_field_digits(20000 % 15876), (std::array<uint8_t, 2>{0x21, 0x5D}));
    // 15876 is 126 * 126, one past the largest pair, so it wraps to the digits of 0. Larger values
    // need a second pair, as 20000 does above.
    EXPECT_EQ(gf_field_digits(15876), (std::array<uint8_t, 2>{1, 1}));
    EXPECT_EQ(gf_field_value(0x21, 0x5D), 4124);
    EXPECT_EQ(gf_field_value(0, 1), -1);
    EXPECT_EQ(gf_field_value(1, 127), -1);
}

} // namespace
