#include "view/panel_helpers.h"

#include <algorithm>

const C_colour_class* gf_colour_class_of(int text_nr, std::span<const C_colour_class> classes)
{
    for (const C_colour_class& c : classes)
        if (std::find(c.ids.begin(), c.ids.end(), text_nr) != c.ids.end())
            return &c;
    return nullptr;
}

std::string gf_soft_breaks(const std::string& text, const char* with)
{
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += with;
        else
            out += c;
    }
    return out;
}

float gf_third_of_width(const vx::TexturePtr& texture)
{
    const float third = texture ? texture->pixel_size().width / 3 : 0;
    return third > 0 ? third : 1;
}

void gf_cover_window(vx::Sprite& background, float W, float H)
{
    const vx::Size pic = background.content_size();
    float scale = 0;
    if (pic.width != 0)
        scale = std::max(scale, W / pic.width);
    if (pic.height != 0)
        scale = std::max(scale, H / pic.height);
    if (scale > 0)
        background.set_scale(scale);
    background.set_position(W / 2, H / 2);
}
