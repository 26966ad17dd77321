/*
 * Turns widget ids into captions and picture classes, and fits pictures to layouts. The functions
 * keep no state of their own; gf_row_text tries the id runs before it takes the id itself as the
 * text number.
 */
#include "view/panel_helpers.h"

#include "localisation/cle.h"

#include <algorithm>

namespace {

// A run of widget ids and the own text of its first id.
struct C_own_text_run {
    int first_id, last_id, first_text;
};

constexpr C_own_text_run kOwn_text_runs[] = {
    {394, 401, 760}, // places 1..8 of the players type and colour dialog
    {468, 471, 768}, // the filter dialog's players and area sliders
};

} // namespace

const C_colour_class* gf_colour_class_of(int text_nr, std::span<const C_colour_class> classes)
{
    for (const C_colour_class& c : classes)
        if (std::find(c.ids.begin(), c.ids.end(), text_nr) != c.ids.end())
            return &c;
    return nullptr;
}

std::string gf_row_text(int widget_id)
{
    // Both ends of a run belong to it: widget 396 reads text 760 + 396 - 394 = 762.
    for (const C_own_text_run& run : kOwn_text_runs)
        if (widget_id >= run.first_id && widget_id <= run.last_id)
            return mLE.getText(run.first_text + widget_id - run.first_id, false);
    return mLE.getText(widget_id, false);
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
    // A picture of width 0 also ends up as 1, so the result is always positive.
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
    // The larger ratio wins: a 100 x 50 picture in a 300 x 200 window gets max(3, 4) = 4.
    if (scale > 0)
        background.set_scale(scale);
    background.set_position(W / 2, H / 2);
}
