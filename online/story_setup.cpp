// The set-up stories: everybody's dialog values per panel, their agreement, the map-creation
// speeds and the choice of the fastest device, which also runs the players who left.
#include "common/base64.h"
#include "common/screens.h"
#include "core/game_info.h"
#include "core/game_step_changes.h"
#include "core/map_generator.h"
#include "localisation/cle.h"
#include "online/nmpe2.h"
#include "online/story_wrapper.h"

#include <algorithm>

const std::vector<int>* (*g_p_sw_shown_dialog_values)() = nullptr;

namespace {

constexpr int k_panels_Q = 14;
// Larger than any measured time, so it also serves as the starting value when the smallest speed
// is searched.
constexpr uint16_t k_speed_unknown = 0xFFFF;
constexpr uint16_t k_speed_not_human = 0xFFFE;
// Fills the positions a dialog gives no value for; at a compared position it counts as
// disagreement.
constexpr uint8_t k_unset_value = 127;

bool in_room_with_partners(const NMPE2* c)
{
    return c != nullptr && !c->m_seats.empty() && c->f_my_seat_valid() && c->m_active_players_Q >= 2;
}

// The table has its panels only after a reset with panels; indexing it earlier would run past its
// end.
bool table_ready() { return int(g__TD_start_panels_v_v_v.size()) == k_panels_Q; }

// Speeds are stored through int16_t but compared unsigned: 0xFFFE is stored as -2 and must read
// back as 65534, not as the smallest speed.
uint16_t speed_of(const CPlayer_Info& player) { return uint16_t(player.m_speed); }
void set_speed(CPlayer_Info& player, uint16_t speed) { player.m_speed = int16_t(speed); }

// Seat 0 means no seat, so it is never active, even when the seat list has an entry 0.
bool seat_active(const NMPE2& c, int seat)
{
    return seat > 0 && seat < int(c.m_seats.size()) && c.m_seats[seat].m_bl_active;
}

// Positions of panel `panel` that have to agree; -1 for a panel that always agrees.
bool position_compared(int panel, std::size_t i)
{
    if (panel == 1)
        return i >= 1 && i <= 7 && i != 4;
    return i >= 1;
}

int bot_level()
{
    // Without game info the level is 1; a setting outside 1 to 4 is pulled to the nearer end.
    const int level = gpGI != nullptr ? gpGI->m_bot_level_setting : 1;
    return std::clamp(level, 1, 4);
}

int humans_Q(const CGame_Info& gi)
{
    return int(std::count_if(gi.m_players.begin(), gi.m_players.end(), [](const CPlayer_Info& p) { return p.m_bl_human; }));
}

// A human who is gone becomes a bot named after the bots before it.
void make_bot(CGame_Info& gi, CPlayer_Info& player, bool local)
{
    // Counted while the player still is human: of 4 players with 3 humans the new bot gets 4 - 3 +
    // 1 = 2. Clearing the flag first would make it 3.
    const int number = int(gi.m_players.size()) - humans_Q(gi) + 1;
    player.m_bl_human = false;
    player.m_name = mLE.getText(204, true, std::to_string(number));
    player.m_bot_level = bot_level();
    player.m_bl_local = local;
    set_speed(player, k_speed_not_human);
}

// The fastest device goes from 11 or 14 to 12 and stays put on 12 or 13; another device goes from
// 11, 12 or 13 to 14. Other screens are left alone.
void move_between_waiting_screens(bool fastest)
{
    if (fastest && (g_Scene_now == 11 || g_Scene_now == 14))
        g_Scene_now = 12;
    else if (!fastest && g_Scene_now >= 11 && g_Scene_now <= 13)
        g_Scene_now = 14;
}

// This device took the current player over: that player's turn starts here, once no animation
// and no automatic move runs. A turn this device was already playing is not started again (its
// income would come twice).
void start_turn_here_when_idle(bool current_was_remote)
{
    CGame_Step_Changes& g = g_GS_Changes;
    if (current_was_remote && g.m_bl_game_running && g.m_animation_mode == 0 && g.m_auto_move_kind_running == 0)
        g.f_current_Player_Turn__start__for_locals_only(false);
}

bool current_player_is_remote(const CGame_Info& gi)
{
    // The current player number counts from 1. A number outside the player list counts as not
    // remote, so no turn is started for it.
    const int current = g_current_Player_nr - 1;
    return current >= 0 && current < int(gi.m_players.size()) && !gi.m_players[current].m_bl_local;
}

// Works in two passes: the first finds the fastest active human, the second decides for each
// player whether it is human and whether this device runs it. Devices that hold the same speeds in
// the same player order reach the same choice.
void choose_fastest_in_room(const NMPE2& c, CGame_Info& gi)
{
    const int me = c.m_my_player_index;
    g__TD__I_am_the_fastest_participant = false;
    // Stays in force when the search meets no active human at all.
    g__TD__fastest_participant_0 = me;
    uint16_t best = k_speed_unknown;
    for (int i = 0; i < int(gi.m_players.size()); ++i) {
        const CPlayer_Info& p = gi.m_players[i];
        if (!p.m_bl_human || !seat_active(c, p.m_participant_index))
            continue;
        const uint16_t speed = speed_of(p);
        // One missing speed ends the search with -1: no device is the fastest yet, and this pass
        // leaves the bots local to none.
        if (speed == 0 || speed == k_speed_unknown) {
            g__TD__fastest_participant_0 = -1;
            break;
        }
        // The strict comparison gives a tie to the lower player index: speeds 900, 700, 700 choose
        // index 1 on each device.
        if (speed < best) {
            best = speed;
            g__TD__fastest_participant_0 = i;
        }
    }
    // Without the test on me, a device without a player of its own would match the -1 of an
    // unfinished search and take over the bots.
    const bool fastest = g__TD__fastest_participant_0 == me && me >= 0;
    // Must be read before the loop below rewrites the local flags; afterwards a player just taken
    // over would look as if it had been local before, and its turn would not start.
    const bool current_was_remote = current_player_is_remote(gi);
    for (int i = 0; i < int(gi.m_players.size()); ++i) {
        CPlayer_Info& p = gi.m_players[i];
        const int seat = p.m_participant_index;
        // A player without a seat is a bot, whatever its flag said, and belongs to the fastest
        // device.
        if (seat <= 0) {
            p.m_bl_human = false;
            p.m_bl_local = fastest;
            set_speed(p, k_speed_not_human);
        } else if (seat_active(c, seat)) {
            p.m_bl_human = true;
            p.m_bl_local = i == me;
        } else if (i == me) {
            // This device's own player stays human and local even while its seat is not active.
            p.m_bl_human = true;
            p.m_bl_local = true;
        } else if (p.m_bl_human) {
            // Runs once per departed human: the next call finds the human flag cleared and only
            // updates who runs the bot, so its name and number stay.
            make_bot(gi, p, fastest);
        } else {
            p.m_bl_local = fastest;
        }
    }
    g__TD__I_am_the_fastest_participant = fastest;
    if (g_Scene_now == 4) {
        if (fastest) {
            // The pending update is taken before the turn can start below.
            if (CGame_Step_Full* step = g_GS_Changes.f_current_step())
                step->m_countries_id_map.refresh_countries_list(E_update_provinces_money::e_take_pending);
            start_turn_here_when_idle(current_was_remote);
        }
    } else if (g__TD__fastest_participant_0 >= 0) {
        // While a speed is missing the index is -1 and the waiting screen stays as it is.
        move_between_waiting_screens(fastest);
    }
}

// Without a room this device runs everyone but its own player.
void take_over_every_player(const NMPE2* c, CGame_Info& gi)
{
    g__TD__I_am_the_fastest_participant = true;
    // The own player is the controller's index when it is in range, else the first human, else
    // player 0.
    int mine = c != nullptr ? c->m_my_player_index : -1;
    if (mine < 0 || mine >= int(gi.m_players.size())) {
        const auto human = std::find_if(gi.m_players.begin(), gi.m_players.end(), [](const CPlayer_Info& p) { return p.m_bl_human; });
        mine = human == gi.m_players.end() ? 0 : int(human - gi.m_players.begin());
    }
    // Read before the loop makes all players local, for the same reason as in the room's choice.
    const bool current_was_remote = current_player_is_remote(gi);
    for (int i = 0; i < int(gi.m_players.size()); ++i) {
        CPlayer_Info& p = gi.m_players[i];
        // Bot numbers follow the loop: with three humans and the own player first, the other two
        // become bots 1 and 2.
        if (p.m_bl_human && i != mine)
            make_bot(gi, p, true);
        p.m_bl_local = true;
    }
    // Nobody is left to wait for, so the waiting screens 11 to 14 are left for 15.
    if (g_Scene_now >= 11 && g_Scene_now <= 14)
        g_Scene_now = 15;
    if (g_Scene_now == 4)
        start_turn_here_when_idle(current_was_remote);
    g_GS_Changes.f_time_left_update(-1);
}

} // namespace

