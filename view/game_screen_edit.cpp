#include "view/game_screen_edit.h"

CGameScreen_Edit g_G_Screen_Edit;
