/*
 * Keeps a tree of nodes with their transforms and opacity, and draws it. A parent owns its
 * children through shared pointers and they point back with a plain parent_, which has to be
 * cleared when they leave. children_ is sorted by z, with each child's index cached in place_; a
 * leaving child leaves an empty place, counted in gaps_, until close_gaps() packs the list.
 * Removed nodes wait in a shared list until release_removed_nodes(). Each node caches its own
 * matrix, and world matrices are multiplied along the parents on demand.
 */
#include "platform/engine/node.h"

#include "platform/engine/renderer.h"

#include <algorithm>
#include <iterator>

namespace vx {
namespace {

// Keeps removed nodes alive until the next release, so a node may remove itself in the middle of
// its own method. No lock guards this list or the counter below: tree changes have to stay on one
// thread.
std::vector<NodePtr>& removed_nodes()
{
    static std::vector<NodePtr> nodes;
    return nodes;
}

std::uint64_t g_scene_changes = 0;

} // namespace

std::uint64_t scene_changes() { return g_scene_changes; }

void mark_scene_changed() { ++g_scene_changes; }

std::shared_ptr<Node> Node::create() { return std::make_shared<Node>(); }

Node::~Node()
{
    // A child kept alive elsewhere must not point back at a parent that is gone.
    for (auto& child : children_)
        if (child)
            child->parent_ = nullptr;
}

bool Node::add_child(NodePtr child, int z)
{
    // A child without children of its own can only be an ancestor of itself.
    if (!child || child->parent_ != nullptr || child.get() == this ||
        (!child->children_.empty() && child->is_ancestor_of_or_self(this)))
        return false;
    child->z_ = z;
    child->parent_ = this;
    insert_child(std::move(child));
    mark_scene_changed();
    return true;
}

bool Node::add_child_before(NodePtr child, const Node& sibling)
{
    if (!child || child->parent_ != nullptr || child->is_ancestor_of_or_self(this) || sibling.parent_ != this)
        return false;
    child->z_ = sibling.z_;
    child->parent_ = this;
    mark_scene_changed();
    // A sprite redrawn in place takes the place its predecessor just left, or a place left empty
    // nearby, whose way to the sibling its neighbours close up.
    if (fill_gap_before(sibling.place_, child))
        return true;
    // Packing renumbers the children, so sibling.place_ is read again only after it.
    close_gaps();
    insert_child_at(sibling.place_, std::move(child));
    return true;
}

// Searches outwards from `at`, left before right, so the first empty place found is the nearest
// and the entries in between are not null. With at = 5 and place 3 empty, the child at 4 moves to
// 3 and the new one takes 4; with place 7 empty, 6 and 5 move to 7 and 6 and the new one takes 5.
// On failure `child` is untouched and stays with the caller.
bool Node::fill_gap_before(std::size_t at, NodePtr& child)
{
    if (gaps_ == 0)
        return false;
    constexpr std::size_t k_reach = 64;
    const std::size_t end = children_.size();
    for (std::size_t step = 1; step <= k_reach && (step <= at || at + step - 1 < end); ++step) {
        if (step <= at && !children_[at - step]) {
            // Empty place on the left: the children between move one place towards it.
            for (std::size_t i = at - step; i + 1 < at; ++i) {
                children_[i] = std::move(children_[i + 1]);
                children_[i]->place_ = i;
            }
            child->place_ = at - 1;
            children_[at - 1] = std::move(child);
            --gaps_;
            return true;
        }
        if (at + step - 1 < end && !children_[at + step - 1]) {
            // Empty place on the right: the sibling and those after it up to there move along.
            for (std::size_t i = at + step - 1; i > at; --i) {
                children_[i] = std::move(children_[i - 1]);
                children_[i]->place_ = i;
            }
            child->place_ = at;
            children_[at] = std::move(child);
            --gaps_;
            return true;
        }
    }
    return false;
}

void Node::insert_child(NodePtr child)
{
    const int z = child->z_;
    // Most children arrive in draw order: after the last one without a search.
    if (children_.empty() || (children_.back() && children_.back()->z_ <= z)) {
        child->place_ = children_.size();
        children_.push_back(std::move(child));
        return;
    }
    // The look back and the search below read z_ through the entries they meet, so none may be
    // empty.
    close_gaps();
    // Or just before a few children of a higher z at the end (an overlay over a layer's tiles).
    constexpr std::size_t k_look_back = 8;
    // With z values 0, 0, 0, 5 and a new 0, one step back passes the 5 and the child goes in at
    // index 3, after its equals.
    std::size_t at = children_.size();
    for (std::size_t looked = 0; at > 0 && looked < k_look_back; --at, ++looked)
        if (children_[at - 1]->z_ <= z)
            break;
    if (at == 0 || children_[at - 1]->z_ <= z) {
        insert_child_at(at, std::move(child));
        return;
    }
    auto after_equal_z = std::upper_bound(children_.begin(), children_.end(), z,
                                          [](int value, const NodePtr& n) { return value < n->z_; });
    insert_child_at(static_cast<std::size_t>(after_equal_z - children_.begin()), std::move(child));
}

// Needs a list without empty places, since the renumbering goes through each entry from `at` on.
void Node::insert_child_at(std::size_t at, NodePtr child)
{
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(at), std::move(child));
    for (std::size_t i = at; i < children_.size(); ++i)
        children_[i]->place_ = i;
}

