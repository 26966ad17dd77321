#pragma once
// The one pending tapped tile, written by the touch handling and the previous and next buttons,
// consumed by the controller's tick; -1, -1 when none.
extern int g_tapped_new_x_get;
extern int g_tapped_new_y_get;
