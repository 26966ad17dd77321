/*
 * Defines the screen's shared settings; the eye modes start unequal, so the map view refreshes its
 * icons.
 */
#include "view/game_screen_globals.h"

namespace EGGI {
int g_button_icon_EYE_mode = 1;
int g_button_icon_EYE_mode__old = 0;
int g_button_Twist_mode = 0;
const char* const g_png_names__button_eye_icon[3] = {"png/btn/eye_1.png", "png/btn/eye_2.png", "png/btn/eye_3.png"};
} // namespace EGGI
