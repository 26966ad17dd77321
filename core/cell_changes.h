#pragma once
// The record of one applied command and its form while its animation wave plays.
#include <cstdint>

struct CCell_changes_Move_Wave
{
    int8_t m_from_x = 0;
    int8_t m_from_y = 0;
    int8_t m_to_x = 0;
    int8_t m_to_y = 0;
    uint8_t m_bl_owner_changed = 0;
    uint8_t m_bl_purchase = 0;
    uint8_t m_bl_not_purchase = 0;
    uint8_t m_owner_after = 0;
    uint8_t m_zero = 0;
    uint8_t m_unit_types[3] = {};
    int32_t m_kind = 0;
    // 0 in a command record; the wave number in the moves list.
    uint16_t m_wave_nr = 0;
    uint16_t m_extra = 0;
};
static_assert(sizeof(CCell_changes_Move_Wave) == 20);

struct CCell_changes_Move_Wave_Extended
{
    uint8_t m_tiles[4] = {}; // the record's four tile bytes, each as its absolute value
    uint8_t m_bytes_4_11[8] = {};
    int32_t m_kind = 0;
    uint16_t m_wave_nr = 0;
    uint8_t m_view_flags[2] = {};
    // The map view keeps the handles of the sprites it makes for this cell change here.
    void* m_sprites[4] = {};
};
