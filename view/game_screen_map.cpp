#include "view/game_screen_map.h"

int CGameScreen_Map::m_map__big_redraw_mode__asked = 3;

CGameScreen_Map g_G_Screen_Map;

int g_map__small_refresh_mode__asked = 0;
int g_map__small_refresh_mode___done = 0;

void gf_ask_big_redraw(int mode)
{
    if (CGameScreen_Map::m_map__big_redraw_mode__asked < mode)
        CGameScreen_Map::m_map__big_redraw_mode__asked = mode;
}
