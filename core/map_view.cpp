/*
 * Spends nine or more counted draws on one slice: 12 leaves 0, not 3.
 */
#include "core/map_view.h"

CMap_draws g_map_draws;

constinit CMap_view g_map_view;

bool CMap_draws::f_take_slice_turn()
{
    if (m_count < 9)
        return false;
    m_count = 0;
    return true;
}
