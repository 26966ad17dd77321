#pragma once
// The map editor's dialogs in the shell: their screen objects and the routing of the edit box's
// events to screen 32.
#include <string>

class CmyNodePanel;
namespace vx {
class EditBox;
}

// A new screen object for the editor's dialogs (players type and colour 30, edit box 32), built;
// null for any other screen.
CmyNodePanel* gf_make_editor_dialog(int screen);

// The editor bar's money button: the province money request with painting off and a province
// selected, otherwise the second editor menu.
void gf_press_editor_money();

