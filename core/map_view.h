#pragma once
// The map renderer as the game core sees it: the draws the core asks for, the turn animations'
// waves, the attack and defence icons, the hidden coins, the waiting overlay and the viewport.
// The renderer fills in g_map_view when it is made, the scroll engine its viewport part; an
// unfilled hook does nothing, as in a program without a map on screen.
#include "core/bpt.h"

#include <cstdint>
#include <string>

// Whether a map draw runs now, and the draws counted toward the next slice of thinking: bots, the
// hint search and automatic moves think once every nine map draws. The renderer's draw counts.
struct CMap_draws
{
    uint8_t m_bl_idle = 1;
    int m_count = 0;
    // True when a slice is due, and the count starts again.
    bool f_take_slice_turn();
};

extern CMap_draws g_map_draws;

struct CMap_view
{
    // The per-frame draw with an E_REFRESH_MODE.
    void (*m_draw)(int refresh_mode) = nullptr;
    // The units bounce again from the start at the next draw.
    void (*m_restart_bounce)() = nullptr;
    // A turn replay's wave: its sprites prepared at its start, put in their final place at its end.
    void (*m_start_current_wave)() = nullptr;
    void (*m_end_previous_wave)() = nullptr;
    void (*m_fly_coins)() = nullptr;
    // The attack and defence icons: shown or hidden as the turn's player wants them, made to be
    // applied again, and their timed show (of the eye mode that shows them for a while) started
    // again.
    void (*m_refresh_attack_defence_icons)() = nullptr;
    void (*m_apply_attack_defence_icons_again)() = nullptr;
    void (*m_restart_attack_defence_icons_show)() = nullptr;
    // A hidden coin sprite on the tile, for the coins' flight to show later.
    void (*m_make_hidden_coin)(CBPT tile) = nullptr;
    // Forgets the cell the map jumped to; true when there was one.
    bool (*m_forget_jump_cell)() = nullptr;

    // The waiting overlay over the map while a bot thinks or a remote player plays: its text (false
    // without the overlay), whether it is shown, showing it, hiding it (also forgetting since when
    // it was shown with forget_start), and noting the engine time a bot starts thinking (read by
    // the caller, so that the game reads the clock alike with or without a map).
    bool (*m_set_waiting_text)(const std::string& text) = nullptr;
    bool (*m_waiting_overlay_shown)() = nullptr;
    void (*m_show_waiting_overlay)() = nullptr;
    void (*m_hide_waiting_overlay)(bool forget_start) = nullptr;
    void (*m_note_waiting_start)(int64_t now_ms) = nullptr;

    // The viewport: the world rectangle the map takes (the view shows it whole), the zoom back to
    // 1, and whether a finger is on the screen.
    void (*m_show_map_area)(float x0, float y0, float w, float h) = nullptr;
    void (*m_reset_zoom)() = nullptr;
    bool (*m_finger_down)() = nullptr;
};

extern CMap_view g_map_view;
