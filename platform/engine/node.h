#pragma once
// The scene-graph node. Nodes are shared: a parent owns its children through shared pointers,
// and a removed node is kept alive until the end of the current frame, so code that runs inside
// a node's own callback may remove that node (or its parent) safely.
#include "platform/engine/geometry.h"
#include "platform/engine/scene_changes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

class Node;
class Renderer;
class Widget;
using NodePtr = std::shared_ptr<Node>;

class Node : public std::enable_shared_from_this<Node> {
public:
    static std::shared_ptr<Node> create();
    Node() = default;
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // Tree. Children draw in ascending z, those below z 0 before their parent and the others
    // after it; equal z draws in the order of arrival. A node that already has a parent, or
    // that would become its own ancestor, is refused.
    bool add_child(NodePtr child, int z = 0);
    // Adds a child with the z of `sibling`, drawn just before it; refused (false) like add_child,
    // and when `sibling` is not a child of this node.
    bool add_child_before(NodePtr child, const Node& sibling);
    void remove_from_parent();
    void remove_all_children();
    // Detaches the node from its parent and hands it to the caller, which then owns it; unlike
    // remove_from_parent it is not kept alive until the end of the frame. Null without a parent.
    NodePtr take_from_parent();
    // Detaches every child and hands them to the caller, in draw order.
    std::vector<NodePtr> take_all_children();
    Node* parent() const { return parent_; }
    const std::vector<NodePtr>& children() const
    {
        close_gaps();
        return children_;
    }
    int local_z() const { return z_; }
    // A new z puts the node after the siblings that already have that z (drawn over them).
    void set_local_z(int z);
    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    // Depth-first search of the subtree below this node, each node before its children.
    NodePtr find_by_name(std::string_view name) const;

    // Transform: position of the anchor point in parent space; scale, then a clockwise
    // rotation in degrees, about the anchor. A horizontal flip mirrors the node's content box
    // about its vertical centre line (children included).
    Vec2 position() const { return position_; }
    void set_position(Vec2 p);
    void set_position(float x, float y) { set_position(Vec2{x, y}); }
    float scale_x() const { return scale_x_; }
    float scale_y() const { return scale_y_; }
    void set_scale(float s) { set_scale(s, s); }
    void set_scale(float sx, float sy);
    void set_scale_x(float sx) { set_scale(sx, scale_y_); }
    void set_scale_y(float sy) { set_scale(scale_x_, sy); }
    float rotation() const { return rotation_; }
    void set_rotation(float degrees);
    bool flipped_x() const { return flipped_x_; }
    void set_flipped_x(bool flipped);
    // Anchor as a fraction of the content size: (0, 0) bottom left, (0.5, 0.5) centre.
    Vec2 anchor() const { return anchor_; }
    void set_anchor(Vec2 anchor);
    Size content_size() const { return content_size_; }
    // Widgets that lay out their parts from the size override this.
    virtual void set_content_size(Size size);

    Affine node_to_parent() const;
    Affine node_to_world() const;
    Vec2 convert_to_world(Vec2 node_point) const;
    // (0, 0) when the node is collapsed to nothing (a scale of 0).
    Vec2 convert_to_node(Vec2 world_point) const;
    // The content box's bounds in parent space.
    Rect bounding_box() const;

    bool visible() const { return visible_; }
    void set_visible(bool visible) { change_look(visible_, visible); }
    // This node and all its ancestors are visible.
    bool visible_in_tree() const;

    // Opacity 0..255. A node with cascading on passes its displayed opacity to its children,
    // whose displayed opacity is then own * parent's displayed / 255.
    std::uint8_t opacity() const { return opacity_; }
    void set_opacity(std::uint8_t opacity) { change_look(opacity_, opacity); }
    bool cascade_opacity() const { return cascade_opacity_; }
    void set_cascade_opacity(bool on) { change_look(cascade_opacity_, on); }
    std::uint8_t displayed_opacity() const;

    // Draws this subtree: hidden subtrees are skipped.
    void visit(Renderer& renderer, const Affine& parent_world, std::uint8_t inherited_opacity) const;

    // Every property that changes how the node looks back to its start value: position, scale,
    // rotation, flip, anchor, visibility, opacity and cascading. Tree, z, name and content
    // size stay.
    virtual void reset_look();

    // For the scene dump and the input dispatch.
    virtual const char* kind() const { return "Node"; }
    virtual std::string picture() const { return {}; }
    virtual Widget* as_widget() { return nullptr; }
    // A region in node space outside which the subtree is neither drawn nor touched; none here.
    virtual const Rect* clip_region() const { return nullptr; }

protected:
    virtual void draw(Renderer& /*renderer*/, const Affine& /*world*/, std::uint8_t /*opacity*/) const {}

private:
    void insert_child(NodePtr child);
    void insert_child_at(std::size_t at, NodePtr child);
    // Puts child just before place `at` into an empty place a few places away, if there is one.
    bool fill_gap_before(std::size_t at, NodePtr& child);
    NodePtr detach_child(const Node* child);
    // A child that leaves keeps its place empty (so it leaves in constant time, whatever the
    // number of its siblings) until the places are closed up, at the latest before the next
    // walk over the children.
    void close_gaps() const;
    void transform_changed();
    bool is_ancestor_of_or_self(const Node* node) const;
    std::uint8_t opacity_passed_to_children(std::uint8_t inherited) const;

    Node* parent_ = nullptr;
    mutable std::vector<NodePtr> children_;
    mutable std::size_t gaps_ = 0;  // empty places in children_
    mutable std::size_t place_ = 0; // this node's place in its parent's children_
    int z_ = 0;
    std::string name_;
    Vec2 position_;
    float scale_x_ = 1, scale_y_ = 1;
    float rotation_ = 0;
    SinCos turn_;
    bool flipped_x_ = false;
    Vec2 anchor_;
    Size content_size_;
    bool visible_ = true;
    std::uint8_t opacity_ = 255;
    bool cascade_opacity_ = false;
    mutable Affine local_;
    mutable bool local_dirty_ = true;
};

// The display opacity of `own` under a parent that passes `inherited`.
std::uint8_t combine_opacity(std::uint8_t own, std::uint8_t inherited);

// Removed nodes wait here until the end of the frame (the director releases them).
void release_removed_nodes();
std::size_t removed_nodes_waiting();

} // namespace vx
