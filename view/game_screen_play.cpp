#include "view/game_screen_play.h"

CGameScreen_Play g_G_Screen_Play;
