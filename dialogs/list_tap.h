#pragma once
// Whether a lifted finger is a tap on a list: it travelled less than an eighth of the window's
// smaller side from where it touched, and it lies inside the list's rectangle (measured from the
// window's bottom left, edges included). Points are window pixels from the top left.
#include "platform/engine/geometry.h"

bool gf_is_list_tap(vx::Vec2 start, vx::Vec2 lifted, const vx::Rect& list, vx::Size window);
