/*
 * Defines the start position pointer, null at first, and the move assignment that hands a full
 * snapshot's containers over while copying the rest.
 */
#include "core/game_step.h"

CGame_Step_Start* g_p_GSS_start = nullptr;

CGame_Step_Full& CGame_Step_Full::operator=(CGame_Step_Full&& source)
{
    if (this == &source)
        return *this;
    m_step = source.m_step;
    m_countries_id_map = source.m_countries_id_map;
    m_auto_move_values = std::move(source.m_auto_move_values);
    m_countries_list = std::move(source.m_countries_list);
    m_units_able_to_act = std::move(source.m_units_able_to_act);
    m_handled_units = std::move(source.m_handled_units);
    m_capitals_able_to_buy = std::move(source.m_capitals_able_to_buy);
    // The standard leaves a moved-from container's content unspecified; clearing makes the source
    // certainly empty.
    source.m_auto_move_values.clear();
    source.m_countries_list.clear();
    source.m_units_able_to_act.clear();
    source.m_handled_units.clear();
    source.m_capitals_able_to_buy.clear();
    return *this;
}