// Adding 1 to each digit keeps zeros out of the body, since a zero ends the story. 200 becomes 2
// and 75, 0 becomes 1 and 1, and 255 becomes 3 and 4.
std::vector<uint8_t> gf_panel_story_body(const std::vector<uint8_t>& values)
{
    std::vector<uint8_t> body;
    body.reserve(values.size() * 2);
    for (uint8_t v : values) {
        body.push_back(uint8_t(v / 126 + 1));
        body.push_back(uint8_t(v % 126 + 1));
    }
    return body;
}

bool gf_read_panel_story_body(const std::string& body, std::vector<uint8_t>& values)
{
    if (body.size() % 2 != 0)
        return false;
    // Read into a local list first, so a refused body leaves the caller's values untouched. An
    // empty body is accepted and gives no values.
    std::vector<uint8_t> read;
    for (std::size_t i = 0; i < body.size(); i += 2) {
        const int high = uint8_t(body[i]), low = uint8_t(body[i + 1]);
        if (high < 1 || high > 126 || low < 1 || low > 126)
            return false;
        const int v = (high - 1) * 126 + (low - 1);
        // Two valid digits can express far more than a byte: 3 and 5 give 2 * 126 + 4 = 256, which
        // the cast below would turn into 0.
        if (v > 255)
            return false;
        read.push_back(uint8_t(v));
    }
    values = std::move(read);
    return true;
}

