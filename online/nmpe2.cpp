// The online controller's life: backend start, state requests, the tick's order of work, leaving.
#include "online/nmpe2.h"

#include "core/online_game.h"
#include "platform/backend/backend_app.h"
#include "platform/backend/backend_modules.h"
#include "platform/engine/clock.h"

#include <algorithm>
#include <cstdlib>

NMPE2* g_p_nmpe_2 = nullptr;

void gf_create_online_controller()
{
    if (g_p_nmpe_2 == nullptr)
        g_p_nmpe_2 = new NMPE2();
}

// The two hooks read the global pointer instead of capturing this object, so they answer "not
// ready" and seat 0 while no controller is set.
NMPE2::NMPE2()
{
    // Calling an empty std::function throws, so each callback gets a handler that does nothing
    // before any tick can call it.
    f_bind_own_callbacks();
    g_p_online_room_ready = [] { return g_p_nmpe_2 && g_p_nmpe_2->m_state == e_in_room; };
    g_p_online_my_seat = [] { return g_p_nmpe_2 ? int(g_p_nmpe_2->m_my_seat) : 0; };
}

// The listeners are shared and may outlive the controller. Detaching clears their pointer back to
// it, so a late event finds nothing to write to.
NMPE2::~NMPE2()
{
    if (m_room_listener)
        m_room_listener->f_detach();
    if (m_connected_listener)
        m_connected_listener->f_detach();
    f_release_list_read();
}

void NMPE2::f_bind_own_callbacks()
{
    m_cb_network_game_status_changed = &NMPE2::f_on_network_game_status_changed;
    m_cb_game_status_changed = &NMPE2::f_on_game_status_changed;
    m_cb_online_status_changed = &NMPE2::f_on_online_status_changed;
    m_cb_some_player_left_the_game = &NMPE2::f_on_some_player_left_the_game;
    m_cb_all_P_said_they_got_my_Story = &NMPE2::f_on_all_P_said_they_got_my_Story;
    m_cb_I_recieved_a_new_Story = &NMPE2::f_on_I_recieved_a_new_Story;
    m_cb_I_recieved_a_new_Story__and_all_others = &NMPE2::f_on_I_recieved_a_new_Story__and_all_others;
}

// Returns 0 once the handle is there and 1 while it is not; the database callback follows the same
// convention.
int NMPE2::backend_callback_auth()
{
    m_auth = vx::backend_auth();
    return m_auth != nullptr ? 0 : 1;
}

int NMPE2::backend_callback_database()
{
    m_database = vx::backend_database();
    return m_database != nullptr ? 0 : 1;
}

// Can be called again after a false result: modules are started only while a handle is missing,
// and the set-up below runs only when both exist.
bool NMPE2::f_backend_init()
{
    if (vx::backend_app_exists() && (m_auth == nullptr || m_database == nullptr))
        vx::backend_start_modules({[this] { return backend_callback_auth(); },
                                   [this] { return backend_callback_database(); }})
            .release();
    if (m_auth == nullptr || m_database == nullptr)
        return false;
    // On a repeated call the earlier listener is cut off, so that just one of them sets
    // m_bl_connected.
    if (m_connected_listener)
        m_connected_listener->f_detach();
    m_connected_listener = std::make_shared<ValueListener_connected2>(this);
    m_database->get_reference(".info/connected").add_value_listener(m_connected_listener);
    m_database->get_reference("fake").add_value_listener(std::make_shared<ValueListener_fake>());
    m_database->go_online();
    m_database->set_log_level(0);
    m_database->set_persistence_enabled(false);
    m_auth->sign_in_anonymously().release();
    m_bl_initialised = 1;
    return true;
}

// A value that is not a bool leaves the flag as it was, while a cancelled listener counts as
// offline.
void ValueListener_connected2::OnValueChanged(const vx::db::DataSnapshot& snapshot)
{
    if (m_controller != nullptr && snapshot.value().is_bool())
        m_controller->m_bl_connected = snapshot.value().as_bool() ? 1 : 0;
}

void ValueListener_connected2::OnCancelled(vx::db::Error)
{
    if (m_controller != nullptr)
        m_controller->m_bl_connected = 0;
}

