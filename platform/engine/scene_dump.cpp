/*
 * Walks a node tree depth first and appends one line per node to a single shared string. A
 * parent's line comes before those of its children, including children with a negative z, and
 * hidden nodes are listed with their subtrees.
 */
#include "platform/engine/scene_dump.h"

#include <cmath>
#include <cstdio>

namespace vx {
namespace {

std::string number(float value)
{
    double rounded = std::round(static_cast<double>(value) * 100.0) / 100.0;
    // A value such as -0.004 rounds to negative zero, which compares equal to 0 and is replaced by
    // the positive one.
    if (rounded == 0)
        rounded = 0; // no "-0"
    // The largest float has 39 digits; with sign, point, two decimals and terminator that makes 44
    // characters.
    char text[48];
    std::snprintf(text, sizeof text, "%.2f", rounded);
    std::string s(text);
    // Turns "2.50" into "2.5" and "10.00" into "10": the point stops the loop before it reaches
    // zeros of the whole part.
    while (s.back() == '0')
        s.pop_back();
    if (s.back() == '.')
        s.pop_back();
    return s;
}

std::string pair(float a, float b)
{
    std::string text("(");
    text += number(a);
    text += ',';
    text += number(b);
    text += ')';
    return text;
}

void dump_node(const Node& node, int depth, std::string& out)
{
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    out += node.kind();
    if (!node.name().empty())
        out += " '" + node.name() + "'";
    out += " z=" + std::to_string(node.local_z());
    if (const std::string picture = node.picture(); !picture.empty())
        out += " pic=" + picture;
    const Size size = node.content_size();
    // An anchor of (0.5, 0.5) on a 100 by 40 node is the node point (50, 20).
    const Vec2 at = node.convert_to_world({node.anchor().x * size.width, node.anchor().y * size.height});
    out += " at=" + pair(at.x, at.y) + " size=" + pair(size.width, size.height);
    if (node.scale_x() != 1 || node.scale_y() != 1)
        out += " scale=" + pair(node.scale_x(), node.scale_y());
    if (node.rotation() != 0)
        out += " rot=" + number(node.rotation());
    if (node.flipped_x())
        out += " flip";
    if (node.opacity() != 255)
        out += " op=" + std::to_string(node.opacity());
    if (node.cascade_opacity())
        out += " cascade";
    if (!node.visible())
        out += " hidden";
    out += '\n';
    for (const auto& child : node.children())
        dump_node(*child, depth + 1, out);
}

} // namespace

std::string dump_scene(const Node& root)
{
    std::string out;
    dump_node(root, 0, out);
    return out;
}

} // namespace vx
