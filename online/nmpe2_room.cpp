// The game room: forming it from the agreed group, waiting for every seat, and presence.
#include "online/nmpe2.h"

#include "platform/engine/clock.h"

// True: the state changed (forming failed) and the loop starts again.
bool NMPE2::f_form_room(int64_t now)
{
    m_seats.clear();
    m_my_seat = 0;
    if (m_players_requested < 2 || int(m_group.size()) != m_players_requested)
        return f_fail_forming();
    m_seats.resize(std::size_t(m_players_requested) + 1);
    int seat = 1;
    for (const std::string& id : m_group) {
        auto found = m_waiting_players.find(id);
        if (found == m_waiting_players.end() || !found->second.m_bl_alive)
            return f_fail_forming();
        CPI2& record = m_seats[seat];
        record.m_user_id = id;
        record.m_last_counter = found->second.m_heartbeat;
        if (!found->second.m_name.empty())
            record.m_name = found->second.m_name;
        record.m_ms_last_sign = now;
        record.m_acks.assign(m_seats.size(), 1);
        record.m_bl_active = id == m_my_user_id;
        if (id == m_my_user_id) {
            m_my_seat = seat;
            m_my_player_index = seat - 1;
        }
        ++seat;
    }
    if (!f_my_seat_valid() || m_seats[1].m_user_id.empty())
        return f_fail_forming();
    f_drop_room_listener();
    m_path_room = gf_room_path(m_seats[1].m_user_id);
    const std::string my_seat = std::to_string(m_my_seat);
    m_path_my_room_heartbeat = m_path_room + "/o" + my_seat;
    m_path_my_acknowledgements = m_path_room + "/v" + my_seat;
    m_path_my_story = m_path_room + "/g" + my_seat;
    f_data_reset_at_game_room_create_step_3_start();
    m_bl_remove_my_waiting_entry = 1;
    m_seats_held = 0;
    // What an earlier game left in the room is its owner's to clear: the server refuses anyone
    // else's removal of the owner's seat, and a refused write is made again for as long as the room lasts.
    if (m_my_seat == 1)
        f_remove(m_path_room);
    m_room_listener = std::make_shared<ChildListener_set2>(this);
    m_database->get_reference(m_path_room).add_child_listener(m_room_listener);
    m_cb_game_status_changed();
    m_state_handled = e_forming;
    return false;
}

bool NMPE2::f_fail_forming()
{
    m_seats.clear();
    m_my_seat = 0;
    m_my_player_index = -1;
    m_state = e_idle;
    m_error = e_forming_failed;
    return true;
}

// True when the room is complete (state 5) or my seat was lost (state 3).
bool NMPE2::f_room_forming_work(int64_t now)
{
    if (m_ms_last_heartbeat + m_ms_room_heartbeat_fast < now && !m_path_my_room_heartbeat.empty()) {
        m_ms_last_heartbeat = now;
        f_write_heartbeat(m_path_my_room_heartbeat, f_room_seat_bits());
    }
    if (!f_my_seat_valid()) {
        f_remove(m_path_room);
        m_state = e_looking;
        return true;
    }
    bool all_alive = true;
    for (int seat = 1; seat < int(m_seats.size()); ++seat) {
        if (seat == m_my_seat)
            continue;
        m_seats[seat].m_bl_active = m_seats[seat].m_ms_last_sign + m_ms_silence_limit >= now;
        all_alive = all_alive && m_seats[seat].m_bl_active;
    }
    if (!all_alive)
        return false;
    m_ms_room_complete = now;
    m_other_seats_reported = f_active_seat_bits() & uint8_t(~POW_of_2[(m_my_seat - 1) & 7]);
    m_state = e_in_room;
    return true;
}

bool NMPE2::f_every_active_seat_held() const
{
    return (f_active_seat_bits() & ~m_seats_held) == 0;
}

void NMPE2::f_take_room_heartbeat_presence(const std::string& key, bool present)
{
    const int seat = key.size() == 2 && key[0] == 'o' ? key[1] - '0' : 0;
    if (seat < 1 || seat > 8 || seat >= int(m_seats.size()))
        return;
    if (present)
        m_seats_held |= POW_of_2[seat - 1];
    else
        m_seats_held &= uint8_t(~POW_of_2[seat - 1]);
}

uint64_t NMPE2::f_room_seat_bits() const
{
    return m_state == e_in_room && f_my_seat_valid() ? f_active_seat_masks() : m_mask_all_seats;
}

void NMPE2::f_room_presence(int64_t now)
{
    const bool fast_period = now < m_ms_room_complete + m_ms_fast_heartbeat_period;
    const int64_t interval = fast_period ? m_ms_room_heartbeat_fast : m_ms_room_heartbeat_slow;
    // The server seats a device at its first write into the room by the waiting entries of the
    // pair (mine and the owner's): they stay until every seat is taken, so a partner whose link
    // dropped before its first write still takes its seat when it is back.
    if (!fast_period && m_bl_remove_my_waiting_entry && f_every_active_seat_held()) {
        m_bl_remove_my_waiting_entry = 0;
        f_remove(m_path_my_entry);
    }
    // While the server refuses my writes, the partners' silence may be the same refusal of
    // theirs: my own offline limit decides first.
    const bool partners_judged = m_writes->m_ms_refused_since == 0;
    for (int seat = 1; seat <= 7 && seat < int(m_seats.size()); ++seat) {
        CPI2& record = m_seats[seat];
        if (partners_judged && seat != m_my_seat && record.m_bl_active && record.m_ms_last_sign + m_ms_silence_limit < now) {
            record.m_bl_active = 0;
            m_bl_changed = 1;
        }
    }
    const uint8_t bits = f_active_seat_bits();
    const bool bits_changed = bits != m_active_bits;
    if (m_active_bits != 0 && bits_changed)
        f_report_player_left(false);
    if (!m_path_my_room_heartbeat.empty() && (bits_changed || m_ms_last_heartbeat + interval < now)) {
        m_active_bits = bits;
        m_ms_last_heartbeat = now;
        f_write_heartbeat(m_path_my_room_heartbeat, f_active_seat_masks());
    }
}