std::string gf_speed_story_text(const std::vector<uint16_t>& speeds)
{
    std::vector<unsigned char> bytes;
    for (uint16_t s : speeds) {
        // The byte order is fixed by the shifts, not by the device: 700 is 0x02BC and goes out as
        // 2, 188.
        bytes.push_back(uint8_t(s >> 8));
        bytes.push_back(uint8_t(s & 0xFF));
    }
    return base64_encode__starts_with_extra_space(bytes.data(), unsigned(bytes.size())).substr(1);
}

bool gf_read_speed_story_text(const std::string& text, int players_Q, std::vector<uint16_t>& speeds)
{
    const std::vector<unsigned char> bytes = base64_decode(text.data(), int(text.size()));
    // The count must match this device's own player list, since speeds are assigned by position. A
    // negative count is refused before it is cast to an unsigned size.
    if (players_Q < 0 || bytes.size() != std::size_t(players_Q) * 2)
        return false;
    // A text with characters after its base64 is not one this program writes.
    if (text.size() != (bytes.size() + 2) / 3 * 4)
        return false;
    speeds.clear();
    for (std::size_t i = 0; i < bytes.size(); i += 2)
        speeds.push_back(uint16_t(bytes[i] << 8 | bytes[i + 1]));
    return true;
}

// Sends nothing when the shell has set no callback or no dialog is shown.
void C_story_wrapper::f___panel_1___send(int panel)
{
    const std::vector<int>* values = g_p_sw_shown_dialog_values != nullptr ? g_p_sw_shown_dialog_values() : nullptr;
    if (values != nullptr)
        f___panel_1___send(panel, *values);
}

