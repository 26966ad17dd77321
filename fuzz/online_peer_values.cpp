// What peers write for the online controller: room children ("g", "v", "o" of any seat), a
// waiting list as JSON, and stories reaching the message layer. Whatever the bytes, nothing
// crashes and the seat records keep their shape.
#include "online/nmpe2.h"
#include "online/story_wrapper.h"
#include "platform/backend/db_tree_file.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

NMPE2& room_controller()
{
    static NMPE2 c;
    c.m_state = 5;
    c.m_seats.assign(4, CPI2());
    for (int seat = 1; seat <= 3; ++seat) {
        c.m_seats[seat].m_bl_active = 1;
        c.m_seats[seat].m_acks.assign(4, 1);
    }
    c.m_my_seat = 1;
    c.m_my_user_id = "me";
    c.m_waiting_players.clear();
    return c;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    NMPE2& c = room_controller();
    const std::string rest(reinterpret_cast<const char*>(data) + 3, size - 3);
    const std::string key{char(data[1]), char(data[2])};
    switch (data[0] % 4) {
    case 0:
        c.f_room_child_changed(key, vx::db::Value(rest));
        break;
    case 1: {
        int64_t word = 0;
        std::memcpy(&word, rest.data(), std::min<std::size_t>(rest.size(), sizeof word));
        c.f_room_child_changed(key, vx::db::Value(word));
        break;
    }
    case 2:
        if (auto list = vx::db::parse_tree_json(rest, nullptr))
            c.f_take_waiting_list(*list, 1000);
        break;
    default:
        g_p_nmpe_2 = &c;
        g__SW.f_get_story_data___make_call(data[1], rest);
        g_p_nmpe_2 = nullptr;
        break;
    }
    for (const CPI2& seat : c.m_seats)
        if (seat.m_acks.size() != 4 && !seat.m_acks.empty())
            std::abort();
    for (const auto& [id, entry] : c.m_waiting_players)
        if (!gf_valid_online_user_id(id) || entry.m_group_text.size() > 8 * 129 + 1)
            std::abort();
    return 0;
}
