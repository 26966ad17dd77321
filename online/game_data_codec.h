#pragma once
// The byte forms of game data between devices: the 13-byte move record and the moves story's
// text, the province money entry, and the two-digit fields of a map story. Readers refuse
// anything this program does not write.
#include "core/cell_changes.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr std::size_t k_move_record_bytes = 13;
inline constexpr std::size_t k_money_entry_chars = 8;

std::array<uint8_t, k_move_record_bytes> gf_move_record(const CCell_changes_Move_Wave& move);
CCell_changes_Move_Wave gf_move_from_record(const uint8_t* record);

// Base64, without a leading space, of the records of `moves`.
std::string gf_moves_story_text(const std::vector<CCell_changes_Move_Wave>& moves);
// The moves of a received text: false unless it is the exact base64 of whole records, at most
// `max_records` of them.
bool gf_read_moves_story_text(const std::string& text, std::size_t max_records,
                              std::vector<CCell_changes_Move_Wave>& moves);

// A province's id (capital x * 256 + y) and money as 8 base64 characters; negative money
// travels as its two's complement.
std::string gf_money_entry_text(uint16_t id, int32_t money);
// False unless the 8 characters give exactly 6 bytes.
bool gf_read_money_entry(const char* text, uint16_t& id, int32_t& money);

// A map story field: v as an unsigned 16-bit number modulo 15876, two base-126 digits, high first.
std::array<uint8_t, 2> gf_field_digits(int v);
// -1 when either byte is not a digit (1 to 126).
int gf_field_value(uint8_t high, uint8_t low);
