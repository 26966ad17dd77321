#pragma once
// The pick on the languages menu (screen 17).
class CmyNodePanel;

// A press on the menu's widget `id` (0 when not a widget id): the language whose own name is
// the button's caption becomes current and is stored under "lang_code"; the map texts are told
// and the main menu follows in every case.
void gf_pick_language(CmyNodePanel& menu, int id);