// Leaves the child's parent_ set: set_local_z() relies on that, and the other callers clear it
// themselves.
NodePtr Node::detach_child(const Node* child)
{
    std::size_t at = child->place_;
    if (at >= children_.size() || children_[at].get() != child) {
        close_gaps(); // a place is never out of date; this only guards against a stranger
        auto it = std::find_if(children_.begin(), children_.end(), [&](const NodePtr& n) { return n.get() == child; });
        if (it == children_.end())
            return nullptr;
        at = static_cast<std::size_t>(it - children_.begin());
    }
    NodePtr kept = std::move(children_[at]);
    children_[at] = nullptr;
    ++gaps_;
    // Keeps the last entry from being empty. Taking B out of "A, empty, B" drops both trailing
    // places and brings gaps_ back to 0.
    while (!children_.empty() && !children_.back()) {
        children_.pop_back();
        --gaps_;
    }
    // Closing up once half the places are empty keeps the cost per leaving child constant.
    if (gaps_ * 2 > children_.size())
        close_gaps();
    mark_scene_changed();
    return kept;
}

void Node::close_gaps() const
{
    if (gaps_ == 0)
        return;
    std::erase(children_, nullptr);
    for (std::size_t i = 0; i < children_.size(); ++i)
        children_[i]->place_ = i;
    gaps_ = 0;
}

void Node::remove_from_parent()
{
    if (parent_ == nullptr)
        return;
    // `self` holds the node while parent_ is cleared; without it the node could die here when the
    // parent was its only owner.
    NodePtr self = parent_->detach_child(this);
    parent_ = nullptr;
    if (self)
        removed_nodes().push_back(std::move(self));
}

void Node::remove_all_children()
{
    if (!children_.empty())
        mark_scene_changed();
    std::vector<NodePtr> gone;
    close_gaps();
    gone.swap(children_);
    for (auto& child : gone) {
        child->parent_ = nullptr;
        removed_nodes().push_back(std::move(child));
    }
}

// Unlike remove_from_parent(), gives the ownership to the caller: if the result is dropped and
// nobody else holds the node, it dies at once.
NodePtr Node::take_from_parent()
{
    if (parent_ == nullptr)
        return nullptr;
    NodePtr self = parent_->detach_child(this);
    parent_ = nullptr;
    return self;
}

