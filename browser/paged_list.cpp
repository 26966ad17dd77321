/*
 * Does the geometry and the page arithmetic of a paged list as free functions that keep no state
 * of their own. The grid gives the unit from which the other sizes are scaled, and the page slider
 * maps pages to scroll percentages and back. The tick works through references, so the flags it
 * clears are the dialog's own. A tap becomes a row counted from 0, then a selection value whose
 * sign tells a row from a page start.
 */
#include "browser/paged_list.h"

#include "view/panel_helpers.h"
#include "platform/engine/clock.h"
#include "platform/engine/text_metrics.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int64_t kSlider_grace_ms = 2000;
constexpr int kPlain_slider_pages = 99;

} // namespace

C_list_grid gf_lay_out_list_grid(vx::Sprite* background, vx::NineSliceSprite* frame, float W, float H)
{
    if (background)
        gf_cover_window(*background, W, H);
    const float f = frame ? gf_third_of_width(frame->texture()) : 1;
    const float short_side = std::min(W, H), long_side = std::max(W, H);
    // The long side gets as many whole cells as fit: a 1200 by 800 window has 18 by 12, so v is
    // 1200 / 18 = 66.7 and the content 15v by 10v, 1000 by 667.
    const float cells_long = std::floor(12 * long_side / short_side);
    const float gw = W >= H ? cells_long : 12, gh = W >= H ? 12 : cells_long;
    C_list_grid grid;
    grid.s = W / (f * gw);
    grid.v = f * grid.s;
    grid.content = {(gw - 3) * grid.v, (gh - 2) * grid.v};
    if (frame) {
        frame->set_anchor({0, 0});
        // The scale is applied on top of the preferred size, so the size is divided by it to cover
        // the content area exactly.
        frame->set_preferred_size({grid.content.width / grid.s, grid.content.height / grid.s});
        frame->set_scale(grid.s);
        frame->set_position(2 * grid.v, grid.v);
    }
    return grid;
}

vx::Size gf_button_size_for(const std::vector<std::string>& captions, float font_size, float t)
{
    vx::Size text{};
    for (const std::string& caption : captions) {
        const vx::Size one = vx::text_metrics().measure(caption, "Bold", font_size);
        text = {std::max(text.width, one.width), std::max(text.height, one.height)};
    }
    return {text.width + 2 * t, text.height + 2 * t};
}

void gf_set_up_page_slider(vx::ScrollView& slider, float v, float strip_height, int pages)
{
    vx::ScrollBarStyle bar = slider.scroll_bar();
    bar.enabled = true;
    bar.auto_hide = false;
    bar.color = pages > kPlain_slider_pages ? vx::Color3{255, 0, 180} : vx::Color3{0, 0, 0};
    bar.opacity = 70;
    slider.set_scroll_bar(bar);
    slider.set_anchor({0, 0});
    slider.set_content_size({1.75f * v, strip_height});
    slider.set_position(0, v);
    // At least one strip is kept, so an empty list still has an inner height. A 600 pixel strip
    // gives 3000 for 5 pages, but 700 for 100 pages.
    const float inner_h = pages > kPlain_slider_pages ? strip_height + float(pages) : strip_height * float(std::max(1, pages));
    const vx::Size inner{999, inner_h};
    const vx::Size now = slider.inner_container_size();
    if (now.width != inner.width || now.height != inner.height)
        slider.set_inner_container_size(inner);
}

float gf_page_slider_target(int page, int pages)
{
    // Page 3 of 5 gives 50; a single page would divide by zero.
    return pages <= 1 ? 0 : float(page - 1) / float(pages - 1) * 100;
}

int gf_page_slider_tick(C_page_slider_flags flags, vx::ScrollView* slider, int page, int pages,
                        const std::function<void()>& lay_out_again)
{
    const float p = slider ? slider->scrolled_percent_vertical() : 0;
    if (flags.align_pending && (!flags.user_scrolled || flags.relayout_ms != 0)) {
        const float target = gf_page_slider_target(page, pages);
        if (std::fabs(p - target) > 1) {
            if (slider)
                slider->jump_to_percent_vertical(target);
            // The alignment stays pending after the jump, so a later tick confirms the position
            // before the flag is cleared.
            if (!flags.user_scrolled)
                return 0;
        } else {
            flags.align_pending = 0;
            if (flags.relayout_ms != 0) {
                flags.relayout_ms = 0;
                lay_out_again();
                // Cleared after the layout, so a scroll flagged before or during it does not
                // choose a page.
                flags.user_scrolled = 0;
                return 0;
            }
        }
    }
    if (!flags.user_scrolled || (flags.relayout_ms != 0 && vx::engine_ms() <= flags.relayout_ms + kSlider_grace_ms))
        return 0;
    flags.user_scrolled = 0;
    const float now = slider ? slider->scrolled_percent_vertical() : 0;
    // With 5 pages, 50 percent gives int(3.5) = 3, and 100 percent gives 6, which is clamped to 5.
    return std::clamp(int(now * float(pages) / 100 + 1), 1, std::max(1, pages));
}

int gf_tapped_page_row(vx::Vec2 point, vx::Rect list, float zoom, float row_font_h)
{
    const bool inside = point.x >= list.x && point.x <= list.x + list.width && point.y >= list.y &&
                        point.y <= list.y + list.height;
    if (!inside || row_font_h == 0 || zoom == 0)
        return -1;
    const float top = list.y + list.height;
    // Rows count from 0 at the top: 100 pixels down at zoom 2 with a font height of 20 is 50 / 24,
    // row 2. The result is not limited to the rows of a page; the caller checks that.
    return int(std::floor(std::floor(std::floor(top - point.y) / zoom) / (1.2f * row_font_h)));
}

int gf_selection_after_tap(int old_value, int tapped, int n)
{
    if (n >= tapped)
        return tapped;
    // With 10 entries and a tap on entry 12, an old value of 4 stays, while -12 becomes -10.
    return n >= std::abs(old_value) ? old_value : -n;
}

bool gf_selection_kind_changed(int old_value, int new_value)
{
    const auto kind = [](int value) { return value >= 1 ? 1 : value == 0 ? 0 : -1; };
    return kind(old_value) != kind(new_value);
}
