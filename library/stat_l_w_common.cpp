/*
 * Times one game at a time and books its start, result and play time: own maps into per-map
 * counter files, server maps into the library's counters, both into the device totals. A start
 * stores the map name and clock in g__ALW_common; an end or a leave books from those and then
 * clears them, so the booking has to come before the clearing. While a game runs, the tick records
 * the time so far in "stat/tpc", which can be booked later if the game never reached its end. The
 * totals go to "stat/tot" with a checksum after each booking.
 */
#include "library/stat_l_w_common.h"

#include "common/app_globals.h"
#include "core/load_save_wrapper.h"
#include "core/timed_game.h"
#include "library/library_tick.h"
#include "library/stat_container_file.h"
#include "library/stat_instances.h"
#include "library/stat_s_w.h"
#include "platform/engine/clock.h"
#include "platform/engine/file_utils.h"

#include <lzo/lzoconf.h>

#include <cinttypes>
#include <cstdio>
#include <limits>

C_Stat_L_w_common g__ALW_common;
C_Stat_Total_w g__Stat_Total_w;

namespace {
// The game books a decided game through its timed-game hook.
const bool k_hooked_into_core = [] {
    g_p_timed_game_decided = [](bool won) {
        if (!g__ALW_common.m_map_name.empty() && g__ALW_common.m_start_ms != 0)
            g__ALW_common.f_game_event_ended(won ? 1 : 0);
    };
    return true;
}();
} // namespace

namespace {

constexpr const char* k_play_time_file = "stat/tpc";
constexpr const char* k_totals_file = "stat/tot";
// 18 totals of 8 bytes make 144 bytes; the file adds 8 for the checksum, 152 in all.
constexpr std::size_t k_totals_bytes = C_Stat_Total_w::k_count * 8;
// Play time is counted in whole units of 10 seconds: 65000 ms gives 6 units and the other 5000 ms
// are dropped.
constexpr uint64_t k_unit_ms = 10000;

// Indices into g__ALW_a, so the order has to match its element list.
enum E_counter_file { e_starts, e_time, e_wins, e_losses, e_last_start };

uint64_t saturating_add(uint64_t a, uint64_t b)
{
    return a > std::numeric_limits<uint64_t>::max() - b ? std::numeric_limits<uint64_t>::max() : a + b;
}

// The first index of the kind's block of totals: 0 own maps, 4 server maps.
int totals_base(E_map_kind kind)
{
    // Inside a block the offsets are 0 starts, 1 play time, 2 wins and 3 losses, so a server win
    // lands in total 4 + 2 = 6.
    return kind == E_map_kind::own ? 0 : 4;
}

// The library entry of a server map's key in the table in use, or null.
C_Stat_S_e* library_entry(const std::string& key)
{
    auto& table = g__ASW.f_table_in_use();
    const auto found = table.find(key);
    return found == table.end() ? nullptr : &found->second;
}

void count_on_server(const std::string& key, E_Server_stat_type type, int64_t delta)
{
    if (library_entry(key) != nullptr)
        g__ASW.f_inc_on_Server_value_by(key, type, delta);
}

// "stat/tpc": "<ms> <name>"; time 0 when the text has no valid time or no name.
void read_play_time_record(uint64_t& time, std::string& name)
{
    time = 0;
    name.clear();
    const std::string path = g_s_WritablePath + k_play_time_file;
    std::string text;
    if (vx::file_size(path) < 6 || !vx::read_file(path, text))
        return;
    const std::size_t space = text.find(' ');
    if (space == std::string::npos || space == 0)
        return;
    // Only the first run of spaces separates, so a name may hold spaces itself: "65000 my map"
    // gives 65000 and "my map".
    const std::size_t name_at = text.find_first_not_of(' ', space);
    if (name_at == std::string::npos)
        return;
    uint64_t value = 0;
    for (std::size_t i = 0; i < space; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return;
        // An overlong number sticks at the maximum instead of wrapping to a small time.
        value = saturating_add(value > std::numeric_limits<uint64_t>::max() / 10 ? std::numeric_limits<uint64_t>::max() : value * 10,
                               uint64_t(text[i] - '0'));
    }
    time = value;
    name = text.substr(name_at);
}

// A server map's booking waits while the library cannot take it.
bool library_can_be_updated()
{
    return gf_library_controller_ready() && gf_library_exchange_ready() && g__ASW.m_state == 0;
}

} // namespace

// The second character decides: "a_hill" is an own map, "ab12" a server map. Names under two
// characters have none to test and count as no map.
E_map_kind gf_map_kind(const std::string& name)
{
    if (name.size() < 2 || name == C_load_save_wrapper::k_last_game)
        return E_map_kind::none;
    return name[1] == '_' ? E_map_kind::own : E_map_kind::server;
}

