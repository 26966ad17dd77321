// One frame of the director over a scene of 20,000 sprites (about the largest map's count),
// drawn through a renderer that only counts, so the figure is the engine layer's own cost:
// the frame's steps, the tree walk and every sprite's world transform.
#include "platform/engine/director.h"
#include "platform/engine/renderer.h"
#include "platform/engine/sprite.h"
#include "platform/engine/texture_cache.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kColumns = 125;
constexpr int kRows = 160; // 125 x 160 = 20,000

struct CountingRenderer : vx::Renderer {
    long quads = 0;
    float checksum = 0;
    void draw_texture(const vx::TextureQuad& quad) override
    {
        ++quads;
        checksum += quad.world.tx;
    }
    void draw_text(const vx::TextQuad&) override {}
};

// Map-like layers under a moved, zoomed root; sprites rotated by quarter turns, some flipped.
vx::NodePtr build_scene(std::vector<std::shared_ptr<vx::Sprite>>& sprites)
{
    auto textures = {vx::texture_cache().add("bench/tile.png", 112, 97), vx::texture_cache().add("bench/unit.png", 224, 224)};
    auto scene = vx::Node::create();
    auto root = vx::Node::create();
    root->set_position(-300, -200);
    root->set_scale(0.37f);
    scene->add_child(root);
    std::vector<vx::NodePtr> layers;
    for (int z = 0; z < 4; ++z) {
        layers.push_back(vx::Node::create());
        root->add_child(layers.back(), z);
    }
    for (int x = 0; x < kColumns; ++x)
        for (int y = 0; y < kRows; ++y) {
            auto sprite = vx::Sprite::create(*(textures.begin() + (x + y) % 2));
            sprite->set_position(x * 84.0f, y * 97.0f + (x % 2) * 48.5f);
            sprite->set_rotation(90.0f * ((x * 7 + y) % 4));
            sprite->set_flipped_x((x + y) % 3 == 0);
            layers[(x * kRows + y) % layers.size()]->add_child(sprite, y % 3);
            sprites.push_back(sprite);
        }
    return scene;
}

struct FrameFixture {
    CountingRenderer renderer;
    std::vector<std::shared_ptr<vx::Sprite>> sprites;

    FrameFixture()
    {
        vx::director().reset();
        vx::director().run_scene(build_scene(sprites));
        vx::director().set_renderer(&renderer);
    }
    ~FrameFixture() { vx::director().reset(); }
};

void BM_EngineFrame_20000Sprites(benchmark::State& state)
{
    FrameFixture fixture;
    for (auto _ : state)
        vx::director().step_frame();
    benchmark::DoNotOptimize(fixture.renderer.checksum);
    state.counters["sprites"] = static_cast<double>(fixture.sprites.size());
}
BENCHMARK(BM_EngineFrame_20000Sprites)->Unit(benchmark::kMicrosecond);

// The same frame when every sprite moved since the last one (an animation over the whole map).
void BM_EngineFrame_20000MovedSprites(benchmark::State& state)
{
    FrameFixture fixture;
    float shift = 0;
    for (auto _ : state) {
        shift += 0.5f;
        for (auto& sprite : fixture.sprites)
            sprite->set_position(sprite->position().x + shift, sprite->position().y);
        vx::director().step_frame();
    }
    benchmark::DoNotOptimize(fixture.renderer.checksum);
}
BENCHMARK(BM_EngineFrame_20000MovedSprites)->Unit(benchmark::kMicrosecond);

} // namespace
