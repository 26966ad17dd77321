#pragma once
// The online controller: the database client and anonymous sign-in, the waiting list where
// devices find partners, the game room of numbered seats kept alive by heartbeat words, and
// the one-story-per-seat channel of the room.
#include "platform/backend/db_client.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

using myBYTE = uint8_t;

// One seat of the game room.
struct CPI2
{
    uint8_t m_bl_active = 0;
    int64_t m_ms_last_sign = 0;
    int64_t m_last_counter = 0;
    std::string m_user_id;
    std::string m_name;
    // Entry j: the version of this seat's story that seat j holds.
    std::vector<myBYTE> m_acks;
    std::string m_story_received;
    std::string m_story;
    uint8_t m_version_received = 1;
    uint8_t m_version_taken = 1;
    uint8_t m_version_handed_over = 1;
    uint8_t m_version_all_have = 1;
};

// The writes the server did not take, by path, and since when it takes none.
struct C_nmpe2_writes
{
    static constexpr int64_t k_ms_first_backoff = 250;
    static constexpr int64_t k_ms_longest_backoff = 2000;

    struct C_retry
    {
        std::optional<vx::db::Value> value; // empty: a removal
        int64_t ms_due = 0;
        int64_t ms_backoff = 0;
    };

    uint64_t m_serial = 0;
    std::map<std::string, uint64_t> m_latest_serial;
    std::map<std::string, C_retry> m_to_retry;
    // When a write first failed since the server last took one; 0 while it takes them.
    int64_t m_ms_refused_since = 0;

    // The completion of write `serial` of `path`: a failure of its newest write is made again later.
    void f_written(const std::string& path, uint64_t serial, vx::db::Error error, std::optional<vx::db::Value> value,
                   int64_t backoff, int64_t now);
    void f_clear();
    bool f_refused_longer_than(int64_t limit, int64_t now) const;
};

class NMPE2
{
public:
    enum E_network_game_status { e_idle = 0, e_waiting = 2, e_looking = 3, e_forming = 4, e_in_room = 5 };
    enum E_network_game_error { e_all_ok = 0, e_no_connection = 1, e_timeout_waiting = 2, e_all_left = 3, e_forming_failed = 4 };

    struct C_WG_P_info
    {
        uint8_t m_bl_alive = 0;
        int32_t m_group_words_Q = 0;
        std::string m_group_text;
        std::string m_name;
        int64_t m_ms_last_change = 0;
        int64_t m_heartbeat = 0;
    };

    static constexpr uint8_t POW_of_2[8] = {1, 2, 4, 8, 16, 32, 64, 128};

    int64_t m_ms_heartbeat_interval_2 = 1000;
    int64_t m_ms_heartbeat_interval_3 = 1000;
    int64_t m_ms_list_read_interval_2 = 1000;
    int64_t m_ms_list_read_interval_3 = 1000;
    int64_t m_ms_room_heartbeat_fast = 100;
    int64_t m_ms_room_heartbeat_slow = 2000;
    int64_t m_ms_silence_limit = 12000;
    int64_t m_ms_fast_heartbeat_period = 4000;
    int64_t m_ms_limit_state_2 = 120000;
    int64_t m_ms_limit_state_4 = 10000;
    int64_t m_ms_limit_state_3 = 60000;
    int64_t m_ms_offline_limit = 10000;
    uint8_t m_active_bits = 0;
    uint8_t m_bl_changed = 0;
    uint8_t m_bl_resend_my_story = 0;
    uint8_t m_bl_remove_my_story_when_all_have_it = 1;
    uint8_t m_bl_remove_my_waiting_entry = 1;
    uint16_t m_change_counter = 1;
    uint8_t m_bl_send_acknowledgements = 0;
    int64_t m_ms_last_heartbeat = 0;
    int64_t m_ms_last_list_request = 0;
    int64_t m_ms_last_list_result = 0;
    int64_t m_ms_offline_since = 0;
    int64_t m_ms_state_2_start = 0;
    int64_t m_ms_state_3_start = 0;
    uint8_t m_bl_initialised = 0;
    uint8_t m_bl_idle = 1;
    uint8_t m_bl_sending = 0;
    int64_t m_heartbeat_counter = 0;
    int m_players_requested = 0;
    std::string m_my_user_id;
    std::string m_my_user_id_spaced;
    std::string m_path_waiting_list;
    std::string m_path_my_entry;
    std::string m_path_my_heartbeat;
    std::string m_path_my_group;
    std::string m_path_room;
    std::string m_path_my_room_heartbeat;
    std::string m_path_my_acknowledgements;
    std::string m_path_my_story;
    std::string m_my_group_written;
    std::set<std::string> m_group;
    std::map<std::string, C_WG_P_info> m_waiting_players;
    int m_active_players_Q = 0;
    uint8_t m_my_story_version = 1;
    int m_my_seat = 0;
    int m_my_player_index = -1;
    std::vector<CPI2> m_seats;
    uint64_t m_mask_all_seats = 0xFF00000000ull;
    std::array<uint64_t, 8> m_seat_masks = {1ull << 32, 1ull << 33, 1ull << 34, 1ull << 35,
                                            1ull << 36, 1ull << 37, 1ull << 38, 1ull << 39};
    int64_t m_ms_room_complete = 0;
    // Seats whose heartbeat the room holds, as the room listener last heard it: the server has
    // seated each of them, and a seat once taken no longer needs the waiting entries.
    uint8_t m_seats_held = 0;
    uint8_t m_bl_connected = 0;
    uint8_t m_bl_connected_seen = 1;
    vx::db::Auth* m_auth = nullptr;
    vx::db::Database* m_database = nullptr;
    uint8_t m_bl_list_read_allowed = 1;
    std::optional<vx::db::Future<vx::db::DataSnapshot>> m_list_read;
    int m_error = 0;
    // Set when this device left the room for having lost the server itself (offline, its writes
    // refused, its heartbeat stale or its seat dropped by the others), not for a partner leaving.
    uint8_t m_bl_lost_the_server = 0;
    std::shared_ptr<C_nmpe2_writes> m_writes = std::make_shared<C_nmpe2_writes>();
    int m_state_handled = 0;
    // 5 once the game room is ready.
    int m_state = 0;