void C_story_wrapper::f___panel_1___send(int panel, const std::vector<int>& values)
{
    NMPE2* c = g_p_nmpe_2;
    if (!in_room_with_partners(c) || panel < 0 || panel >= k_panels_Q || !table_ready())
        return;
    auto& entries = g__TD_start_panels_v_v_v[panel];
    if (c->m_my_seat >= int(entries.size()))
        return;
    std::vector<uint8_t>& mine = entries[c->m_my_seat];
    // The entry keeps its size: surplus dialog values are dropped and missing ones become 127. A
    // reset leaves the entries empty and nothing here grows them, so the entry has to be sized
    // beforehand for the story to carry values.
    for (std::size_t i = 0; i < mine.size(); ++i)
        mine[i] = i < values.size() ? uint8_t(values[i] & 0xFF) : k_unset_value;
    std::vector<uint8_t> story;
    // The header goes in while the story is still empty and grows it to 8 bytes. After the body
    // was added, it would overwrite the body's first bytes.
    f_mark_story_data_before_send(panel, story, 0, 0);
    const std::vector<uint8_t> body = gf_panel_story_body(mine);
    story.insert(story.end(), body.begin(), body.end());
    story.push_back(0);
    // Set-up stories go through send set 0; a newer one replaces the panel's earlier buffer.
    m_send_sets[0].m_by_type[panel] = std::move(story);
}

// Taken only from an active seat other than mine, and only with as many values as my entry of
// that panel holds: a story never resizes the table.
void C_story_wrapper::f___panel_1___recieved(uint8_t seat, const std::string& text, int panel)
{
    const NMPE2* c = g_p_nmpe_2;
    // Panel 0 can be sent but is not taken here, as its type number 0 means no story.
    if (!in_room_with_partners(c) || panel < 1 || panel >= k_panels_Q || !table_ready())
        return;
    auto& entries = g__TD_start_panels_v_v_v[panel];
    if (seat == 0 || seat == c->m_my_seat || !seat_active(*c, seat) || seat >= entries.size() ||
        c->m_my_seat >= int(entries.size()) || text.size() < k_story_header_bytes - 1)
        return;
    std::vector<uint8_t> values;
    // The text has lost its version byte, so the body starts at index 7, not 8.
    if (!gf_read_panel_story_body(text.substr(k_story_header_bytes - 1), values) ||
        values.size() != entries[c->m_my_seat].size())
        return;
    entries[seat] = std::move(values);
    m_panel_last_sender[panel] = seat;
}

// The own seat takes part in the loop too, so an unset own value at a compared position already
// means no agreement.
bool C_story_wrapper::f_are_all_players_has_same_panel_1_settings(int panel) const
{
    const NMPE2* c = g_p_nmpe_2;
    if (!in_room_with_partners(c) || panel < 0 || panel >= k_panels_Q || !table_ready())
        return false;
    const auto& entries = g__TD_start_panels_v_v_v[panel];
    if (c->m_my_seat >= int(entries.size()))
        return false;
    const std::vector<uint8_t>& mine = entries[c->m_my_seat];
    // On the other panels it is enough that each active seat has an entry of the right size.
    const bool compared_panel = panel == 1 || panel == 3 || panel == 4;
    for (int seat = 1; seat < int(c->m_seats.size()); ++seat) {
        if (!c->m_seats[seat].m_bl_active)
            continue;
        if (seat >= int(entries.size()))
            return false;
        const std::vector<uint8_t>& theirs = entries[seat];
        // An entry still empty because its participant has sent nothing fails here, as the seat
        // list is not empty. The equal size also keeps the index below within both entries.
        if (theirs.size() < c->m_seats.size() || theirs.size() != mine.size())
            return false;
        if (!compared_panel)
            continue;
        for (std::size_t i = 0; i < mine.size(); ++i) {
            if (position_compared(panel, i) && (theirs[i] == k_unset_value || mine[i] == k_unset_value || theirs[i] != mine[i]))
                return false;
        }
    }
    return true;
}

