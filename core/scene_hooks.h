#pragma once
// What the game core asks of the main scene: its per-frame draw, the hint pointer hidden and a won
// game counted in the start statistics. Filled in beside the main scene's pointer; an unfilled
// hook does nothing, as without a main scene.

struct CScene_hooks
{
    void (*m_draw)(float dt) = nullptr;
    void (*m_hide_hint_arrow)() = nullptr;
    // A local human won a game of this type (the game info's type less one).
    void (*m_count_won_game)(int game_type_index) = nullptr;
};

extern CScene_hooks g_scene_hooks;
