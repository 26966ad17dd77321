#include "shell/exchange_indicators.h"

#include "platform/engine/director.h"
#include "shell/main_scene.h"
#include "shell/shell_globals.h"

#include <algorithm>

namespace {

constexpr int kExchange_z = 9200;
constexpr int kBadges_z = 9199;
constexpr float kBadge_font_size = 200;

struct Exchange_picture {
    const char* name;
    int node; // 0 upload, 1 download
};
constexpr Exchange_picture kExchange_pictures[4] = {
    {"png/load_cloud.png", 0}, {"png/load_up_arrow.png", 0}, {"png/load_cloud.png", 1}, {"png/load_down_arrow.png", 1}};

struct Badge_style {
    vx::Vec2 anchor;
    vx::Color3 colour;
    std::uint8_t alpha;
};
// New server maps, gains of my uploaded maps, new campaign maps, unseen comments.
constexpr Badge_style kBadge_styles[4] = {
    {{1, 0.5f}, {178, 77, 200}, 255},
    {{0, 0.5f}, {77, 128, 197}, 255},
    {{1, 0.5f}, {206, 90, 0}, 255},
    {{0, 0.5f}, {0, 0, 0}, 255},
};

void make_exchange_nodes(HelloWorld& scene)
{
    for (vx::NodePtr& node : scene.m_p_exchange_nodes) {
        if (node)
            continue;
        node = vx::Node::create();
        node->set_visible(false);
        scene.add_child(node, kExchange_z);
    }
}

void lay_out_exchange_pictures(HelloWorld& scene, vx::Size window)
{
    for (int k = 0; k < 4; ++k) {
        std::shared_ptr<vx::Sprite>& sprite = scene.m_p_exchange_sprites[size_t(k)];
        if (!sprite) {
            sprite = vx::Sprite::create(kExchange_pictures[k].name);
            if (!sprite)
                continue;
            scene.m_p_exchange_nodes[size_t(kExchange_pictures[k].node)]->add_child(sprite, k);
        }
        const vx::Size picture = sprite->content_size();
        if (window.width == 0 || window.height == 0 || picture.width == 0 || picture.height == 0)
            continue;
        const float scale = 0.125f * std::min(window.width / picture.width, window.height / picture.height);
        scene.m_exchange_sprite_scale[size_t(k)] = scale;
        scene.m_exchange_sprite_width = picture.width * scale;
    }
}

void make_badges(HelloWorld& scene)
{
    for (int k = 0; k < 4; ++k) {
        std::shared_ptr<vx::Label>& badge = scene.m_p_badges[size_t(k)];
        if (badge)
            continue;
        badge = vx::Label::create("", "Arial", kBadge_font_size);
        badge->set_anchor(kBadge_styles[k].anchor);
        badge->set_color(kBadge_styles[k].colour);
        badge->set_opacity(kBadge_styles[k].alpha);
        badge->set_visible(false);
        scene.add_child(badge, kBadges_z);
    }
}

} // namespace

void gf_exchange_indicators_layout()
{
    if (!gp_this)
        return;
    HelloWorld& scene = *gp_this;
    make_exchange_nodes(scene);
    lay_out_exchange_pictures(scene, vx::director().window_size());
    make_badges(scene);
}
