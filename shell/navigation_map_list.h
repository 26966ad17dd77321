#pragma once
// The map list (screen 25) in the shell: its object, the menu entries that open it, the
// library's calls into it and its touches.
class CmyNodePanel;
namespace vx {
struct Touch;
}

// The new map list object on its first entry to screen 25, built; null for any other screen.
CmyNodePanel* gf_make_map_list_screen(int screen);
// On every entry to screen 25: the list is built again for the modes just chosen; on every entry
// to screen 35 the names and comments dialog is initialised again.
void gf_enter_map_list_screen(CmyNodePanel& panel, int screen);
// The menu entries 245, 246, 242, 243, 40 and 41: write the list's modes and open screen 25.
void gf_open_map_list(int id);
// The library's calls into the map list while it is the current screen.
void gf_install_map_list_hooks();
// A lifted finger on screen 25: a pinch re-zooms the list, a short tap on it selects a row.
// The touch is in window pixels from the top left; the gesture began at the dialog's m_touch_start.
void gf_map_list_touch_ended(const vx::Touch& touch, int fingers_Q);
