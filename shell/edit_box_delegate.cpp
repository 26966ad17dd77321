// The main scene as the delegate of every dialog edit box: the rules dialog (31) and the edit
// box dialog (32) own edit boxes and hear of their editing.
#include "common/screens.h"
#include "dialogs/my_node_scroll_scale_panel.h"
#include "shell/main_scene.h"

namespace {

// The current screen's dialog while the screen is one of 1 to 36 and has its object.
CmyNodeScrollScalePanel* edit_box_owner()
{
    if (g_Scene_now < 1 || g_Scene_now > 36)
        return nullptr;
    return dynamic_cast<CmyNodeScrollScalePanel*>(g_game_Screens[g_Scene_now]);
}

bool owns_edit_boxes(int screen) { return screen == kRules_screen || screen == kEdit_box_screen; }

} // namespace

void HelloWorld::editBoxEditingDidBegin(vx::EditBox& box)
{
    CmyNodeScrollScalePanel* dialog = edit_box_owner();
    if (dialog && owns_edit_boxes(g_Scene_now))
        dialog->f_set_EditBox_text(&box);
}

void HelloWorld::editBoxTextChanged(vx::EditBox& box, const std::string& text)
{
    CmyNodeScrollScalePanel* dialog = edit_box_owner();
    if (!dialog || !owns_edit_boxes(g_Scene_now))
        return;
    const auto it = dialog->m_text_nr_of_widget.find(std::static_pointer_cast<vx::Widget>(box.shared_from_this()));
    const int text_nr = it == dialog->m_text_nr_of_widget.end() ? 0 : it->second;
    dialog->f_user_changed_the_EditBox_text_so_get_it(text_nr, box, text);
}

// The rules dialog shows its stored value again when editing ends on a text it refused.
void HelloWorld::editing_did_end(vx::EditBox& box)
{
    CmyNodeScrollScalePanel* dialog = edit_box_owner();
    if (dialog && g_Scene_now == kRules_screen)
        dialog->f_set_EditBox_text(&box);
}