void NMPE2::f_switch_to_M_N(int state, int players)
{
    // The state last handled is refused as well as the current one: with m_state_handled 0 and
    // m_state already 2, asking for 0 changes nothing.
    if (state == m_state || state == m_state_handled)
        return;
    m_state = state;
    // A start time of 0 switches off the limit that depends on it.
    m_ms_state_3_start = 0;
    const int64_t now = vx::engine_ms();
    if (state == e_waiting)
        m_ms_state_2_start = now;
    if (state == e_looking)
        m_ms_state_3_start = now;
    if (state == e_waiting || state == e_looking)
        m_players_requested = players;
}

// One tick: watches first, then refused writes, then the work of the current state. m_bl_idle is
// cleared for the duration, so a callback that calls this method again returns at once instead of
// running a second tick inside the first.
void NMPE2::f_OnTimer()
{
    if (!m_bl_idle)
        return;
    // Later steps index m_seats with m_my_seat, so a room state without a valid seat is ended
    // here.
    if (m_state == e_in_room && !f_my_seat_valid()) {
        m_ms_room_complete = 0;
        m_state = e_idle;
    }
    if (m_auth == nullptr || m_database == nullptr)
        return;
    m_bl_idle = 0;
    const int64_t now = vx::engine_ms();
    f_tick_room_watch(now);
    if (!f_tick_connection_watch(now))
        f_tick_time_limits(now);
    if (m_state != e_idle)
        f_retry_refused_writes(now);
    // A step that changed the state starts another round, so a change is followed up in the same
    // tick. For example, a waiting request without a usable user id falls back to idle, and the
    // next round handles idle. The limit of 8 stops states that keep changing each other from
    // holding up the tick.
    for (int round = 0; round < 8; ++round) {
        bool again = m_state != m_state_handled && f_entry_work(now);
        if (!again)
            again = f_state_work(now);
        if (!again && (m_state == e_waiting || m_state == e_looking))
            f_read_waiting_list_result(now);
        if (!again && m_state == e_looking)
            again = f_choose_group(now);
        if (!again)
            break;
    }
    m_bl_idle = 1;
}

// Ends the room when my seat was dropped, when nobody else is left, or when my own heartbeat has
// grown too old. Player losses are noticed by comparing the active seats with the count of the
// previous tick.
void NMPE2::f_tick_room_watch(int64_t now)
{
    if (m_state != e_in_room)
        return;
    if (f_my_seat_valid()) {
        if (!m_seats[m_my_seat].m_bl_active) {
            f_leave_for_lost_server();
        } else {
            const int count = f_count_active_seats();
            if (count < m_active_players_Q)
                f_report_player_left(false);
            m_active_players_Q = count;
            m_bl_changed = 1;
            if (count <= 1)
                f_me_exit();
        }
    }
    if (m_players_requested == 0) {
        // f_me_exit sets the requested players to 0, so this branch is also taken after leaving
        // just above. The other branch tests state and seat again because that work or a callback
        // may have changed them.
        m_state = e_idle;
    } else if (m_state == e_in_room && f_my_seat_valid() && m_seats[m_my_seat].m_bl_active &&
               m_ms_last_heartbeat + m_ms_offline_limit < now) {
        f_leave_for_lost_server();
    }
}

// The order matters to the player-left callback: it runs last, when the flag already tells a lost
// server from a departed partner and the state is already idle.
void NMPE2::f_leave_for_lost_server()
{
    m_bl_lost_the_server = 1;
    f_me_exit();
    f_report_player_left(true);
}

// True when the controller stopped for being offline, or having its writes refused, too long
// (the time limits are skipped).
bool NMPE2::f_tick_connection_watch(int64_t now)
{
    // While the connection flag is unchanged only the limits are tested. Offline since 5000 with a
    // limit of 10000 still passes at 15000 and stops at 15001. A changed flag skips this block,
    // records the change and makes the status callback.
    if (m_bl_connected == m_bl_connected_seen) {
        const bool offline_too_long = m_ms_offline_since != 0 && m_ms_offline_since + m_ms_offline_limit < now;
        if (m_state == e_idle || !(offline_too_long || m_writes->f_refused_longer_than(m_ms_offline_limit, now)))
            return false;
        // In the room the player-left callback carries the news; outside it m_error does.
        if (m_state == e_in_room) {
            f_leave_for_lost_server();
            return false;
        }
        f_me_exit();
        m_state = e_idle;
        m_error = e_no_connection;
        return true;
    }
    if (m_bl_connected) {
        // Back within the limit: the partners' silence counts from now, not from before.
        if (m_ms_offline_since != 0)
            for (CPI2& seat : m_seats)
                seat.m_ms_last_sign = std::max(seat.m_ms_last_sign, now);
        m_ms_offline_since = 0;
        m_error = e_all_ok;
    } else {
        m_ms_offline_since = now;
    }
    m_cb_online_status_changed();
    m_bl_connected_seen = m_bl_connected;
    return false;
}

