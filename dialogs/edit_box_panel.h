#pragma once
// Screen 32: one edit box with OK and Cancel over the map or the names dialog. A number request
// edits the selected province's starting money; a text request a suggested map name or comment.
#include "dialogs/my_node_scroll_scale_panel.h"

#include <string>

class C_EdiBox__Panel : public CmyNodeScrollScalePanel
{
public:
    static constexpr int k_box_id = 234, k_ok_id = 175, k_cancel_id = 176;

    void f_on_ScreenSizeChanged() override;
    void f_dialog_data__SET__first_show() override;
    void f_init(int screen_nr) override;
    bool f_dialog_data__get__check_limitations__and__set__wrapper(bool apply, bool authoritative, bool mark) override;
    void f_dialog_data__update_bubbles(bool /*show*/, bool /*hide_all*/) override {}
    void f_dialog_data__update_text() override;
    void menuButtonCallback__react(vx::Widget* sender) override;

    // Writes the request's current value into `box` (or, with none, into the row's box) when
    // the box shows something else.
    void f_set_EditBox_text(vx::EditBox* box) override;
    // Takes the box's text: a number within -9999..9999, or a cleaned name or comment.
    void f_user_changed_the_EditBox_text_so_get_it(int text_nr, vx::EditBox& box, const std::string& text) override;
    void f_refresh_enabled_buttons();

private:
    std::shared_ptr<vx::EditBox> box() const;
    void choose_pictures();
    void apply_ok();
};

// A suggested name (235) or comment (236) cleaned for sending: an English interface keeps only
// ASCII, "\r" goes, comments keep at most two blank lines in a row, names one line, and spaces
// and line breaks go from both ends.
std::string gf_clean_suggested_text(int title_text_nr, std::string text, bool english_interface);
