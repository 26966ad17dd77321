#pragma once
// The map editor's rows of the navigation table: entering the editor from the play menu or from
// a running game, playing the edited map and leaving it (its saves are the game's).

// 43: the editor starts on a map chosen from the map source menu.
void gf_enter_the_editor(int id);
// 71 edits the start map, 72 the current turn's map.
void gf_edit_on_the_same_map(int id);
// 91: the edited map is played.
void gf_play_the_edited_map(int id);
// 92: back to the play menu.
void gf_exit_the_editor(int id);
// 96: the rules dialog, noted as opened.
void gf_open_the_editor_rules(int id);
