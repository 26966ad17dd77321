#pragma once
// The map generator's shared result beyond the map itself. The generator is CMap::f_map_create_2.

// Duration of the last generation attempt in units of 8,192 ns, 1 to 65,533; handed to online
// peers as this device's speed.
extern int g_ms_map_creation_my_time;

// Grid sizes, x shift and out-of-screen borders for the usable size in CMap::m_usable_w and
// CMap::m_usable_h, shrinking borders and then the usable size until the grid holds the map.
void gf_fit_map_sizes_to_usable();
