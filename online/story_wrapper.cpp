#include "online/story_wrapper.h"

#include "online/nmpe2.h"

C_story_wrapper g__SW;
bool g__TD__I_am_the_fastest_participant = false;

void C_story_wrapper::f_reset_data__sent(int index)
{
    m_pending_marks.erase(index);
}

void C_story_wrapper::f___b__game_data__Map_01___record_for_later_broadcast(int, int, int, bool)
{
    ++m_map_stories_recorded;
}

void C_story_wrapper::f___b__game_data__Units_moves___record_for_later_broadcast(int)
{
    ++m_moves_stories_recorded;
}

void C_story_wrapper::f_leave_the_game()
{
    m_bl_online = 0;
}

void gf_forget_my_online_seat()
{
    if (g_p_nmpe_2 != nullptr)
        g_p_nmpe_2->m_my_seat = 0;
}