std::vector<NodePtr> Node::take_all_children()
{
    // The node keeps its room for children: it is usually refilled with as many.
    close_gaps();
    if (!children_.empty())
        mark_scene_changed();
    std::vector<NodePtr> taken(std::make_move_iterator(children_.begin()), std::make_move_iterator(children_.end()));
    children_.clear();
    for (auto& child : taken)
        child->parent_ = nullptr;
    return taken;
}

// Keeps the content size, z, name, children and parent. rotation_ and turn_ go back together
// because node_to_parent() reads only turn_.
void Node::reset_look()
{
    mark_scene_changed();
    position_ = {};
    scale_x_ = scale_y_ = 1;
    rotation_ = 0;
    turn_ = {};
    flipped_x_ = false;
    anchor_ = {};
    visible_ = true;
    opacity_ = 255;
    cascade_opacity_ = false;
    local_dirty_ = true;
}

// Puts an attached node after its siblings of equal z, even when z is the one it had. It goes
// through insert_child() because add_child() refuses a node whose parent_ is set.
void Node::set_local_z(int z)
{
    if (parent_ == nullptr) {
        z_ = z;
        return;
    }
    Node* parent = parent_;
    NodePtr self = parent->detach_child(this);
    z_ = z;
    parent->insert_child(std::move(self));
}

bool Node::is_ancestor_of_or_self(const Node* node) const
{
    for (const Node* n = node; n != nullptr; n = n->parent_)
        if (n == this)
            return true;
    return false;
}

// Depth first: a match inside an earlier child wins over a later sibling, and the node's own name
// is not tested.
NodePtr Node::find_by_name(std::string_view name) const
{
    for (const auto& child : children()) {
        if (child->name_ == name)
            return child;
        if (NodePtr found = child->find_by_name(name))
            return found;
    }
    return nullptr;
}

void Node::set_position(Vec2 p)
{
    if (p == position_)
        return;
    position_ = p;
    transform_changed();
}

void Node::set_scale(float sx, float sy)
{
    if (sx == scale_x_ && sy == scale_y_)
        return;
    scale_x_ = sx;
    scale_y_ = sy;
    transform_changed();
}

void Node::set_rotation(float degrees)
{
    if (degrees == rotation_)
        return;
    rotation_ = degrees;
    turn_ = SinCos::of_degrees(degrees);
    transform_changed();
}

void Node::set_flipped_x(bool flipped)
{
    if (flipped == flipped_x_)
        return;
    flipped_x_ = flipped;
    transform_changed();
}

void Node::set_anchor(Vec2 anchor)
{
    if (anchor == anchor_)
        return;
    anchor_ = anchor;
    transform_changed();
}

void Node::set_content_size(Size size)
{
    if (size == content_size_)
        return;
    content_size_ = size;
    transform_changed();
}

// Children need no marking, since their matrices are relative to this node and node_to_world()
// multiplies up the chain each time.
void Node::transform_changed()
{
    local_dirty_ = true;
    mark_scene_changed();
}

Affine Node::node_to_parent() const
{
    if (local_dirty_) {
        // translate(position) * rotate(clockwise) * scale * translate(-pivot) [* flip], multiplied out.
        const float a = turn_.cos * scale_x_, b = -turn_.sin * scale_x_;
        const float c = turn_.sin * scale_y_, d = turn_.cos * scale_y_;
        const float px = anchor_.x * content_size_.width, py = anchor_.y * content_size_.height;
        // Subtracting the turned and scaled pivot puts the anchor on position_: a 100 by 40 node
        // anchored at its middle, unturned and unscaled at (200, 100), gets the offset (150, 80).
        local_ = {a, b, c, d, position_.x - (a * px + c * py), position_.y - (b * px + d * py)};
        // Flipping that node makes the x offset 150 + 100 = 250, so x = 0 lands at 250 and x = 100
        // at 150: the same box, mirrored.
        if (flipped_x_) // x -> width - x before the rest
            local_ = {-a, -b, c, d, local_.tx + a * content_size_.width, local_.ty + b * content_size_.width};
        local_dirty_ = false;
    }
    return local_;
}