void C_story_wrapper::f___a__game_data__players_speed___send()
{
    const NMPE2* c = g_p_nmpe_2;
    if (c == nullptr || gpGI == nullptr || c->m_my_player_index < 0 || c->m_my_player_index >= int(gpGI->m_players.size()))
        return;
    // The range keeps a measured time clear of 0, which counts as missing, and of the marks 65534
    // and 65535. A time outside it leaves the earlier speed in place.
    if (g_ms_map_creation_my_time >= 1 && g_ms_map_creation_my_time <= 65533)
        set_speed(gpGI->m_players[c->m_my_player_index], uint16_t(g_ms_map_creation_my_time));
    std::vector<uint16_t> speeds;
    for (CPlayer_Info& p : gpGI->m_players) {
        // Bots are marked on each send, so a speed left from a time as a human does not go out.
        if (!p.m_bl_human)
            set_speed(p, k_speed_not_human);
        speeds.push_back(speed_of(p));
    }
    std::vector<uint8_t> story;
    f_mark_story_data_before_send(e_story_speed, story, 0, 0);
    const std::string text = gf_speed_story_text(speeds);
    story.insert(story.end(), text.begin(), text.end());
    story.push_back(0);
    m_send_sets[0].m_by_type[e_story_speed] = std::move(story);
    // The own speed may be the last one missing, so the check follows a send as well as a receipt.
    f___a__game_data__players_speed___check___after_send_or_recieve();
}

void C_story_wrapper::f___a__game_data__players_speed___recieved(uint8_t, const std::string& text)
{
    const NMPE2* c = g_p_nmpe_2;
    if (c == nullptr || gpGI == nullptr || text.size() < k_story_header_bytes - 1)
        return;
    std::vector<uint16_t> speeds;
    if (!gf_read_speed_story_text(text.substr(k_story_header_bytes - 1), int(gpGI->m_players.size()), speeds))
        return;
    for (int i = 0; i < int(speeds.size()); ++i) {
        // Merges what the sender knows into this list: its gaps do not erase a known speed, and
        // nobody else sets this device's own. Own list 500, unknown, unknown with received 65535,
        // 800, 0 gives 500, 800, unknown.
        if (i != c->m_my_player_index && speeds[i] != 0 && speeds[i] != k_speed_unknown)
            set_speed(gpGI->m_players[i], speeds[i]);
    }
    f___a__game_data__players_speed___check___after_send_or_recieve();
}

void C_story_wrapper::f___a__game_data__players_speed___check___after_send_or_recieve()
{
    const NMPE2* c = g_p_nmpe_2;
    if (c == nullptr)
        return;
    // Without a player of its own in the game this device cannot take part, so it leaves.
    if (gpGI == nullptr || c->m_my_player_index < 0 || c->m_my_player_index >= int(gpGI->m_players.size())) {
        f_leave_the_game();
        g_Scene_now = 15;
        return;
    }
    int seated = 0, with_speed = 0;
    for (const CPlayer_Info& p : gpGI->m_players) {
        if (!seat_active(*c, p.m_participant_index))
            continue;
        ++seated;
        // Only 0 and 65535 count as missing. The choice waits until each active seat's player has
        // a speed; until then nothing happens here and a later story runs the check again.
        const uint16_t speed = speed_of(p);
        if (speed >= 1 && speed <= k_speed_not_human)
            ++with_speed;
    }
    // With fewer than two seated players there is no online game to set up, and unless screen 16
    // is shown the device goes to screen 2.
    if (seated >= 2) {
        if (with_speed == seated)
            f_manage_fastest_online_players_list();
    } else if (g_Scene_now != 16) {
        g_Scene_old = 0;
        g_Scene_now = 2;
    }
}

void C_story_wrapper::f_manage_fastest_online_players_list(bool)
{
    if (gpGI == nullptr)
        return;
    const NMPE2* c = g_p_nmpe_2;
    // One active participant is enough here, unlike for sending panels, so the last one left in
    // the room still goes through the room's choice. Outside a room this device takes over all
    // players.
    if (c != nullptr && !c->m_seats.empty() && c->f_my_seat_valid() && c->m_state == NMPE2::e_in_room && c->m_active_players_Q > 0)
        choose_fastest_in_room(*c, *gpGI);
    else
        take_over_every_player(c, *gpGI);
}
