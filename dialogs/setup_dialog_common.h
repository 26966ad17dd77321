#pragma once
// What the set-up dialogs (new game, rules, players order, allies) share: the pictures by game
// mode, the online state they test, the press bookkeeping and leaving the set-up.
#include "core/online_game.h"
#include "dialogs/my_node_scroll_scale_panel.h"

#include <string>

class C_Start_new_game__Panel;

// The new game dialog of screen 3; null before its first entry.
C_Start_new_game__Panel* gf_new_game_dialog();

// An online set-up: participants counted and the online controller exists.
bool gf_online_set_up();

// Frame, row-frame and button pictures of the set-up dialogs: online, editor or hotseat.
void gf_set_setup_dialog_pictures(CmyNodeScrollScalePanel& dialog);
// Applies the chosen frame pictures to a built dialog (the frame and every row frame).
void gf_apply_setup_dialog_frames(CmyNodeScrollScalePanel& dialog);

// The start of every set-up dialog's reaction: a shown message hides, the press is recorded and
// the tutorial checks it. Returns the pressed id: a row of the dialog, or an arrow id in
// first_arrow..last_arrow of the registry; 0 when neither.
int gf_setup_dialog_press(const CmyNodeScrollScalePanel& dialog, vx::Widget* sender, int first_arrow = 0,
                          int last_arrow = -1);

// The end of every set-up dialog's first show: its row of the online set-up table made unknown,
// enabled at once, checked with authority, zoomed out
// to fit, then laid out with its markers shown.
void gf_show_setup_dialog(CmyNodeScrollScalePanel& dialog);

// After a set-up dialog's layout: the markers follow their rows, a touch within 2u hides one,
// and each marker is 3u on its larger side.
void gf_fit_setup_dialog_markers(CmyNodeScrollScalePanel& dialog);

// Cancel: the story layer leaves the game and the play menu shows.
void gf_leave_the_set_up();

// n of the players order and allies dialogs: the new game dialog's players (2 without it); in
// the editor the players in the game, written back into the new game dialog. At most 8.
int gf_setup_players_count();

// The first `n` UTF-8 characters of `text`.
std::string gf_first_characters(const std::string& text, int n);

// Fills every row's stored text from its text number (dialogs that keep their row texts).
void gf_store_row_texts(CmyNodeScrollScalePanel& dialog);
// Stores the caption of a row and shows it in its caption widget.
void gf_set_row_caption(CmyNodeScrollScalePanel& dialog, std::size_t row, const std::string& text);
