/*
 * Checks the finger's travel first, then flips its y to the list's bottom-left origin.
 */
#include "dialogs/list_tap.h"

#include <algorithm>

bool gf_is_list_tap(vx::Vec2 start, vx::Vec2 lifted, const vx::Rect& list, vx::Size window)
{
    const float dx = lifted.x - start.x;
    const float dy = lifted.y - start.y;
    // A 480 by 800 window gives 60.
    const float reach = std::min(window.width, window.height) / 8;
    if (dx * dx + dy * dy >= reach * reach)
        return false;
    return list.contains({lifted.x, window.height - lifted.y});
}
