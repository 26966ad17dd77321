#include "core/map_edit_wrapper.h"

#include "core/game_info.h"
#include "core/map_marks.h"
#include "core/online_game.h"

#include <algorithm>

C_map_edit_wrapper g__ME;

C_map_edit_wrapper::C_map_edit_wrapper() = default;

void C_map_edit_wrapper::f_Player_colors_reset()
{
    // In a ready online room every device shows the room's colours unrotated.
    if (gf_online_room_ready())
        g_map_marks.m_colors_shift = 0;
    const int shift = std::max(0, g_map_marks.m_colors_shift);
    int first_human = 0;
    if (gpGI && !gf_online_room_ready()) {
        for (size_t i = 0; i < gpGI->m_players.size(); ++i) {
            if (gpGI->m_players[i].m_bl_human) {
                first_human = int(i);
                break;
            }
        }
    }
    // Past the eighth record there is no colour to give: the first human counts as player 1 then.
    if (first_human > 7)
        first_human = 0;
    m_players_color[0] = 0;
    for (int k = 1; k <= 8; ++k) {
        m_players_color[k] = static_cast<signed char>((shift + (k - 1) - first_human + 8) % 8 + 1);
        m_players_order[k] = static_cast<signed char>(k);
    }
}
