/*
 * Checks the scene tree: the order of children, who owns a node when it leaves, and how opacity,
 * transforms and visibility pass from parent to child. Tests about drawing build a small tree,
 * step one frame and compare what the renderer recorded; tests about order alone read children(),
 * which is kept in draw order. Nodes are told apart by a picture name or a set name. A node can
 * leave in two ways with different lifetimes: removed, it is held until the frame ends; taken, it
 * belongs to the caller at once.
 */
#include "platform/engine/scene_dump.h"
#include "platform/engine/sprite.h"
#include "platform/engine/texture_cache.h"
#include "support/engine_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

struct NodeTest : ::testing::Test {
    vxt::EngineDriver engine;

    // The texture has to be in the cache before the sprite is created from its name. The same name
    // later identifies the sprite in the draw records.
    std::shared_ptr<vx::Sprite> picture(const std::string& name)
    {
        vx::texture_cache().add(name, 10, 10);
        return vx::Sprite::create(name);
    }
};

// Rotation goes through sines and cosines in float, so exact comparison would fail on rounding.
void expect_near(vx::Vec2 actual, vx::Vec2 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4) << "x";
    EXPECT_NEAR(actual.y, expected.y, 1e-4) << "y";
}

TEST_F(NodeTest, ChildrenDrawByZThenArrivalAndBelowZeroBeforeTheParent)
{
    auto parent = picture("parent");
    engine.scene().add_child(parent);
    for (auto [name, z] : {std::pair{"a", 2}, {"b", 0}, {"c", 1}, {"d", 0}, {"e", -1}})
        parent->add_child(picture(name), z);
    // "b" and "d" share z 0 and keep their order of arrival. "e" at -1 is the only one drawn
    // before the parent itself.
    engine.step();
    EXPECT_EQ(engine.renderer().drawn_names(), (std::vector<std::string>{"e", "parent", "b", "d", "c", "a"}));

    // A new z puts the node behind the siblings that already have it.
    parent->children().front()->set_local_z(0); // "e"
    engine.step();
    EXPECT_EQ(engine.renderer().drawn_names(), (std::vector<std::string>{"parent", "b", "d", "e", "c", "a"}));
}

// Children arriving out of z order take their place by z, after those of an equal z: just before
// a short run of higher ones at the end, before a long run, before every child, and after a child
// left from the middle.
TEST_F(NodeTest, ChildrenArrivingOutOfZOrderTakeTheirPlaceByZ)
{
    struct Case
    {
        // The z of each arrival, in order of arrival; a child's name is its index here.
        std::vector<int> z;
        int leaving = -1; // the arrival that leaves before the last one arrives
    };
    // In the first case the last two zeros must pass the 9, giving 0 1 3 4 2. In the last case
    // arrival 1 has left a gap when arrival 5 comes, giving 0 2 5 3 4.
    const std::vector<Case> cases = {
        {{0, 0, 9, 0, 0}},
        {{0, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 0}},
        {{5, 5, 5, 1}},
        {{3, 7, 7, 5, 7, 3, 5, 7, 7, 7, 7, 7, 7, 7, 7, 4}},
        {{0, 0, 0, 9, 9, 0}, 1},
    };
    for (const Case& c : cases) {
        auto parent = vx::Node::create();
        std::vector<vx::NodePtr> kids;
        std::vector<std::pair<int, std::string>> expected;
        for (size_t i = 0; i < c.z.size(); ++i) {
            // The child leaves just before the last arrival, so that the last one has to find its
            // place in a list with a gap.
            if (i + 1 == c.z.size() && c.leaving >= 0)
                kids[size_t(c.leaving)]->remove_from_parent();
            kids.push_back(vx::Node::create());
            kids.back()->set_name(std::to_string(i));
            parent->add_child(kids.back(), c.z[i]);
            // The child that will leave is kept out of the expected list from the start.
            if (int(i) != c.leaving)
                expected.emplace_back(c.z[i], std::to_string(i));
        }
        // Compares z alone. The stable sort keeps the order of arrival among equals, which is the
        // rule under test; a plain sort could mix them.
        std::stable_sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<std::string> names, wanted;
        for (const auto& child : parent->children())
            names.push_back(child->name());
        for (const auto& e : expected)
            wanted.push_back(e.second);
        EXPECT_EQ(names, wanted) << "case of " << c.z.size() << " children";
    }
}

