/*
 * Makes the hint arrow on demand and derives its pulse from the engine clock, with no animation
 * state of its own. The layout has to make the arrow and its first picture before showing can
 * succeed; the second picture is optional. Each show call sets the look for that moment only, so
 * the pulse moves only while the caller keeps calling.
 */
#include "shell/hint_arrow.h"

#include "platform/engine/clock.h"
#include "platform/engine/director.h"
#include "shell/main_scene.h"

#include <algorithm>

namespace {

constexpr int kArrow_z = 9100;
constexpr int kPicture_z = 20;
const char* const kPictures[2] = {"png/touch0.png", "png/touch1.png"};

std::uint8_t opacity_of(float fraction)
{
    // The product is cut, not rounded: 0.65 gives 165.75 and so 165. The clamp comes before the
    // narrowing, which would otherwise wrap.
    return static_cast<std::uint8_t>(std::clamp(static_cast<int>(fraction * 255), 0, 255));
}

void add_missing_picture(HelloWorld& scene, int i)
{
    // A reference into the scene's array, so the new sprite is kept there; after a failed creation
    // the slot stays null and the next layout tries again.
    std::shared_ptr<vx::Sprite>& picture = scene.m_p_hint_arrow_touch[i];
    if (picture)
        return;
    picture = vx::Sprite::create(kPictures[i]);
    if (picture)
        scene.m_p_hint_arrow->add_child(picture, kPicture_z);
}

} // namespace

CHint_arrow_pulse gf_hint_arrow_pulse(std::int64_t engine_ms)
{
    // A triangle wave from 0 up to 1 and back over 2 seconds.
    const int t = static_cast<int>(engine_ms % 2000);
    // At 250 ms f is 0.25: the first picture has scale 1.15 and opacity 188, the second has scale
    // 1.0375 and is hidden.
    const float f = (t <= 1000 ? t : 2000 - t) / 1000.0f;
    CHint_arrow_pulse p;
    p.m_scale_0 = 1 + 0.2f * (1 - f);
    p.m_opacity_0 = opacity_of(0.65f + 0.35f * f);
    p.m_scale_1 = 1 + 0.15f * f;
    // The second picture jumps in instead of fading from zero: at f = 0.5 it starts at 0.2 / 0.7,
    // which is opacity 72.
    p.m_opacity_1 = f < 0.5f ? 0 : opacity_of((f - 0.3f) / 0.7f);
    return p;
}

void gf_hint_arrow_layout()
{
    if (!gp_this)
        return;
    HelloWorld& scene = *gp_this;
    if (!scene.m_p_hint_arrow) {
        scene.m_p_hint_arrow = vx::Node::create();
        scene.m_p_hint_arrow->set_visible(false);
        scene.add_child(scene.m_p_hint_arrow, kArrow_z);
    }
    const vx::Size window = vx::director().window_size();
    for (int i = 0; i < 2; ++i) {
        add_missing_picture(scene, i);
        const std::shared_ptr<vx::Sprite>& picture = scene.m_p_hint_arrow_touch[i];
        // A missing picture counts as size zero and leaves the scale alone. An 800 x 600 window
        // and a 100 x 200 picture give 0.25 * min(8, 3) = 0.75.
        const vx::Size size = picture ? picture->content_size() : vx::Size{};
        // Each picture sets the scale in turn, so the second one's size decides.
        if (window.width != 0 && window.height != 0 && size.width != 0 && size.height != 0)
            scene.m_p_hint_arrow->set_scale(0.25f * std::min(window.width / size.width, window.height / size.height));
    }
}

bool gf_hint_arrow_show_at(vx::Vec2 world, float rotation)
{
    if (!gp_this || !gp_this->m_p_hint_arrow || !gp_this->m_p_hint_arrow_touch[0]) {
        gf_hint_arrow_hide();
        return false;
    }
    vx::Node& arrow = *gp_this->m_p_hint_arrow;
    arrow.set_visible(true);
    const CHint_arrow_pulse p = gf_hint_arrow_pulse(vx::engine_ms());
    gp_this->m_p_hint_arrow_touch[0]->set_scale(p.m_scale_0);
    gp_this->m_p_hint_arrow_touch[0]->set_opacity(p.m_opacity_0);
    if (const std::shared_ptr<vx::Sprite>& second = gp_this->m_p_hint_arrow_touch[1]) {
        second->set_scale(p.m_scale_1);
        second->set_opacity(p.m_opacity_1);
    }
    // The arrow is a child of the main scene, so its position must be in that scene's coordinates.
    arrow.set_position(gp_this->convert_to_node(world));
    arrow.set_rotation(rotation);
    return true;
}

void gf_hint_arrow_hide()
{
    if (gp_this && gp_this->m_p_hint_arrow)
        gp_this->m_p_hint_arrow->set_visible(false);
}
