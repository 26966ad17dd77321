// The main scene as the delegate of every dialog edit box: each screen's dialog takes its events.
#include "shell/editor_dialogs.h"
#include "shell/main_scene.h"

void HelloWorld::editing_did_begin(vx::EditBox& box) { gf_edit_box_32_editing_began(box); }

void HelloWorld::text_changed(vx::EditBox& box, const std::string& text) { gf_edit_box_32_text_changed(box, text); }