    std::function<void(int)> m_cb_network_game_status_changed;
    std::function<void()> m_cb_game_status_changed;
    std::function<void()> m_cb_online_status_changed;
    std::function<void()> m_cb_some_player_left_the_game;
    std::function<void(uint16_t)> m_cb_all_P_said_they_got_my_Story;
    std::function<void(uint8_t, const std::string&)> m_cb_I_recieved_a_new_Story;
    std::function<void(uint8_t, const std::string&)> m_cb_I_recieved_a_new_Story__and_all_others;

    NMPE2();
    ~NMPE2();
    NMPE2(const NMPE2&) = delete;
    NMPE2& operator=(const NMPE2&) = delete;

    // Starts the database client and anonymous sign-in; true only when both handles exist.
    bool f_backend_init();
    int backend_callback_auth();
    int backend_callback_database();

    void f_switch_to_M_N(int state, int players);
    void f_OnTimer();
    void f_me_exit();
    void f_reset_data_before_new_connection();
    static std::string f_return_str_error_by_code(int error);
    // Seats other than mine that were active in my last heartbeat and are not now.
    std::set<int> f_get_seats_lefting_the_game() const;
    bool f_if_player_P_is_active(uint8_t seat) const;
    void f_dissmis_P(uint8_t seat);
    std::string f_return_player_name_by_byte_id_from_1(int seat) const;
    void f_data_reset_at_game_room_create_step_3_start();
    void f_mark_need_to_resend_all_my_data_to_server();

    // The story channel of the room.
    uint8_t f_try_to_send_my_new_story__1_127_bytes_only__first_1_byte_reserved(const std::string& text);
    void f_try_to_re_send_my_story();
    void f_send_to_server_my_stories_versions();
    bool f_bl_is_all_active_participants_have_my_last_story() const;
    uint8_t f_try_to_send_my_new_story__any_bytes(const std::vector<unsigned char>& bytes);
    std::vector<unsigned char> f_get_any_bytes_vector_from_a_story(int seat) const;

    // Takes a read of the waiting list into `m_waiting_players` (what peers wrote is checked).
    void f_take_waiting_list(const vx::db::Value& list, int64_t now);
    // The room listener's work, one call per event.
    void f_room_child_changed(const std::string& key, const vx::db::Value& value);
    void f_room_child_removed(const std::string& key);

    bool f_my_seat_valid() const { return m_my_seat > 0 && m_my_seat < int(m_seats.size()); }
    int f_count_active_seats() const;

    // Own handlers the callbacks start bound to; they do nothing.
    static void f_on_network_game_status_changed(int) {}
    static void f_on_game_status_changed() {}
    static void f_on_online_status_changed() {}
    static void f_on_some_player_left_the_game() {}
    static void f_on_all_P_said_they_got_my_Story(uint16_t) {}
    static void f_on_I_recieved_a_new_Story(uint8_t, const std::string&) {}
    static void f_on_I_recieved_a_new_Story__and_all_others(uint8_t, const std::string&) {}

private:
    void f_tick_room_watch(int64_t now);
    bool f_tick_connection_watch(int64_t now);
    void f_tick_time_limits(int64_t now);
    bool f_entry_work(int64_t now);
    bool f_entry_waiting(int64_t now);
    bool f_form_room(int64_t now);
    bool f_fail_forming();
    bool f_state_work(int64_t now);
    void f_waiting_work(int64_t now, int64_t heartbeat_interval, int64_t read_interval, bool beat_only_without_read);
    bool f_room_forming_work(int64_t now);
    void f_read_waiting_list_result(int64_t now);
    bool f_choose_group(int64_t now);
    bool f_group_agreed() const;
    void f_room_presence(int64_t now);
    void f_room_story_work();
    void f_take_stories(std::vector<int>& taken);
    void f_hand_over_stories(const std::vector<int>& taken);
    void f_check_reached_everyone();
    bool f_story_reached_everyone(int seat) const;
    void f_take_received_story(CPI2& record, const std::string& text);
    void f_take_acknowledgements(int sender, const std::string& text);
    void f_take_heartbeat(int sender, int64_t word);