TEST_F(NodeTest, AddChildRefusesANodeWithAParentAndCycles)
{
    auto a = vx::Node::create(), b = vx::Node::create();
    ASSERT_TRUE(a->add_child(b));
    EXPECT_FALSE(engine.scene().add_child(b));
    // "a" is already the parent of "b", so this would close a loop.
    EXPECT_FALSE(b->add_child(a));
    EXPECT_FALSE(a->add_child(a));
    EXPECT_FALSE(a->add_child(nullptr));
    // A refusal must leave the tree as it was: "b" stays with its first parent and "a" gains no
    // child.
    EXPECT_EQ(b->parent(), a.get());
    EXPECT_EQ(a->children().size(), 1u);
}

TEST_F(NodeTest, OpacityCascadesOnlyFromNodesThatAskForIt)
{
    struct Case {
        // Opacity is passed on one link at a time, and each parent decides for its own children.
        // When both cascade, the child shows 128 * 128 / 255, about 64. When only the grandparent
        // does, the parent is dimmed but passes nothing on, so the child stays at 255.
        bool grandparent_cascades, parent_cascades;
        int expected;
    };
    // grandparent 128, parent 128, child 255.
    for (const Case& c : {Case{false, false, 255}, Case{false, true, 128}, Case{true, false, 255}, Case{true, true, 64}}) {
        auto grandparent = vx::Node::create(), parent = vx::Node::create();
        auto child = picture("child");
        grandparent->set_opacity(128);
        parent->set_opacity(128);
        grandparent->set_cascade_opacity(c.grandparent_cascades);
        parent->set_cascade_opacity(c.parent_cascades);
        grandparent->add_child(parent);
        parent->add_child(child);
        // Clears the tree of the case before, so that the single record checked below is this
        // case's child.
        engine.scene().remove_all_children();
        engine.scene().add_child(grandparent);
        engine.step();
        EXPECT_EQ(child->displayed_opacity(), c.expected) << c.grandparent_cascades << c.parent_cascades;
        // Grandparent and parent are plain nodes without a picture and leave no record.
        ASSERT_EQ(engine.renderer().records().size(), 1u);
        EXPECT_EQ(engine.renderer().records()[0].opacity, c.expected);
    }
}

TEST_F(NodeTest, WorldConversionFollowsClockwiseRotationFlipAndScale)
{
    // A 20 x 10 node centred on (100, 50); points are offsets from its centre in node space.
    struct Case {
        float rotation, scale_x;
        bool flipped;
        vx::Vec2 offset, expected;
    };
    // Flip and scale act along the node's own x before the rotation. In the last case (1, 0)
    // becomes (2, 0), and 45 degrees clockwise turns that into (1.414, -1.414).
    const Case cases[] = {
        {0, 1, false, {5, 2}, {105, 52}},
        {90, 1, false, {5, 0}, {100, 45}},    // clockwise: +x turns to -y
        {-90, 1, false, {5, 0}, {100, 55}},
        {180, 1, false, {5, 2}, {95, 48}},
        {0, 1, true, {5, 2}, {95, 52}},       // mirrored about the centre line
        {90, 1, true, {5, 2}, {102, 55}},     // flip then a quarter turn: a reflection across y = x
        {0, -1, false, {5, 2}, {95, 52}},
        {45, 2, false, {1, 0}, {100 + std::sqrt(2.0f), 50 - std::sqrt(2.0f)}},
    };
    for (const Case& c : cases) {
        auto node = vx::Node::create();
        node->set_content_size({20, 10});
        // The position places the anchor, so a middle anchor puts the node's centre at (100, 50),
        // also when it is turned or flipped.
        node->set_anchor({0.5f, 0.5f});
        node->set_position(100, 50);
        node->set_rotation(c.rotation);
        node->set_scale_x(c.scale_x);
        node->set_flipped_x(c.flipped);
        // Node space starts at the lower-left corner, so the centre of a 20 x 10 node is (10, 5).
        const vx::Vec2 local{10 + c.offset.x, 5 + c.offset.y};
        SCOPED_TRACE(testing::Message() << "rotation " << c.rotation << " flipped " << c.flipped);
        expect_near(node->convert_to_world(local), c.expected);
        // The way back must undo the way out, for flips and negative scales too.
        expect_near(node->convert_to_node(c.expected), local);
    }
}