void C_Stat_L_w_common::f_game_event_started()
{
    // From now on a game left undecided books its play time here.
    g_p_timed_game_left = [] { g__ALW_common.f_game_event_left(); };
    const bool library_map = g__ASW.m_bl_playing_library_map && g__ASW.m_playing_map != g__ASW.f_table_in_use().end();
    m_map_name = library_map ? g__ASW.m_playing_map->first : g__LS.m_s_file_name;
    if (m_map_name == C_load_save_wrapper::k_last_game)
        m_map_name.clear();
    const E_map_kind kind = gf_map_kind(m_map_name);
    if (!g__ALW_a[e_starts].m_bl_file_usable || kind == E_map_kind::none)
        return;
    m_start_ms = static_cast<uint64_t>(vx::engine_ms());
    m_last_save_ms = 0;
    if (kind == E_map_kind::own) {
        C_Stat_L_w& starts = g__ALW_a[e_starts];
        starts.m_data[m_map_name] = saturating_add(starts.m_data[m_map_name], 1);
        starts.f_save();
        g__ALW_a[e_last_start].m_data[m_map_name] = static_cast<uint64_t>(vx::epoch_ms() / 1000);
        g__ALW_a[e_last_start].f_save();
    } else {
        count_on_server(m_map_name, E_Server_stat_type::e_started, 1);
        // insert tells whether the key was new, so repeated starts raise only the start counter
        // and the first-start counter grows once while the set keeps the key.
        if (g__Server_maps_started.m_data.insert(m_map_name).second) {
            g__Server_maps_started.f_save();
            count_on_server(m_map_name, E_Server_stat_type::e_first_start, 1);
        }
    }
    g__Stat_Total_w.f_add(totals_base(kind), 1);
    g__Stat_Total_w.f_add(C_Stat_Total_w::k_games_started, 1);
    g__Stat_Total_w.f_load_save___my_stat(1);
}

void C_Stat_L_w_common::f_game_event_ended(int result)
{
    const E_map_kind kind = gf_map_kind(m_map_name);
    if (m_map_name.empty() || m_start_ms == 0 || kind == E_map_kind::none)
        return;
    // Has to run while the name and start time still stand; stop_timing clears both at the end.
    f_delete_and_move_last_playing_map_playing_time(true);
    const bool won = result == 1;
    if (kind == E_map_kind::own)
        gf_library_log_event(won ? "map_leave_win__NOT_Server" : "map_leave_lost_NOT_Server");
    else
        gf_library_log_event(won ? "map_leave_win__Server" : "map_leave_lost_Server");
    bool count_totals = true;
    if (kind == E_map_kind::own) {
        C_Stat_L_w& file = g__ALW_a[won ? e_wins : e_losses];
        // A result on an own map that its file cannot take stays out of the totals too, so the two
        // do not drift apart.
        count_totals = file.m_bl_file_usable != 0;
        if (count_totals) {
            file.m_data[m_map_name] = saturating_add(file.m_data[m_map_name], 1);
            file.f_save();
        }
    } else {
        count_on_server(m_map_name, won ? E_Server_stat_type::e_won : E_Server_stat_type::e_lost, 1);
    }
    if (count_totals) {
        // An own loss goes to totals 0 + 3 = 3 and 11, a server win to 4 + 2 = 6 and 10.
        g__Stat_Total_w.f_add(totals_base(kind) + (won ? 2 : 3), 1);
        g__Stat_Total_w.f_add(won ? 10 : 11, 1);
        g__Stat_Total_w.f_load_save___my_stat(1);
    }
    stop_timing();
}

void C_Stat_L_w_common::f_game_event_left()
{
    if (m_map_name.empty())
        return;
    f_delete_and_move_last_playing_map_playing_time(true);
    stop_timing();
}

void C_Stat_L_w_common::stop_timing()
{
    m_map_name.clear();
    m_start_ms = 0;
    m_last_save_ms = 0;
}

