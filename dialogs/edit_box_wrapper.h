#pragma once
// The edit box request: the opener fills g__EB__new and shows screen 32; the dialog copies it
// into g__EB__cur at every first show.
#include <string>

class C_EditBox_wrapper
{
public:
    int m_return_screen = 0;   // shown after OK, Cancel or the back key
    int m_title_text_nr = 0;   // 234 province money, 235 map name, 236 map comment
    int m_mode = 0;            // 0 number, 1 text
    int m_min = 0;             // number mode
    int m_max = 99;            // number mode
    int m_max_length = 2;      // characters; number mode: computed at first show
    int m_number = 0;          // number mode
    std::string m_s_initial;   // the text the request starts from
    std::string m_s_edited;    // the edited text after clean-up
};

extern C_EditBox_wrapper g__EB__new;
extern C_EditBox_wrapper g__EB__cur;

namespace E_EDIT_BOX_TITLE {
enum e_edit_box_title { e_province_money = 234, e_map_name = 235, e_map_comment = 236 };
}

// The starting-money request of the editor's selected province, returning to the map.
void gf_request_province_money();

// A suggested name (235) or comment (236) for a server map, starting from `selected_text`, back
// to the names and comments dialog. The remote length setting is capped at 40 characters for
// names and 1024 for comments; a setting of 0 or less keeps the cap, so the box is never unbounded.
void gf_request_map_text(int title_text_nr, const std::string& selected_text, int remote_max_length);