TEST_F(NodeTest, WorldConversionComposesThroughParents)
{
    auto parent = vx::Node::create(), child = vx::Node::create();
    parent->set_position(200, 100);
    parent->set_scale(2);
    parent->set_rotation(90);
    child->set_position(10, 0);
    parent->add_child(child);
    engine.scene().add_child(parent);
    // The child's (10, 0) is doubled to (20, 0), turned clockwise to (0, -20) and moved by (200,
    // 100), which gives (200, 80). One unit further along is 2 pixels lower.
    expect_near(child->convert_to_world({0, 0}), {200, 80});
    expect_near(child->convert_to_world({1, 0}), {200, 78});

    // A scale of 0 has no inverse; the conversion must give (0, 0) and not an infinite or
    // undefined number.
    child->set_scale(0);
    expect_near(child->convert_to_node({200, 80}), {0, 0});
}

TEST_F(NodeTest, ARemovedNodeLivesUntilTheEndOfTheFrame)
{
    auto parent = vx::Node::create();
    std::weak_ptr<vx::Node> watched = parent;
    // Moving the pointer leaves the scene as the only owner, so the weak pointer shows exactly
    // when the node dies.
    engine.scene().add_child(std::move(parent));
    engine.scene().children()[0]->remove_from_parent();
    // No strong reference is left in the test or the scene; the node lives on because removal
    // holds it until the frame ends.
    EXPECT_FALSE(watched.expired());
    EXPECT_EQ(engine.scene().children().size(), 0u);
    engine.step();
    EXPECT_TRUE(watched.expired());
}

TEST_F(NodeTest, VisibilityHidesTheSubtreeFromDrawing)
{
    auto parent = picture("parent");
    auto child = picture("child");
    parent->add_child(child);
    engine.scene().add_child(parent);
    parent->set_visible(false);
    engine.step();
    EXPECT_TRUE(engine.renderer().records().empty());
    // visible() is the node's own flag and is not touched by the parent; visible_in_tree() takes
    // the ancestors into account.
    EXPECT_TRUE(child->visible());
    EXPECT_FALSE(child->visible_in_tree());
}

TEST_F(NodeTest, AChildAddedBeforeASiblingTakesItsZAndDrawsJustBeforeIt)
{
    auto parent = picture("parent");
    engine.scene().add_child(parent);
    for (auto [name, z] : {std::pair{"a", 0}, {"b", 0}, {"c", 5}})
        parent->add_child(picture(name), z);
    // References to the nodes stay valid while new siblings shift the positions in the list.
    const vx::Node& b = *parent->children()[1];
    const vx::Node& c = *parent->children()[2];
    EXPECT_TRUE(parent->add_child_before(picture("before b"), b));
    EXPECT_TRUE(parent->add_child_before(picture("before c"), c));
    // The order is now a, before b, b, before c, c, so index 3 is the new child, with the 5 of "c"
    // as its z.
    EXPECT_EQ(parent->children()[3]->local_z(), 5);
    engine.step();
    EXPECT_EQ(engine.renderer().drawn_names(),
              (std::vector<std::string>{"parent", "a", "before b", "b", "before c", "c"}));

    // Refused: a sibling of another parent, a child that already has a parent.
    auto stranger = vx::Node::create();
    EXPECT_FALSE(parent->add_child_before(picture("x"), *stranger));
    // Being a child of this same parent already is no exception: the call does not move it.
    EXPECT_FALSE(parent->add_child_before(parent->children()[0], b));
    EXPECT_EQ(parent->children().size(), 5u);
}