Affine Node::node_to_world() const
{
    Affine m = node_to_parent();
    for (const Node* p = parent_; p != nullptr; p = p->parent_)
        m = p->node_to_parent() * m;
    return m;
}

Vec2 Node::convert_to_world(Vec2 node_point) const { return node_to_world().apply(node_point); }

Vec2 Node::convert_to_node(Vec2 world_point) const
{
    const auto inverse = node_to_world().inverse();
    return inverse ? inverse->apply(world_point) : Vec2{};
}

// Boxes the node's own content in the parent's space, without its children. Turning or negative
// scaling can swap the corners, hence the minimum and maximum: 10 by 20 turned by 90 degrees gives
// 20 by 10.
Rect Node::bounding_box() const
{
    const Affine m = node_to_parent();
    const Vec2 corners[4] = {m.apply({0, 0}), m.apply({content_size_.width, 0}), m.apply({0, content_size_.height}),
                             m.apply({content_size_.width, content_size_.height})};
    float min_x = corners[0].x, max_x = corners[0].x, min_y = corners[0].y, max_y = corners[0].y;
    for (const Vec2& c : corners) {
        min_x = std::min(min_x, c.x);
        max_x = std::max(max_x, c.x);
        min_y = std::min(min_y, c.y);
        max_y = std::max(max_y, c.y);
    }
    return {min_x, min_y, max_x - min_x, max_y - min_y};
}

bool Node::visible_in_tree() const
{
    for (const Node* n = this; n != nullptr; n = n->parent_)
        if (!n->visible_)
            return false;
    return true;
}

std::uint8_t combine_opacity(std::uint8_t own, std::uint8_t inherited)
{
    // The product is an int, so 255 * 255 does not overflow; the division rounds down, so 128 with
    // 128 gives 64.
    return static_cast<std::uint8_t>(own * inherited / 255);
}

std::uint8_t Node::opacity_passed_to_children(std::uint8_t inherited) const
{
    // Without cascading the children start again at 255, so the opacity of nodes further up stops
    // here too.
    return cascade_opacity_ ? combine_opacity(opacity_, inherited) : 255;
}

std::uint8_t Node::displayed_opacity() const
{
    std::vector<const Node*> chain;
    for (const Node* n = parent_; n != nullptr; n = n->parent_)
        chain.push_back(n);
    std::uint8_t inherited = 255;
    // Goes from the root down, as visit() does, because each step needs the result of the one
    // above.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        inherited = (*it)->opacity_passed_to_children(inherited);
    return combine_opacity(opacity_, inherited);
}

void Node::visit(Renderer& renderer, const Affine& parent_world, std::uint8_t inherited_opacity) const
{
    if (!visible_)
        return;
    const Affine world = parent_world * node_to_parent();
    const std::uint8_t passed = opacity_passed_to_children(inherited_opacity);
    const Rect* clip = clip_region();
    if (clip)
        renderer.push_clip(*clip, world);
    close_gaps();
    // Children with z below 0 are drawn behind the node, the rest over it; the sorted order lets
    // one iterator serve both loops.
    auto child = children_.begin();
    for (; child != children_.end() && (*child)->z_ < 0; ++child)
        (*child)->visit(renderer, world, passed);
    draw(renderer, world, combine_opacity(opacity_, inherited_opacity));
    for (; child != children_.end(); ++child)
        (*child)->visit(renderer, world, passed);
    if (clip)
        renderer.pop_clip();
}

void release_removed_nodes()
{
    std::vector<NodePtr> batch;
    // Swapped out first: a destructor that removes further nodes adds to the emptied list, not to
    // the one being cleared, and those wait for the next call.
    batch.swap(removed_nodes());
    batch.clear();
}

std::size_t removed_nodes_waiting() { return removed_nodes().size(); }

} // namespace vx
