#pragma once
// What the game core asks of the button bars. The refreshes it asks for wait here for the main
// tick, which performs and clears them; the play bar and the editor bar fill in g_bar_hooks when
// they are made (an unfilled hook does nothing, as without the bars).
#include <cstdint>

struct CBar_requests
{
    uint8_t m_bl_play_tile_info__asked = 0;
    uint8_t m_bl_play_buttons_visibility__asked = 0;
    uint8_t m_bl_edit_buttons_visibility__asked = 0;
};

extern CBar_requests g_bar_requests;

struct CBar_hooks
{
    // The play bar: the selected province's money, income and purchase texts; the online turn's
    // time left (seconds, below 0 empties it); the unit movement speed setting applied to the
    // controller's animation timing.
    void (*m_refresh_tile_info)() = nullptr;
    void (*m_show_time_left)(int seconds) = nullptr;
    void (*m_apply_unit_movement_speed)() = nullptr;
    // The editor bar: the money button's look, and the brush groups closed with a new layout on
    // entering the editor.
    void (*m_refresh_create_button)() = nullptr;
    void (*m_reset_editor_bar)() = nullptr;
};

extern CBar_hooks g_bar_hooks;
