/*
 * Fills g__EB__new with either a number request or a text request; showing the dialog is left to
 * the caller, and fields of the other mode keep what an earlier request put there.
 */
#include "common/screens.h"
#include "dialogs/edit_box_wrapper.h"

#include <algorithm>

C_EditBox_wrapper g__EB__new;
C_EditBox_wrapper g__EB__cur;

namespace {

constexpr int kMoney_limit = 9999;
constexpr int kName_cap = 40;
constexpr int kComment_cap = 1024;

} // namespace

void gf_request_province_money()
{
    C_EditBox_wrapper& r = g__EB__new;
    r.m_return_screen = kMap_screen;
    r.m_title_text_nr = E_EDIT_BOX_TITLE::e_province_money;
    r.m_mode = 0;
    r.m_min = -kMoney_limit;
    r.m_max = kMoney_limit;
}

void gf_request_map_text(int title_text_nr, const std::string& selected_text, int remote_max_length)
{
    C_EditBox_wrapper& r = g__EB__new;
    const int cap = title_text_nr == E_EDIT_BOX_TITLE::e_map_name ? kName_cap : kComment_cap;
    r.m_return_screen = kNames_screen;
    r.m_title_text_nr = title_text_nr;
    r.m_mode = 1;
    // For a name, a remote length of 100 gives min(100, 40) = 40, and 20 gives 20.
    r.m_max_length = remote_max_length > 0 ? std::min(remote_max_length, cap) : cap;
    r.m_s_initial = selected_text;
    r.m_s_edited = selected_text;
}