// Forming and looking share m_ms_state_3_start, and falling back to looking does not reset it
// here. With the default limits and a start of 1000, forming gives up after 11000, and looking
// measured from that same start ends after 61000.
void NMPE2::f_tick_time_limits(int64_t now)
{
    if (m_state == e_forming && m_ms_state_3_start != 0 && m_ms_state_3_start + m_ms_limit_state_4 < now) {
        m_state = e_looking;
        m_error = e_all_left;
    } else if (m_state == e_looking && m_ms_state_3_start != 0 && m_ms_state_3_start + m_ms_limit_state_3 < now) {
        m_state = e_idle;
        m_error = e_timeout_waiting;
    } else if (m_state == e_waiting && m_ms_state_2_start != 0 && m_ms_state_2_start + m_ms_limit_state_2 < now) {
        m_state = e_idle;
        m_error = e_timeout_waiting;
    }
}

// Leaves user untouched on false. A user with an empty uid counts as not signed in.
bool NMPE2::f_signed_in_user(vx::db::User& user) const
{
    if (m_auth == nullptr)
        return false;
    const std::optional<vx::db::User> current = m_auth->current_user();
    if (!current || current->uid.empty())
        return false;
    user = *current;
    return true;
}

// True when the state changed and the loop starts again.
bool NMPE2::f_entry_work(int64_t now)
{
    vx::db::User user;
    // The sign-in is not waited for. Waiting and looking stay unhandled until a user exists, so
    // later ticks come back here and ask again if needed.
    if (m_bl_connected && m_auth != nullptr && !f_signed_in_user(user))
        m_auth->sign_in_anonymously().release();
    // Done before the new state's work, while m_path_room still names the room whose listeners
    // have to go.
    if (m_state != e_forming && m_state != e_in_room && !m_path_room.empty()) {
        m_database->get_reference(m_path_room).remove_all_child_listeners();
        f_drop_room_listener();
    }
    switch (m_state) {
    case e_waiting:
    case e_looking:
        return f_entry_waiting(now);
    case e_idle:
        f_me_exit();
        m_cb_game_status_changed();
        m_state_handled = e_idle;
        return false;
    case e_in_room:
        m_cb_game_status_changed();
        m_state_handled = e_in_room;
        return false;
    case e_forming:
        return f_form_room(now);
    default:
        return false;
    }
}

bool NMPE2::f_entry_waiting(int64_t)
{
    vx::db::User user;
    // Returning without setting m_state_handled makes the next tick try this entry again.
    if (!m_bl_connected || !f_signed_in_user(user))
        return false;
    // Setting the seen flag to the opposite makes the next connection watch treat the present
    // status as a change, which clears an old error and offline time and calls the status
    // callback.
    m_bl_connected_seen = m_bl_connected ? 0 : 1;
    m_my_group_written.clear();
    m_waiting_players.clear();
    // Writes refused during an earlier search must not be repeated into this one.
    m_writes->f_clear();
    m_bl_lost_the_server = 0;
    // The id becomes part of database paths, so an invalid one is replaced by an empty string and
    // the search ends in idle below.
    m_my_user_id = gf_valid_online_user_id(user.uid) ? user.uid : std::string();
    // Group texts put a space on both sides of each id; with the spaces, "ab" cannot match inside
    // "abc".
    m_my_user_id_spaced = " " + m_my_user_id + " ";
    if (m_players_requested == 0 || m_my_user_id.empty()) {
        m_state = e_idle;
        return true;
    }
    // Each group size has its own list, so devices asking for 3 players meet under
    // "v2/waiting_for_game/3".
    m_path_waiting_list = "v2/waiting_for_game/" + std::to_string(m_players_requested);
    m_path_my_entry = m_path_waiting_list + "/" + m_my_user_id;
    m_path_my_heartbeat = m_path_my_entry + "/n";
    m_path_my_group = m_path_my_entry + "/f";
    // About one entry in a thousand removes the waiting lists of all group sizes, including
    // entries of devices still waiting.
    if (std::rand() % 1000 == 0)
        f_remove("v2/waiting_for_game");
    // A read still under way belongs to the previous search, and its result must not fill the new
    // list.
    f_release_list_read();
    m_cb_game_status_changed();
    m_state_handled = m_state;
    return false;
}

