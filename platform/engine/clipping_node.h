#pragma once
// A node whose subtree shows, and takes touches, only inside a rectangle of its own space.
#include "platform/engine/node.h"

namespace vx {

class ClippingNode : public Node {
public:
    static std::shared_ptr<ClippingNode> create(Rect region = {});

    Rect region() const { return region_; }
    void set_region(Rect region) { change_look(region_, region); }
    const Rect* clip_region() const override { return &region_; }
    const char* kind() const override { return "Clip"; }

private:
    Rect region_;
};

} // namespace vx
