/*
 * Holds the fixed data of the editor bar: a picture row for each button and the unit type of each
 * object brush. A row's position is its button number, so the rows must keep the order of the
 * button numbers that the layout and visibility code use. The two lookups at the end are the way
 * to this data, and just the unit lookup checks its index.
 */
#include "view/game_screen_edit_table.h"

#include "view/game_screen_edit.h"

namespace {

// In each pair the normal picture comes first and the selected one second.
constexpr CButton_image_pair kBrown{"png/dialogs/btn/bmsu_brown.png", "png/dialogs/btn/bmss_brown.png"};
constexpr CButton_image_pair kThin{"png/btn/thin/thin_u_empty.png", "png/btn/thin/thin_s_empty.png"};
constexpr CButton_image_pair kCyan{"png/dialogs/btn/bmsu_cyan.png", "png/dialogs/btn/bmss_cyan.png"};

// The array has a fixed size: a surplus row does not compile, but a forgotten one leaves a null
// icon name at the end.
const CEdit_button_row kButtons[CGameScreen_Edit::k_buttons_Q] = {
    {"png/btn/menu.png", kBrown},
    {"png/btn/move.png", kBrown},
    {"png/dialogs/empty_327.png", {"png/dialogs/empty_327.png", ""}},
    {"png/tile/full/cb0.png", kBrown},
    {"png/white_minus_160.png", kBrown},
    {"png/btn/zoom_out_thin.png", kThin},
    {"png/btn/zoom_in__thin.png", kThin},
    {"png/btn/pre_country_thin.png", {"png/btn/thin/thin_u_empty_pre.png", "png/btn/thin/thin_s_empty_pre.png"}},
    {"png/btn/nxt_country_thin.png", {"png/btn/thin/thin_u_empty_nxt.png", "png/btn/thin/thin_s_empty_nxt.png"}},
    {"png/btn/undo_thin.png", kThin},
    {"png/btn/redo_thin.png", kThin},
    {"png/b_fbp2_s.png", {"png/dialogs/btn/bmsu_blue.png", "png/dialogs/btn/bmss_blue.png"}},
    {"png/tile/full/cb_v.png", kCyan},
    {"png/tile/full/cb0.png", kCyan},
    {"png/tile/full/cb1.png", kCyan},
    {"png/tile/full/cb2.png", kCyan},
    {"png/tile/full/cb3.png", kCyan},
    {"png/tile/full/cb4.png", kCyan},
    {"png/tile/full/cb5.png", kCyan},
    {"png/tile/full/cb6.png", kCyan},
    {"png/tile/full/cb7.png", kCyan},
    {"png/tile/full/cb8.png", kCyan},
    {"png/tile/full/cb_sea.png", kCyan},
    {"png/tile/full/cbr3.png", kCyan},
    {"png/white_minus_160.png", kCyan},
    {"png/x_white_160.png", kCyan},
    {"png/u/tree.png", kCyan},
    {"png/u/grave.png", kCyan},
    {"png/u/zombi.png", kCyan},
    {"png/u/farm.png", kCyan},
    {"png/u/capital.png", kCyan},
    {"png/u/tower2.png", kCyan},
    {"png/u/tower3.png", kCyan},
    {"png/u/unit1.png", kCyan},
    {"png/u/unit2.png", kCyan},
    {"png/u/unit3.png", kCyan},
    {"png/u/unit4.png", kCyan},
};

// Object brushes 24 to 36.
constexpr int kObject_units[13] = {0, 1, 4, 3, 2, 6, 7, 9, 11, 5, 8, 10, 12};

} // namespace

// The index is not checked, so it must lie in 0 to k_buttons_Q - 1. The reference points into a
// constant table and stays valid while the program runs.
const CEdit_button_row& gf_edit_button_row(int index) { return kButtons[index]; }

// Index 26 gives i = 2 and so unit type 4. The result 0 is ambiguous: it is the first brush's own
// value as well as the answer for an index outside the brushes.
int gf_edit_object_brush_unit(int index)
{
    const int i = index - CGameScreen_Edit::e_first_object;
    return i >= 0 && i < 13 ? kObject_units[i] : 0;
}