// Does nothing while offline. Only forming can ask the tick for another round.
bool NMPE2::f_state_work(int64_t now)
{
    if (!m_bl_connected)
        return false;
    switch (m_state) {
    case e_waiting:
        f_waiting_work(now, m_ms_heartbeat_interval_2, m_ms_list_read_interval_2, false);
        return false;
    case e_looking:
        f_waiting_work(now, m_ms_heartbeat_interval_3, m_ms_list_read_interval_3, true);
        return false;
    case e_forming:
        return f_room_forming_work(now);
    case e_in_room:
        if (f_my_seat_valid()) {
            f_room_presence(now);
            f_room_story_work();
        }
        return false;
    default:
        return false;
    }
}

// Leaves whatever state the controller is in. Database work comes first because it needs the seat
// number and the paths that are cleared further down. When already idle it just clears paths,
// times and lists, so repeated calls do no harm to the server's data.
void NMPE2::f_me_exit()
{
    if (m_state != e_idle && m_bl_connected && m_database != nullptr) {
        // In the room my waiting entry stays until every seat is taken (see the room presence).
        const bool entry_kept = m_state != e_in_room || m_bl_remove_my_waiting_entry;
        if (entry_kept && !m_path_my_entry.empty())
            f_remove(m_path_my_entry);
        if ((m_state == e_forming || m_state == e_in_room) && f_my_seat_valid())
            f_leave_room_seat();
    }
    if (m_state != e_idle) {
        if (f_my_seat_valid()) {
            m_seats[m_my_seat].m_bl_active = 0;
            m_bl_changed = 1;
        }
        m_my_seat = 0;
        m_state = e_idle;
        m_bl_list_read_allowed = 1;
    }
    // Has to come before the paths are cleared, because removing the listener needs m_path_room.
    f_drop_room_listener();
    m_players_requested = 0;
    for (std::string* path : {&m_path_waiting_list, &m_path_my_entry, &m_path_my_heartbeat, &m_path_my_group,
                              &m_path_room, &m_path_my_room_heartbeat, &m_path_my_acknowledgements, &m_path_my_story})
        path->clear();
    m_ms_last_heartbeat = 0;
    m_ms_last_list_request = 0;
    m_ms_last_list_result = 0;
    m_waiting_players.clear();
}

// My seat is marked inactive first, so the counts and masks below describe those who stay.
void NMPE2::f_leave_room_seat()
{
    m_seats[m_my_seat].m_bl_active = 0;
    m_bl_changed = 1;
    const int before = m_active_players_Q;
    m_active_players_Q = f_count_active_seats();
    if (m_active_players_Q < before)
        f_report_player_left(false);
    if (m_path_my_room_heartbeat.empty())
        return;
    if (m_active_players_Q >= 1)
        f_write_heartbeat(m_path_my_room_heartbeat, f_active_seat_masks());
    else if (std::rand() % 1000 == 0)
        f_remove("v2/GR");
    else
        f_remove(m_path_room);
}

void NMPE2::f_drop_room_listener()
{
    if (!m_room_listener)
        return;
    // Detached before it is removed, so an event arriving in between does nothing.
    m_room_listener->f_detach();
    if (m_database != nullptr && !m_path_room.empty())
        m_database->get_reference(m_path_room).remove_child_listener(m_room_listener);
    m_room_listener.reset();
}

void NMPE2::f_reset_data_before_new_connection()
{
    m_bl_connected_seen = m_bl_connected ? 0 : 1;
    m_my_group_written.clear();
    m_waiting_players.clear();
}

std::string NMPE2::f_return_str_error_by_code(int error)
{
    switch (error) {
    case e_all_ok:
        return "ALL_OK";
    case e_no_connection:
        return "NO_INTERNET_CONNECTION";
    case e_timeout_waiting:
        return "TIMEOUT_WAITING_FOR_PLAYERS";
    case e_all_left:
        return "ALL_PLAYERS_LEFT_THE_GAME";
    // Codes without a text come back as their number, so e_forming_failed gives "4".
    default:
        return std::to_string(error);
    }
}