void C_Stat_L_w_common::f_delete_and_move_last_playing_map_playing_time(bool current)
{
    uint64_t time = 0;
    std::string name;
    if (current) {
        const uint64_t now = static_cast<uint64_t>(vx::engine_ms());
        // The subtraction is unsigned, so without the test a clock behind the start would give a
        // huge time.
        time = now > m_start_ms ? now - m_start_ms : 0;
        name = m_map_name;
    } else {
        read_play_time_record(time, name);
    }
    const E_map_kind kind = gf_map_kind(name);
    // Leaving before the removal keeps "stat/tpc", so a later call with false can still book the
    // time recorded there.
    if (time >= k_unit_ms && kind == E_map_kind::server && !library_can_be_updated())
        return;
    // Removed before the booking, so the same record cannot be booked twice.
    vx::remove_file(g_s_WritablePath + k_play_time_file);
    if (time < k_unit_ms || kind == E_map_kind::none)
        return;
    const uint64_t units = time / k_unit_ms;
    if (kind == E_map_kind::own) {
        C_Stat_L_w& file = g__ALW_a[e_time];
        if (!file.m_bl_file_usable)
            return;
        file.m_data[name] = saturating_add(file.m_data[name], units);
        file.f_save();
    } else {
        count_on_server(name, E_Server_stat_type::e_play_time, static_cast<int64_t>(units));
    }
    // At most 2^64 / 10000 units, which fits a signed 64-bit number. 65000 ms on a server map adds
    // 6 to totals 5 and 9.
    const int64_t amount = static_cast<int64_t>(units);
    g__Stat_Total_w.f_add(totals_base(kind) + 1, amount);
    g__Stat_Total_w.f_add(C_Stat_Total_w::k_play_time_balance, amount);
    g__Stat_Total_w.f_load_save___my_stat(1);
}

void C_Stat_L_w_common::f_update_and_save_current_playing_map_playing_time()
{
    if (gf_map_kind(m_map_name) == E_map_kind::none)
        return;
    const uint64_t played = m_last_save_ms > m_start_ms ? m_last_save_ms - m_start_ms : 0;
    char number[24];
    std::snprintf(number, sizeof number, "%" PRIu64 " ", played);
    gf_stat_write_file(k_play_time_file, number + m_map_name);
}

void C_Stat_L_w_common::f_delete_file_and_clear_memory__ALL(int)
{
    for (C_Stat_L_w& counters : g__ALW_a)
        counters.f_delete_file_and_clear_memory();
}

void gf_tick_library_play_time_save(bool game_running)
{
    C_Stat_L_w_common& common = g__ALW_common;
    if (!game_running || common.m_start_ms == 0)
        return;
    const uint64_t now = static_cast<uint64_t>(vx::engine_ms());
    if (now <= common.m_last_save_ms + k_unit_ms)
        return;
    // Set before the call, which takes the time played as m_last_save_ms minus m_start_ms.
    common.m_last_save_ms = now;
    common.f_update_and_save_current_playing_map_playing_time();
}

// ---- C_Stat_Total_w ----

void C_Stat_Total_w::f_clear()
{
    for (int64_t& total : m_totals)
        total = 0;
}

void C_Stat_Total_w::f_add(int index, int64_t amount)
{
    int64_t& total = m_totals[index];
    // The builtin stores the wrapped sum and reports the overflow; the sign of the amount then
    // picks the limit.
    if (__builtin_add_overflow(total, amount, &total))
        total = amount > 0 ? INT64_MAX : INT64_MIN;
}

void C_Stat_Total_w::f_load_save___my_stat(int save)
{
    if (save != 0) {
        std::string bytes;
        bytes.reserve(k_totals_bytes + 8);
        // Lowest byte first by shifting, so the file layout does not depend on the device's byte
        // order.
        for (int64_t total : m_totals)
            for (int i = 0; i < 8; ++i)
                bytes.push_back(static_cast<char>((static_cast<uint64_t>(total) >> (8 * i)) & 0xFF));
        const uint64_t crc = lzo_crc32(0, reinterpret_cast<const unsigned char*>(bytes.data()), k_totals_bytes);
        for (int i = 0; i < 8; ++i)
            bytes.push_back(static_cast<char>((crc >> (8 * i)) & 0xFF));
        gf_stat_write_file(k_totals_file, bytes);
        return;
    }
    // Cleared first, so each early return below leaves zeros and not the earlier totals.
    f_clear();
    const std::string bytes = gf_stat_read_file(k_totals_file);
    if (bytes.size() != k_totals_bytes + 8)
        return;
    uint64_t words[k_count + 1] = {};
    // One word more than the totals: the last is the checksum, and nothing is taken over until it
    // matches.
    for (std::size_t n = 0; n <= k_count; ++n)
        for (std::size_t i = 0; i < 8; ++i)
            words[n] |= uint64_t(static_cast<unsigned char>(bytes[n * 8 + i])) << (8 * i);
    if (words[k_count] != lzo_crc32(0, reinterpret_cast<const unsigned char*>(bytes.data()), k_totals_bytes))
        return;
    for (int n = 0; n < k_count; ++n)
        m_totals[n] = static_cast<int64_t>(words[n]);
}
