/*
 * Turns moves, province money and small numbers into bytes that can travel inside a text, and
 * back. Moves become fixed-size records, joined and written as base64; money is base64 too, while
 * a number becomes two digits that are never 0. The bool readers write their results last, so
 * refused input leaves the caller's variables as they were.
 */
#include "online/game_data_codec.h"

#include "common/base64.h"

namespace {

constexpr int k_digit_base = 126;
constexpr int k_two_digits = k_digit_base * k_digit_base;

std::string base64_of(const std::vector<unsigned char>& bytes)
{
    return base64_encode__starts_with_extra_space(bytes.data(), unsigned(bytes.size())).substr(1);
}

// Padding included: 13 bytes give 20 characters, 6 bytes give 8.
std::size_t base64_length(std::size_t bytes) { return (bytes + 2) / 3 * 4; }

} // namespace

std::array<uint8_t, k_move_record_bytes> gf_move_record(const CCell_changes_Move_Wave& m)
{
    // Any non-zero value counts as set; a purchase that also changes the owner gives 3.
    const uint8_t flags = uint8_t((m.m_bl_purchase != 0 ? 1 : 0) | (m.m_bl_owner_changed != 0 ? 2 : 0) |
                                  (m.m_bl_not_purchase != 0 ? 4 : 0));
    return {uint8_t(m.m_kind & 0xFF),
            flags,
            m.m_owner_after,
            m.m_zero,
            uint8_t(m.m_from_x),
            uint8_t(m.m_from_y),
            uint8_t(m.m_to_x),
            uint8_t(m.m_to_y),
            m.m_unit_types[0],
            m.m_unit_types[1],
            m.m_unit_types[2],
            uint8_t(m.m_wave_nr & 0xFF),
            uint8_t(m.m_wave_nr >> 8)};
}

// Needs 13 readable bytes and checks no values. The signed casts turn a coordinate byte of 255
// back into -1; the wave number has its low byte first, so 44, 1 is 300.
CCell_changes_Move_Wave gf_move_from_record(const uint8_t* r)
{
    CCell_changes_Move_Wave m;
    m.m_kind = int8_t(r[0]);
    m.m_bl_purchase = r[1] & 1;
    m.m_bl_owner_changed = (r[1] >> 1) & 1;
    m.m_bl_not_purchase = (r[1] >> 2) & 1;
    m.m_owner_after = r[2];
    m.m_zero = r[3];
    m.m_from_x = int8_t(r[4]);
    m.m_from_y = int8_t(r[5]);
    m.m_to_x = int8_t(r[6]);
    m.m_to_y = int8_t(r[7]);
    m.m_unit_types[0] = r[8];
    m.m_unit_types[1] = r[9];
    m.m_unit_types[2] = r[10];
    m.m_wave_nr = uint16_t(r[11] | r[12] << 8);
    return m;
}

std::string gf_moves_story_text(const std::vector<CCell_changes_Move_Wave>& moves)
{
    std::vector<unsigned char> bytes;
    bytes.reserve(moves.size() * k_move_record_bytes);
    for (const CCell_changes_Move_Wave& m : moves) {
        const auto record = gf_move_record(m);
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    return base64_of(bytes);
}

bool gf_read_moves_story_text(const std::string& text, std::size_t max_records,
                              std::vector<CCell_changes_Move_Wave>& moves)
{
    // Tested before decoding, so an overlong text costs no work; two records allow 36 characters.
    if (text.size() > base64_length(max_records * k_move_record_bytes))
        return false;
    const std::vector<unsigned char> bytes = base64_decode(text.data(), int(text.size()));
    // Whole records are not enough: the text must also have exactly the length that this many
    // bytes encode to.
    if (bytes.size() % k_move_record_bytes != 0 || text.size() != base64_length(bytes.size()))
        return false;
    std::vector<CCell_changes_Move_Wave> read;
    read.reserve(bytes.size() / k_move_record_bytes);
    for (std::size_t i = 0; i < bytes.size(); i += k_move_record_bytes)
        read.push_back(gf_move_from_record(bytes.data() + i));
    moves = std::move(read);
    return true;
}

std::string gf_money_entry_text(uint16_t id, int32_t money)
{
    // As unsigned, -2 is sent as 255, 255, 255, 254, high byte first.
    const uint32_t u = uint32_t(money);
    return base64_of({uint8_t(id >> 8), uint8_t(id & 0xFF), uint8_t(u >> 24), uint8_t(u >> 16), uint8_t(u >> 8),
                      uint8_t(u)});
}

// The caller must supply at least 8 characters; the length is not checked here.
bool gf_read_money_entry(const char* text, uint16_t& id, int32_t& money)
{
    const std::vector<unsigned char> b = base64_decode(text, int(k_money_entry_chars));
    if (b.size() != 6)
        return false;
    id = uint16_t(b[0] << 8 | b[1]);
    money = int32_t(uint32_t(b[2]) << 24 | uint32_t(b[3]) << 16 | uint32_t(b[4]) << 8 | uint32_t(b[5]));
    return true;
}

std::array<uint8_t, 2> gf_field_digits(int v)
{
    // 300 gives digits 3 and 49; -1 wraps to 65535, which leaves 2031, digits 17 and 16.
    const int u = int(uint16_t(v)) % k_two_digits;
    return {uint8_t(u / k_digit_base + 1), uint8_t(u % k_digit_base + 1)};
}

int gf_field_value(uint8_t high, uint8_t low)
{
    if (high < 1 || high > k_digit_base || low < 1 || low > k_digit_base)
        return -1;
    // Digits 3 and 49 give 2 * 126 + 48 = 300. The largest result is 15875, and none is negative,
    // so -1 is free to mean refusal.
    return (high - 1) * k_digit_base + (low - 1);
}