// Children that leave from anywhere (as sprites redrawn in place do, one replaced by another
// before the same sibling) keep the others in their draw order through every later change.
TEST_F(NodeTest, ChildrenLeavingFromTheMiddleKeepTheRestInDrawOrder)
{
    auto parent = picture("parent");
    engine.scene().add_child(parent);
    std::vector<std::shared_ptr<vx::Sprite>> kids;
    for (const char* name : {"a", "b", "c", "d", "e", "f"}) {
        kids.push_back(picture(name));
        // With one z for all, only the order of arrival and the place of insertion decide.
        parent->add_child(kids.back(), 1);
    }
    auto names = [&] {
        std::vector<std::string> out;
        for (const auto& child : parent->children())
            out.push_back(child->picture());
        return out;
    };
    // "c" and "e" leave gaps in the middle, which the two insertions that follow have to fit
    // around.
    EXPECT_EQ(kids[2]->take_from_parent(), kids[2]);
    kids[4]->remove_from_parent();
    EXPECT_TRUE(parent->add_child_before(picture("new c"), *kids[3]));
    EXPECT_TRUE(parent->add_child_before(picture("new e"), *kids[5]));
    EXPECT_EQ(names(), (std::vector<std::string>{"a", "b", "new c", "d", "new e", "f"}));

    kids[0]->remove_from_parent();
    kids[1]->remove_from_parent();
    kids[5]->remove_from_parent(); // the last one
    // Left are new c, d, new e. "g" joins at the end, and "under" goes to the front for its lower
    // z.
    parent->add_child(picture("g"), 1);
    parent->add_child(picture("under"), 0);
    // "d" has z 1 already; setting the same value still moves it to the back of its equals.
    kids[3]->set_local_z(1); // behind the others of z 1
    // The order is now under, new c, new e, g, d, so index 3 is "g".
    EXPECT_TRUE(parent->add_child_before(picture("before g"), *parent->children()[3]));
    EXPECT_EQ(names(), (std::vector<std::string>{"under", "new c", "new e", "before g", "g", "d"}));
    engine.step();
    EXPECT_EQ(engine.renderer().drawn_names(),
              (std::vector<std::string>{"parent", "under", "new c", "new e", "before g", "g", "d"}));
}

// A child added before a sibling takes a place left empty a few places away on either side, or
// far away; the draw order is the same either way and every child can still leave from its place.
TEST_F(NodeTest, AChildAddedBeforeASiblingFillsAnEmptyPlaceOnEitherSide)
{
    struct Case
    {
        // Both numbers are indices into 100 children of equal z. With {1, 6}, child 1 leaves and
        // the new one must stand between 5 and 6; with {8, 2} the gap lies on the other side of
        // the place.
        int left; // the child that leaves first
        int before;
    } cases[] = {{3, 4}, {1, 6}, {8, 2}, {60, 10}, {0, 99}, {98, 0}, {99, 0}};
    for (const Case& c : cases) {
        auto parent = vx::Node::create();
        std::vector<vx::NodePtr> kids;
        std::vector<std::string> expected;
        for (int i = 0; i < 100; ++i) {
            kids.push_back(vx::Node::create());
            kids.back()->set_name(std::to_string(i));
            parent->add_child(kids.back(), 1);
        }
        kids[size_t(c.left)]->remove_from_parent();
        auto added = vx::Node::create();
        added->set_name("new");
        ASSERT_TRUE(parent->add_child_before(added, *kids[size_t(c.before)]));
        for (int i = 0; i < 100; ++i) {
            if (i == c.before)
                expected.push_back("new");
            if (i != c.left)
                expected.push_back(std::to_string(i));
        }
        std::vector<std::string> names;
        for (const auto& child : parent->children())
            names.push_back(child->name());
        EXPECT_EQ(names, expected) << c.left << " left, added before " << c.before;
        // Taking the children from the back, one at a time, shows that each is still found at its
        // place after the insertion shifted some of them.
        for (int i = 99; i >= 0; --i)
            if (i != c.left) {
                EXPECT_EQ(kids[size_t(i)]->take_from_parent(), kids[size_t(i)]) << i;
            }
        // The new child must know its own place as well.
        EXPECT_EQ(added->take_from_parent(), added);
        EXPECT_TRUE(parent->children().empty());
    }
}

