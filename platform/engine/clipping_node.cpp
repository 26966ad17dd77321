/*
 * Makes clipping nodes, setting the first region through the same setter as later changes.
 */
#include "platform/engine/clipping_node.h"

namespace vx {

std::shared_ptr<ClippingNode> ClippingNode::create(Rect region)
{
    auto node = std::make_shared<ClippingNode>();
    node->set_region(region);
    return node;
}

} // namespace vx
