#pragma once
// The online message layer: what the game has to say to the other devices of a room, as story
// buffers by type in three send sets, the receive sets of incoming game data, everybody's
// set-up values, and the dispatcher of stories that have reached every participant.
#include "core/online_game.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct C_map_story;
struct CCell_changes_Move_Wave;

enum E_story_type : uint8_t {
    e_story_none = 0,
    e_story_panel_1 = 1,
    e_story_panel_last = 9,
    e_story_speed = 10,
    e_story_map_01 = 11,
    e_story_map_01_start = 12,
    e_story_units_moves = 13,
};

inline constexpr int k_story_types_Q = 14;
inline constexpr int k_story_protocol = 131;
inline constexpr std::size_t k_story_header_bytes = 8;

// Fourteen byte buffers, one per story type 0 to 13.
struct C_sw_buffer
{
    std::array<std::vector<uint8_t>, k_story_types_Q> m_by_type;
    void f_clear();
};

struct C_sw_recv_set
{
    C_sw_buffer m_buffer;
    int m_turn = -1;
    int m_player = -1;
    // The room seat the set's stories came from.
    int m_seat = 0;
    uint8_t m_bl_more_parts = 0;
};

// The turn state the core reads and writes is the wrapper's base (COnline_turn).
class C_story_wrapper : public COnline_turn
{
public:
    uint8_t m_bl_stopping = 0;
    int m_send_recording = 0;
    int m_send_ready = 0;
    int m_send_publishing = 0;
    int m_recv_filling = 0;
    int m_recv_done = 0;
    int m_recv_apply = 0;
    std::array<C_sw_buffer, 3> m_send_sets;
    std::array<C_sw_recv_set, 3> m_recv_sets;
    std::array<uint16_t, k_story_types_Q> m_sent_versions{};
    uint16_t m_version_in_flight = 0;
    std::array<int, k_story_types_Q> m_panel_last_sender{};
    int m_turn_seconds_shown = -1;
    int64_t m_ms_parts_deadline = 0;
    int m_ms_parts_wait = 4000;

    // Set when this device leaves the game being set up or played.
    uint8_t m_bl_leaving_the_game = 0;
    // Set when this device left the online game with a message that says why; the controller's
    // stop that follows keeps that message.
    uint8_t m_bl_reason_shown = 0;

    // Grows `story` to the header's 8 bytes when shorter and writes the header.
    void f_mark_story_data_before_send(int type, std::vector<uint8_t>& story, uint8_t flag, int player);
    // Dispatches a story that reached every participant (text without its version character);
    // the type handled, 0 for none.
    int f_get_story_data___make_call(uint8_t seat, const std::string& text);

    void f___panel_1___recieved(uint8_t seat, const std::string& text, int panel);
    // Sends panel `panel` with the values of the dialog shown now (`g_p_sw_shown_dialog_values`).
    void f___panel_1___send(int panel);
    void f___panel_1___send(int panel, const std::vector<int>& values);
    bool f_are_all_players_has_same_panel_1_settings(int panel) const;
    void f___a__game_data__players_speed___send();
    void f___a__game_data__players_speed___recieved(uint8_t seat, const std::string& text);
    void f___a__game_data__players_speed___check___after_send_or_recieve();
    void f_manage_fastest_online_players_list(bool unused = false);
    void f___b__game_data__recieve(uint8_t seat, const std::string& text, int type);

    void f_reset_data__sent(int set);
    void f_reset_data__recieved(int set);
    void f_reset_data__all(bool panels);
    void f_leave_the_game();
    // Leaves the online game for data from `seat` that this device refuses, saying so.
    void f_leave_for_bad_data(int seat);

    // Records history entry `entry` as a map story (type 12 for entry 0, else 11) in send set
    // `m_send_recording`, with the money of the current entry's provinces.
    void f___b__game_data__Map_01___record_for_later_broadcast(int entry, int flag, int player, bool with_money);
    void f___b__game_data__Units_moves___record_for_later_broadcast(int player);
    // The ended turn of `player` recorded as the next send set: with moves, the turn's start and
    // end maps and the moves; without, the last history entry's map. An empty history leaves.
    void f_record_ended_turn(int player);
    // Receive set `m_recv_apply` taken into the history: its map stories and moves are read and
    // checked whole before anything is written. True on failure, after leaving the online game
    // with the history, the map and the moves as they were.
    bool f___b__game_data__take();
    // The map story of type 12 (`entry` 0) or 11 of receive set `m_recv_apply` written into history
    // entry `entry` (entry 0 when outside the history); true, nothing written, when it is refused.
    bool f___b__game_data__Map_01___take(int entry);
    // The moves of receive set `m_recv_apply` become the controller's moves list when every
    // record is whole and every move passes the core's checks; true (nothing changed) otherwise.
    bool f___b__game_data__Units_moves___take();

private:
    bool f_read_received_map(int type, C_map_story& out) const;
    bool f_read_received_moves(std::vector<CCell_changes_Move_Wave>& out) const;
    bool f_leave_after_failed_take(int set, bool result);
};

extern C_story_wrapper g__SW;

// Everybody's set-up values: panel (0-13) x participant seat (0-8) x value bytes.
using T_start_panels = std::vector<std::vector<std::vector<uint8_t>>>;
extern T_start_panels g__TD_start_panels_v_v_v;
extern int g__TD__fastest_participant_0;
// Written headers and dispatched stories (diagnostics).
extern int g_kk_send_q;
extern int g_kk_reci_q;

// The values of the set-up dialog on the current screen; the shell sets it (null: none shown).
extern const std::vector<int>* (*g_p_sw_shown_dialog_values)();

// A set-up panel story's body: each value byte as two base-126 digits, high first.
std::vector<uint8_t> gf_panel_story_body(const std::vector<uint8_t>& values);
// The values of a received body (the story after its 7 header bytes, no final zero); false for
// an odd length, a byte that is not a digit or a value above 255.
bool gf_read_panel_story_body(const std::string& body, std::vector<uint8_t>& values);
// The speed story's text: base64 of two bytes per speed, high first, without a leading space.
std::string gf_speed_story_text(const std::vector<uint16_t>& speeds);
// The speeds of a received text; false unless it decodes to exactly two bytes per player.
bool gf_read_speed_story_text(const std::string& text, int players_Q, std::vector<uint16_t>& speeds);

// The name of the game's human played from room seat `seat`, else the name the seat carries.
std::string gf_name_of_seat(int seat);

// The room seat that sends the game data of player `player` (1-based): a human's own seat, the
// fastest participant's for a bot and for the map of a new game; 0 for none.
int gf_seat_playing(int player);

// Whether received game data of this turn and player does not lie before this device's turn and
// current player.
bool gf_received_turn_not_behind(int turn, int player);

// The 8 header bytes of a story of `type` at `turn`, before the version replaces byte 0.
std::array<uint8_t, k_story_header_bytes> gf_story_header(int type, int turn, int player, uint8_t flag);
