#pragma once
// A stable text picture of a scene for tests that compare scenes: one line per node in draw
// order, indented by depth, with its kind, name, z, picture, world position of its anchor,
// content size, scale, rotation, flip, opacity and visibility. Numbers are rounded to two
// decimals; fields at their defaults (scale 1, rotation 0, opacity 255, visible) are left out.
#include "platform/engine/node.h"

#include <string>

namespace vx {

std::string dump_scene(const Node& root);

} // namespace vx
