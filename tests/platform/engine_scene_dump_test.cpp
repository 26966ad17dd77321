/*
 * Pins the exact text of a scene dump: a line for each node, indented under its parent, with
 * children in draw order. Optional parts such as the scale, rotation or opacity appear only where
 * a node departs from the plain state.
 */
#include "platform/engine/button.h"
#include "platform/engine/label.h"
#include "platform/engine/scene_dump.h"
#include "platform/engine/sprite.h"
#include "platform/engine/texture_cache.h"
#include "support/engine_driver.h"

#include <gtest/gtest.h>

namespace {

TEST(SceneDump, ListsTheTreeInDrawOrderWithRoundedTransforms)
{
    vxt::EngineDriver engine;
    vx::texture_cache().add("png/coin.png", 128, 128);
    vx::texture_cache().add("png/btn/ok.png", 60, 30);

    auto map = vx::Node::create();
    map->set_name("map");
    map->set_position(10.004f, 20);
    // The dump gives a node's own opacity: the map cascades its 200, yet its children's lines show
    // none.
    map->set_opacity(200);
    map->set_cascade_opacity(true);
    auto coin = vx::Sprite::create("png/coin.png");
    // Positions are printed in world space and rounded after adding: 10.004 + 0.333 gives 10.34,
    // and 20 - 0.001 gives 20.
    coin->set_position(1.0f / 3, -0.001f);
    coin->set_rotation(-45);
    coin->set_scale(0.5f, -1);
    coin->set_flipped_x(true);
    // Added before the label but with a higher z, so it must be listed after it.
    map->add_child(coin, 2);
    map->add_child(vx::Label::create("88:88", "Arial", 10), 1);
    auto ok = vx::Button::create("png/btn/ok.png");
    ok->set_visible(false);
    engine.scene().add_child(ok, 5);
    engine.scene().add_child(map, 3);

    EXPECT_EQ(engine.dump(), "Node z=0 at=(0,0) size=(0,0)\n"
                             "  Node 'map' z=3 at=(10,20) size=(0,0) op=200 cascade\n"
                             "    Label z=1 pic=\"88:88\" at=(10,20) size=(30,12)\n"
                             "    Sprite z=2 pic=png/coin.png at=(10.34,20) size=(128,128) scale=(0.5,-1) rot=-45 flip\n"
                             "  Button z=5 pic=png/btn/ok.png at=(0,0) size=(60,30) cascade hidden\n");
}

} // namespace
