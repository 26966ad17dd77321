#include "online/story_wrapper.h"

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

void C_story_wrapper::f_reset_data__all(int)
{
    m_pending_marks.clear();
    m_bl_leaving_the_game = 0;
}
