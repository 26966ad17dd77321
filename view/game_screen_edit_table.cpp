#include "view/game_screen_edit_table.h"

#include "view/game_screen_edit.h"

namespace {

#define BROWN "png/dialogs/btn/bmsu_brown.png", "png/dialogs/btn/bmss_brown.png"
#define THIN "png/btn/thin/thin_u_empty.png", "png/btn/thin/thin_s_empty.png"
#define CYAN "png/dialogs/btn/bmsu_cyan.png", "png/dialogs/btn/bmss_cyan.png"

const CEdit_button_spec kButtons[CGameScreen_Edit::k_buttons_Q] = {
    {"png/btn/menu.png", BROWN},
    {"png/btn/move.png", BROWN},
    {"png/dialogs/empty_327.png", "png/dialogs/empty_327.png", ""},
    {"png/tile/full/cb0.png", BROWN},
    {"png/white_minus_160.png", BROWN},
    {"png/btn/zoom_out_thin.png", THIN},
    {"png/btn/zoom_in__thin.png", THIN},
    {"png/btn/pre_country_thin.png", "png/btn/thin/thin_u_empty_pre.png", "png/btn/thin/thin_s_empty_pre.png"},
    {"png/btn/nxt_country_thin.png", "png/btn/thin/thin_u_empty_nxt.png", "png/btn/thin/thin_s_empty_nxt.png"},
    {"png/btn/undo_thin.png", THIN},
    {"png/btn/redo_thin.png", THIN},
    {"png/b_fbp2_s.png", "png/dialogs/btn/bmsu_blue.png", "png/dialogs/btn/bmss_blue.png"},
    {"png/tile/full/cb_v.png", CYAN},
    {"png/tile/full/cb0.png", CYAN},
    {"png/tile/full/cb1.png", CYAN},
    {"png/tile/full/cb2.png", CYAN},
    {"png/tile/full/cb3.png", CYAN},
    {"png/tile/full/cb4.png", CYAN},
    {"png/tile/full/cb5.png", CYAN},
    {"png/tile/full/cb6.png", CYAN},
    {"png/tile/full/cb7.png", CYAN},
    {"png/tile/full/cb8.png", CYAN},
    {"png/tile/full/cb_sea.png", CYAN},
    {"png/tile/full/cbr3.png", CYAN},
    {"png/white_minus_160.png", CYAN},
    {"png/x_white_160.png", CYAN},
    {"png/u/tree.png", CYAN},
    {"png/u/grave.png", CYAN},
    {"png/u/zombi.png", CYAN},
    {"png/u/farm.png", CYAN},
    {"png/u/capital.png", CYAN},
    {"png/u/tower2.png", CYAN},
    {"png/u/tower3.png", CYAN},
    {"png/u/unit1.png", CYAN},
    {"png/u/unit2.png", CYAN},
    {"png/u/unit3.png", CYAN},
    {"png/u/unit4.png", CYAN},
};

#undef BROWN
#undef THIN
#undef CYAN

// Object brushes 24 to 36.
constexpr int kObject_units[13] = {0, 1, 4, 3, 2, 6, 7, 9, 11, 5, 8, 10, 12};

} // namespace

const CEdit_button_spec& gf_edit_button_spec(int index) { return kButtons[index]; }

int gf_edit_object_brush_unit(int index)
{
    const int i = index - CGameScreen_Edit::e_first_object;
    return i >= 0 && i < 13 ? kObject_units[i] : 0;
}
