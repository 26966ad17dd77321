#pragma once
// One player of a game set-up.
#include <cstdint>
#include <string>

class CPlayer_Info
{
public:
    CPlayer_Info() = default;

    int m_color = 0;
    int m_participant_index = 0;
    int m_ally_nr = 0; // players with the same non-zero number are allies
    std::string m_name = "-";
    bool m_bl_human = false;
    bool m_bl_local = true;
    bool m_bl_in_game = true;
    bool m_bl_has_units_able_to_act = true;
    int16_t m_speed = -1;
    // 1 "easy" to 5 "balancer". Starts at 1 so that a record no set-up has touched still holds a level.
    int m_bot_level = 1;
};