// With m_active_bits 7 and seat 3 now inactive, 7 & 4 is not zero and the result holds 3.
std::set<int> NMPE2::f_get_seats_lefting_the_game() const
{
    std::set<int> seats;
    for (int seat = 1; seat <= 7 && seat < int(m_seats.size()); ++seat)
        if (seat != m_my_seat && !m_seats[seat].m_bl_active && (m_active_bits & POW_of_2[seat - 1]) != 0)
            seats.insert(seat);
    return seats;
}


bool NMPE2::f_if_player_P_is_active(uint8_t seat) const
{
    return seat < m_seats.size() && m_seats[seat].m_bl_active != 0;
}

void NMPE2::f_dissmis_P(uint8_t seat)
{
    if (seat >= m_seats.size())
        return;
    m_seats[seat].m_bl_active = 0;
    m_bl_changed = 1;
}

std::string NMPE2::f_return_player_name_by_byte_id_from_1(int seat) const
{
    return seat >= 0 && seat < int(m_seats.size()) ? m_seats[seat].m_name : std::string();
}

void NMPE2::f_data_reset_at_game_room_create_step_3_start()
{
    m_active_bits = 0;
    m_bl_resend_my_story = 1;
    m_bl_send_acknowledgements = 1;
    m_heartbeat_counter = 1;
    // Matches the version numbers a new CPI2 starts with.
    m_my_story_version = 1;
}

// Unlike the reset for a new room, this keeps the heartbeat counter and my story version.
void NMPE2::f_mark_need_to_resend_all_my_data_to_server()
{
    m_active_bits = 0;
    m_bl_resend_my_story = 1;
    m_bl_send_acknowledgements = 1;
}

// Seats are numbered from 1, so record 0 is never counted.
int NMPE2::f_count_active_seats() const
{
    int count = 0;
    for (std::size_t seat = 1; seat < m_seats.size(); ++seat)
        count += m_seats[seat].m_bl_active != 0;
    return count;
}

uint8_t NMPE2::f_active_seat_bits() const
{
    uint8_t bits = 0;
    for (std::size_t seat = 1; seat <= 8 && seat < m_seats.size(); ++seat)
        if (m_seats[seat].m_bl_active)
            bits |= POW_of_2[seat - 1];
    return bits;
}

// The same seats as f_active_seat_bits, but placed where the heartbeat word keeps them: seats 1
// and 3 give 5 there and bits 32 and 34 here.
uint64_t NMPE2::f_active_seat_masks() const
{
    uint64_t masks = 0;
    for (std::size_t seat = 1; seat <= 8 && seat < m_seats.size(); ++seat)
        if (m_seats[seat].m_bl_active)
            masks |= m_seat_masks[seat - 1];
    return masks;
}

// The player-left callback, once for each loss of another seat, and once when my own seat goes.
void NMPE2::f_report_player_left(bool my_seat_dropped)
{
    uint8_t others = f_active_seat_bits();
    if (m_my_seat > 0 && m_my_seat <= 8)
        others &= uint8_t(~POW_of_2[m_my_seat - 1]);
    // Only bits that disappeared count: 6 before and 2 now leaves 4, so seat 3 was lost. A seat
    // that joins gives 0.
    const bool lost_other = (m_other_seats_reported & ~others) != 0;
    // Stored before the callback, so a further report made from inside it does not announce the
    // same loss twice.
    m_other_seats_reported = others;
    if (my_seat_dropped || lost_other)
        m_cb_some_player_left_the_game();
}

void NMPE2::f_write_heartbeat(const std::string& path, uint64_t seat_bits)
{
    // The counter makes each word differ from the one before even when the seats stay the same;
    // after 65535 it returns to 0 to fit its 16 bits.
    m_heartbeat_counter = (m_heartbeat_counter + 1) % 65536;
    f_write(path, vx::db::Value(int64_t(gf_heartbeat_word(m_heartbeat_counter, seat_bits))));
}

void NMPE2::f_release_list_read()
{
    if (m_list_read)
        m_list_read->release();
    m_list_read.reset();
}
