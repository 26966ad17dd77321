#pragma once
// The part of the paged list dialogs' layout that the map list and the names and comments share:
// the state a new layout resets, the grid it lays out first, and the layout of the first show.
#include "dialogs/my_node_scroll_scale_panel.h"
#include "platform/engine/geometry.h"

#include <cstdint>

class C_paged_list_panel : public CmyNodeScrollScalePanel
{
public:
    // The time of the last layout made after the first show (0 for none), which the page
    // slider's alignment waits for.
    int64_t m_relayout_ms = 0;
    float m_unit_x2 = 0, m_grid_unit = 0;
    vx::Size m_content_size;
    unsigned char m_bl_fit_names = 1;
    unsigned char m_bl_in_first_show;

    // A new layout: one countdown step fewer, the names to fit again, the layout's time, the
    // scroll restored to the top and the zoom node at scale 1; then the dialog's own layout.
    void f_on_ScreenSizeChanged() override;
    // The dialog's layout for the current window.
    virtual void f_on_ScreenSizeChanged__recount_screen_widget_sizes() = 0;

protected:
    explicit C_paged_list_panel(unsigned char in_first_show) : m_bl_in_first_show(in_first_show) {}

    // The grid laid out for the window, its unit and content size kept; false (and nothing
    // laid out) without a root node or with an empty window. `W` and `H` get the window size.
    bool f_lay_out_grid(float& W, float& H);
    // The first show's layout: the scroll at the top, the buttons enabled, and a layout that
    // the page slider does not wait for.
    void f_lay_out_first_show();
};
