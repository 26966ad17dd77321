#pragma once
// The play bar's button table, and the placing and scaling that both bars share.
#include "platform/engine/button.h"
#include "platform/engine/sprite.h"
#include "view/game_screen_play.h"

enum class EPlay_button_kind { ordinary, thin, thin_previous, thin_next, share };

struct CPlay_button_row
{
    const char* m_icon_plain;    // under theme 0
    const char* m_icon_coloured; // under themes 1 to 7
    EPlay_button_kind m_kind;
    bool m_bl_start_hidden;
};

// The row of button `index` (0 to 26).
const CPlay_button_row& gf_play_button_row(int index);
// The picture pair of button `index` under `theme`.
CButton_image_pair gf_play_button_images(const CGameScreen_Play& bar, int index, int theme);
// The theme bounded to 0 to 7.
int gf_bounded_button_theme(int theme);

// Scales a button to 0.9 of the largest size that fits the box; a button of zero width or
// height keeps its scale. Returns the fitting factor k (0 when not scaled).
float gf_scale_button_into(vx::Button& button, float box_w, float box_h);
// Scales an icon to 0.9 of the largest size at which `width_share` of the box width and the
// box height hold it; an icon without a size keeps its scale.
void gf_scale_icon_into(vx::Sprite& icon, float box_w, float box_h, float width_share = 1.0f);
// Shows or hides a node that may not exist.
void gf_set_shown(const vx::NodePtr& node, bool shown);
// After a window size change: the map view re-fits its view to the map and the window.
void gf_refit_map_view_to_window();