    void f_write_heartbeat(const std::string& path, uint64_t seat_bits);
    uint64_t f_room_seat_bits() const;
    bool f_every_active_seat_held() const;
    void f_take_room_heartbeat_presence(const std::string& key, bool present);
    uint8_t f_active_seat_bits() const;
    uint64_t f_active_seat_masks() const;
    void f_leave_room_seat();
    void f_drop_room_listener();
    void f_write(const std::string& path, vx::db::Value value);
    void f_remove(const std::string& path);
    void f_issue_write(const std::string& path, std::optional<vx::db::Value> value, int64_t backoff);
    void f_retry_refused_writes(int64_t now);
    void f_leave_for_lost_server();
    void f_release_list_read();
    bool f_signed_in_user(vx::db::User& user) const;
    void f_report_player_left(bool my_seat_dropped);
    void f_bind_own_callbacks();

    std::shared_ptr<class ChildListener_set2> m_room_listener;
    std::shared_ptr<class ValueListener_connected2> m_connected_listener;
    // Seats other than mine that were active when the player-left callback was last made.
    uint8_t m_other_seats_reported = 0;
};

// The words and paths of the online game tree.
// Heartbeat word: counter in bits 0-15, 0x0105 in bits 16-31, seat bits in 32-39.
uint64_t gf_heartbeat_word(int64_t counter, uint64_t seat_bits);
// A heartbeat word from outside: 0x0105 in bits 16-31 and nothing above bit 39.
bool gf_heartbeat_word_well_formed(int64_t word);
// " a b " for the ids {a, b} in ascending order.
std::string gf_group_text(const std::set<std::string>& group);
int gf_group_words(std::string_view text);
// "v2/GR/" + the first two characters of the seat-1 user id + "/" + that id.
std::string gf_room_path(const std::string& seat_1_user_id);
// 1-128 bytes of [A-Za-z0-9_-].
bool gf_valid_online_user_id(std::string_view id);
// A received group text: at most 8 valid ids and spaces; anything else reads as empty.
std::string gf_checked_group_text(const vx::db::Value& value);
// A received "g" text: bytes 1-127, one optional final 0, at most 512 KiB.
bool gf_story_text_acceptable(const std::string& text);
// A received "v" text: 1-7 bytes of 1-127.
bool gf_acknowledgement_text_acceptable(const std::string& text);

inline constexpr std::size_t k_waiting_entries_per_read = 500;
inline constexpr std::size_t k_story_bytes_max = 512 * 1024;

class ValueListener_connected2 : public vx::db::ValueListener
{
public:
    explicit ValueListener_connected2(NMPE2* controller) : m_controller(controller) {}
    void OnValueChanged(const vx::db::DataSnapshot& snapshot) override;
    void OnCancelled(vx::db::Error error) override;
    void f_detach() { m_controller = nullptr; }

private:
    NMPE2* m_controller;
};

class ValueListener_fake : public vx::db::ValueListener
{
public:
    void OnValueChanged(const vx::db::DataSnapshot&) override {}
    void OnCancelled(vx::db::Error) override {}
};

// The room listener: records what arrives in the room into the controller's seat records.
class ChildListener_set2 : public vx::db::ChildListener
{
public:
    explicit ChildListener_set2(NMPE2* controller) : m_controller(controller) {}
    void OnChildAdded(const vx::db::DataSnapshot& child) override { OnChild_Changed_or_Added(child); }
    void OnChildChanged(const vx::db::DataSnapshot& child) override { OnChild_Changed_or_Added(child); }
    void OnChildMoved(const vx::db::DataSnapshot&) override {}
    void OnChildRemoved(const vx::db::DataSnapshot& child) override;
    void OnCancelled(vx::db::Error) override {}
    void OnChild_Changed_or_Added(const vx::db::DataSnapshot& child);
    // The controller goes before its listeners; a detached listener does nothing.
    void f_detach() { m_controller = nullptr; }

private:
    NMPE2* m_controller;
};

// Made with the main scene and kept to the end; null before.
extern NMPE2* g_p_nmpe_2;

// Makes the controller once (the main scene's creation calls it).
void gf_create_online_controller();
