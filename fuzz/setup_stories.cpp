// Set-up stories from a peer: panel values and speeds, through the dispatcher. Whatever the
// bytes, nothing crashes, no entry of the set-up table changes its length and no speed of mine
// changes.
#include "common/screens.h"
#include "core/game_info.h"
#include "online/nmpe2.h"
#include "online/story_wrapper.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

constexpr std::size_t k_row_length = 8;

void set_up_room(NMPE2& c)
{
    c.m_state = NMPE2::e_in_room;
    c.m_seats.assign(3, CPI2());
    c.m_seats[1].m_bl_active = c.m_seats[2].m_bl_active = 1;
    c.m_my_seat = 1;
    c.m_active_players_Q = 2;
    c.m_my_player_index = 0;
    g_p_nmpe_2 = &c;
    g__SW.f_reset_data__all(true);
    for (int panel : {1, 3, 4})
        g__TD_start_panels_v_v_v[panel].assign(9, std::vector<uint8_t>(k_row_length, 127));
    if (gpGI == nullptr)
        gpGI = new CGame_Info();
    gpGI->m_players.assign(3, CPlayer_Info());
    for (int i = 0; i < 2; ++i) {
        gpGI->m_players[i].m_bl_human = true;
        gpGI->m_players[i].m_participant_index = i + 1;
    }
    gpGI->m_players[0].m_speed = 700;
    g_Scene_now = 11;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static NMPE2 c;
    set_up_room(c);
    const std::string story(reinterpret_cast<const char*>(data), size);
    g__SW.f_get_story_data___make_call(2, story);
    std::vector<uint8_t> values;
    gf_read_panel_story_body(story, values);
    std::vector<uint16_t> speeds;
    gf_read_speed_story_text(story, 3, speeds);
    for (int panel : {1, 3, 4})
        for (const auto& entry : g__TD_start_panels_v_v_v[panel])
            if (entry.size() != k_row_length)
                std::abort();
    if (gpGI->m_players[0].m_speed != 700)
        std::abort();
    return 0;
}
