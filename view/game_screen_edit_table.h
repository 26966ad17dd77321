#pragma once
// The editor bar's button table: icon and picture pair of each button, and the unit type of
// each object brush.
#include "view/game_screen_play.h"

struct CEdit_button_row
{
    const char* m_icon;
    CButton_image_pair m_images;
};

// Button `index` 0 to 36.
const CEdit_button_row& gf_edit_button_row(int index);
// Unit type painted by object brush `index` 24 to 36 (0 keeps the tile's unit); 0 for other indices.
int gf_edit_object_brush_unit(int index);
