#pragma once
// What the paged list dialogs (the map list and the names and comments) share: the grid of 12
// cells on the short side, the button sizes, the narrow page slider at the left edge kept in step
// with the pages, and the tap on a row.
#include "platform/engine/geometry.h"
#include "platform/engine/nine_slice_sprite.h"
#include "platform/engine/scroll_view.h"
#include "platform/engine/sprite.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The grid unit v, the frame's scale s and the content area ((grid width - 3) v by
// (grid height - 2) v, its lower-left corner at (2v, v)).
struct C_list_grid {
    float v = 0;
    float s = 1;
    vx::Size content;
};

// Covers the window with `background`, divides it into the grid from `frame`'s picture (a third
// of its width is a cell) and lays the frame over the content area.
C_list_grid gf_lay_out_list_grid(vx::Sprite* background, vx::NineSliceSprite* frame, float W, float H);

// The size of a button that shows one of `captions` at `font_size`: the widest and the tallest
// caption plus `t` on every side.
vx::Size gf_button_size_for(const std::vector<std::string>& captions, float font_size, float t);

// The page slider: anchored at its lower-left corner at (0, v), `strip_height` high and 1.75v
// wide, its bar always shown; the inner height is a strip per page, or the strip and one pixel a
// page above 99 pages (then with a magenta bar). The inner size is set only when it changes.
void gf_set_up_page_slider(vx::ScrollView& slider, float v, float strip_height, int pages);

// The slider's percentage for `page` of `pages`.
float gf_page_slider_target(int page, int pages);

// The page slider's state in its dialog.
struct C_page_slider_flags {
    unsigned char& user_scrolled;
    unsigned char& align_pending;
    int64_t& relayout_ms;
};

// One tick of the page slider. While an alignment is pending the slider jumps to `page` (a user
// scroll made meanwhile is undone unless a layout is still settling); once there, a layout's
// alignment ends with `lay_out_again`. Then a user scroll, 2 s after that layout, picks a page.
// Returns the page the slider chose, or 0 when it chose none.
int gf_page_slider_tick(C_page_slider_flags flags, vx::ScrollView* slider, int page, int pages,
                        const std::function<void()>& lay_out_again);

// The row of the page under a tap at `point` (window pixels, y from the bottom) on the list area
// `list` shown at `zoom` with rows 1.2 `row_font_h` apart; -1 outside the list, or without a row
// height or a zoom.
int gf_tapped_page_row(vx::Vec2 point, vx::Rect list, float zoom, float row_font_h);

// The selection after a tap chose entry `tapped` (1-based) of a list of `n` entries: an entry
// past the end keeps `old_value` when the list holds |old_value| entries, else gives -n.
int gf_selection_after_tap(int old_value, int tapped, int n);

// Whether a selection changed its kind: a selected row (1 or more), none (0), a page start (negative).
bool gf_selection_kind_changed(int old_value, int new_value);
