// The scene's change count: what a backend that keeps its picture waits for before it draws again.
#include "platform/engine/director.h"
#include "platform/engine/label.h"
#include "platform/engine/recording_renderer.h"
#include "platform/engine/sprite.h"
#include "platform/engine/texture_cache.h"
#include "support/engine_driver.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Draws like the desktop backend: only when the scene changed.
struct KeepingRenderer : vx::RecordingRenderer {
    // Answering true lets the director skip drawing while the scene's change count stands still.
    bool keeps_picture() const override { return true; }
};

struct SceneChangesTest : ::testing::Test {
    void SetUp() override
    {
        vx::texture_cache().add("a.png", 8, 8);
        // A second picture, so that the "picture" case has something different to switch to.
        vx::texture_cache().add("b.png", 8, 8);
        sprite = vx::Sprite::create("a.png");
        label = vx::Label::create("text", "Arial", 20);
        engine.scene().add_child(sprite);
        engine.scene().add_child(label);
    }
    // Looks only at whether the count moved, not by how much, so a change that counts more than
    // once passes too.
    bool changes_the_scene(const std::function<void()>& change)
    {
        const std::uint64_t before = vx::scene_changes();
        change();
        return vx::scene_changes() != before;
    }
    // Declared above the nodes, so it is built before them and destroyed after them.
    vxt::EngineDriver engine;
    std::shared_ptr<vx::Sprite> sprite;
    std::shared_ptr<vx::Label> label;
};

TEST_F(SceneChangesTest, ALookThatChangesCountsAndTheSameValueAgainDoesNot)
{
    struct Case {
        const char* what;
        std::function<void(SceneChangesTest&)> set;
    };
    // The cases share one sprite and one label, and their changes add up. From "visibility" on the
    // sprite is hidden, yet its later changes must still count.
    const Case cases[] = {
        {"position", [](SceneChangesTest& t) { t.sprite->set_position(10, 20); }},
        {"scale", [](SceneChangesTest& t) { t.sprite->set_scale(2); }},
        {"rotation", [](SceneChangesTest& t) { t.sprite->set_rotation(90); }},
        {"flip", [](SceneChangesTest& t) { t.sprite->set_flipped_x(true); }},
        {"anchor", [](SceneChangesTest& t) { t.sprite->set_anchor({0, 0}); }},
        {"visibility", [](SceneChangesTest& t) { t.sprite->set_visible(false); }},
        {"opacity", [](SceneChangesTest& t) { t.sprite->set_opacity(40); }},
        {"cascade", [](SceneChangesTest& t) { t.sprite->set_cascade_opacity(true); }},
        {"picture", [](SceneChangesTest& t) { t.sprite->set_texture("b.png"); }},
        {"picture rectangle", [](SceneChangesTest& t) { t.sprite->set_texture_rect({0, 0, 4, 4}); }},
        {"text", [](SceneChangesTest& t) { t.label->set_text("other"); }},
        {"text colour", [](SceneChangesTest& t) { t.label->set_color({1, 2, 3}); }},
        {"font size", [](SceneChangesTest& t) { t.label->set_font_size(30); }},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(changes_the_scene([&] { c.set(*this); })) << c.what;
        // Runs the same setter again: the value is now in place, so the count must stand still and
        // no frame is drawn for nothing.
        EXPECT_FALSE(changes_the_scene([&] { c.set(*this); })) << c.what << " again";
    }
}

TEST_F(SceneChangesTest, TheTreeChangesCount)
{
    auto child = vx::Sprite::create("a.png");
    EXPECT_TRUE(changes_the_scene([&] { sprite->add_child(child); }));
    EXPECT_TRUE(changes_the_scene([&] { sprite->set_local_z(3); }));
    EXPECT_TRUE(changes_the_scene([&] { child->remove_from_parent(); }));
    // Puts the child back, so that the next line has something to take.
    EXPECT_TRUE(changes_the_scene([&] { sprite->add_child(child); }));
    EXPECT_TRUE(changes_the_scene([&] { sprite->take_all_children(); }));
    EXPECT_FALSE(changes_the_scene([&] { sprite->take_all_children(); })); // nothing left to take
}

TEST_F(SceneChangesTest, ARendererThatKeepsItsPictureDrawsOnlyAfterAChangeOrWhenAsked)
{
    // The director gets the address of this local, so it may use it only within this test; the
    // last switch hands back the engine's renderer.
    KeepingRenderer keeping;
    vx::director().set_renderer(&keeping);
    // Counts the frames really drawn among those stepped. A result of 1 for 3 steps means that one
    // was drawn and the other two were skipped.
    auto drawn_in = [&](int frames) {
        const std::uint64_t before = vx::director().frames_drawn();
        engine.step(frames);
        return vx::director().frames_drawn() - before;
    };
    EXPECT_EQ(drawn_in(3), 1u); // the first frame with the new renderer
    sprite->set_position(5, 5);
    EXPECT_EQ(drawn_in(3), 1u);
    // The same position again is no change, so none of the three frames is drawn.
    sprite->set_position(5, 5);
    EXPECT_EQ(drawn_in(3), 0u);
    // Forces one drawing although the scene is unchanged; the request is used up by the first
    // frame.
    vx::director().ask_redraw();
    EXPECT_EQ(drawn_in(3), 1u);
    // A new window size needs a new picture even though no node has changed.
    vx::director().set_window_size({640, 480});
    EXPECT_EQ(drawn_in(3), 1u);
    vx::director().set_renderer(&engine.renderer()); // draws every frame
    EXPECT_EQ(drawn_in(3), 3u);
}

} // namespace