TEST_F(NodeTest, TakenNodesBelongToTheCallerAndWaitForNoFrameEnd)
{
    auto parent = vx::Node::create();
    for (int i = 0; i < 3; ++i)
        parent->add_child(vx::Node::create(), i);
    // Nodes may already be waiting, so the test compares with this count and not with zero.
    const size_t waiting = vx::removed_nodes_waiting();
    std::weak_ptr<vx::Node> first = parent->children()[0];
    vx::NodePtr taken = parent->children()[0]->take_from_parent();
    EXPECT_EQ(taken.get(), first.lock().get());
    EXPECT_EQ(taken->parent(), nullptr);
    // Without a parent there is nothing to be taken from, and the result is null.
    EXPECT_EQ(taken->take_from_parent(), nullptr);
    std::vector<vx::NodePtr> rest = parent->take_all_children();
    // Child 0 is gone, so those with z 1 and z 2 are left, handed over in draw order.
    ASSERT_EQ(rest.size(), 2u);
    EXPECT_EQ(rest[0]->local_z(), 1);
    EXPECT_EQ(rest[1]->parent(), nullptr);
    EXPECT_TRUE(parent->children().empty());
    EXPECT_EQ(vx::removed_nodes_waiting(), waiting);
    // The caller holds the last reference, so the node dies here and not at a frame's end.
    taken.reset();
    EXPECT_TRUE(first.expired());
}

TEST_F(NodeTest, ARenewedSpriteLooksAsAFreshOne)
{
    vx::texture_cache().add("old", 10, 10);
    vx::texture_cache().add("new", 30, 20);
    auto holder = vx::Node::create();
    auto used = vx::Sprite::create("old");
    // Each setter below moves a property away from what a new sprite has, so that one missed by
    // the renewal can show.
    used->set_position(4, 5);
    used->set_scale(2, 3);
    used->set_rotation(90);
    used->set_flipped_x(true);
    used->set_anchor({0, 1});
    used->set_visible(false);
    used->set_opacity(7);
    used->set_cascade_opacity(true);
    used->set_name("used");
    used->set_texture_rect({1, 1, 2, 2});
    holder->add_child(used, 9);
    EXPECT_FALSE(used->renew(vx::texture_cache().get("new"))) << "a sprite in a tree stays as it is";
    EXPECT_EQ(used->local_z(), 9);
    // Renewal needs a sprite without a parent; the same call that failed above must now succeed.
    used->remove_from_parent();
    ASSERT_TRUE(used->renew(vx::texture_cache().get("new")));
    // Comparing two dumps checks all the properties a dump prints at once, such as the name,
    // rotation, flip and opacity.
    EXPECT_EQ(vx::dump_scene(*used), vx::dump_scene(*vx::Sprite::create("new")));
    EXPECT_EQ(used->local_z(), 0);
    // The sprite shows the whole of the new 30 x 20 picture, not the 2 x 2 rectangle set before.
    EXPECT_EQ(used->texture_rect().width, 30);
}

} // namespace
