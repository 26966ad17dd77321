#pragma once
// Settings of the game screen that the play bar edits and the map view reads.

namespace EGGI {
// Attack and defence icons: 0 never, 1 for a while after each refresh, 2 always.
extern int g_button_icon_EYE_mode;
// The eye mode the map view last applied; the map view refreshes its icons when the two differ.
extern int g_button_icon_EYE_mode__old;
// 1: the top button row of the portrait layout is mirrored.
extern int g_button_Twist_mode;
// The eye button's picture by eye mode.
extern const char* const g_png_names__button_eye_icon[3];
} // namespace EGGI
