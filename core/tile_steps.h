#pragma once
// Steps counted per tile, held flat over the id grid: set, read and removed in constant time, and
// emptied at once by moving on to a new generation. It holds what an ordered map from tile to steps
// would hold, for tiles without a negative coordinate.
#include "core/bpt.h"
#include "core/countries.h"
#include "core/tile_flat_values.h"

#include <cstdint>

struct CTile_grid_index
{
    int operator()(CBPT t) const { return t.x >= 0 && t.y >= 0 ? t.x * CCountries_id_map::k_rows + t.y : -1; }
};

class CTile_steps
    : public CTile_flat_values<uint16_t, CTile_grid_index, CCountries_id_map::k_columns * CCountries_id_map::k_rows>
{
public:
    int f_value_or(CBPT tile, int absent) const
    {
        const uint16_t* steps = f_find(tile);
        return steps ? *steps : absent;
    }
};
