// Counters, votes and ratings of library maps on the server.
#include "library/map_votes.h"

#include "common/app_switches.h"
#include "library/get_settings_from_server.h"
#include "library/library_tick.h"
#include "library/stat_instances.h"
#include "library/stat_s_w.h"
#include "online/nmpe2.h"
#include "platform/engine/clock.h"

#include <algorithm>

#include <limits>

namespace {

// These limits are the largest values of the packed fields, 11 bits for keep and ban and 10 for
// hide. One more increment would carry into the neighbouring field.
constexpr uint64_t k_keep_full = 2047;
constexpr uint64_t k_ban_full = 2047;
constexpr uint64_t k_hide_full = 1023;
// At 30 bits the sum still fits below the sign bit after it is shifted up by 32.
constexpr int64_t k_sum_limit = 1073741823;
// The order follows the numeric values 1 to 5 of E_Server_stat_type, which index this table as n -
// 1.
constexpr const char* k_counter_names[5] = {"01_sstq", "02_ssft", "03_s_wq", "04_s_lq", "05_s_tp"};

void run_transaction(const std::string& path, vx::db::TransactionHandler handler)
{
    g_p_nmpe_2->m_database->get_reference(path).run_transaction(std::move(handler)).release();
}

} // namespace

// Keep sits in bits 0 to 10, ban in 11 to 21, hide in 22 to 31 and the sum above them. The sign
// belongs to the whole word, so it is removed before the fields are cut out: -2048 gives ban 1,
// sum 0 and negative true.
C_rating_word C_rating_word::f_from(int64_t word)
{
    C_rating_word out;
    // Unsigned magnitude: INT64_MIN is never negated as a signed number.
    const uint64_t magnitude = word < 0 ? uint64_t(0) - static_cast<uint64_t>(word) : static_cast<uint64_t>(word);
    out.keep = magnitude & 0x7FF;
    out.ban = (magnitude >> 11) & 0x7FF;
    out.hide = (magnitude >> 22) & 0x3FF;
    out.sum_magnitude = magnitude >> 32;
    out.negative = word < 0;
    return out;
}

int64_t C_rating_word::f_word() const
{
    const uint64_t magnitude = (sum_magnitude << 32) | (hide << 22) | (ban << 11) | keep;
    if (!negative)
        return static_cast<int64_t>(magnitude & uint64_t(INT64_MAX));
    // A magnitude above INT64_MAX cannot be negated as a signed number, so it becomes INT64_MIN
    // directly.
    return magnitude > uint64_t(INT64_MAX) ? INT64_MIN : -static_cast<int64_t>(magnitude);
}

bool C_rating_word::f_has_full_counter() const
{
    return keep >= k_keep_full || ban >= k_ban_full || hide >= k_hide_full;
}

vx::db::TransactionResult gf_counter_handler(vx::db::Value& value, int64_t delta)
{
    if (value.is_null()) {
        value = vx::db::Value(static_cast<long long>(delta));
        return vx::db::TransactionResult::success;
    }
    if (!value.is_int64())
        return vx::db::TransactionResult::abort;
    int64_t sum = 0;
    // Overflow can only happen in the direction of delta, so its sign picks the end at which the
    // counter stops.
    if (__builtin_add_overflow(value.as_int64(), delta, &sum))
        sum = delta > 0 ? INT64_MAX : INT64_MIN;
    value = vx::db::Value(static_cast<long long>(sum));
    return vx::db::TransactionResult::success;
}

vx::db::TransactionResult gf_rating_handler(vx::db::Value& value, int64_t v)
{
    // A sent vote is twice its weight plus one, with a sign. Division towards zero recovers the
    // weight: 7 gives 3, -7 gives -3, and 1 or -1 gives 0, leaving only the direction.
    const int64_t half = v / 2;
    C_rating_word word;
    if (value.is_null()) {
        word.sum_magnitude = static_cast<uint64_t>(half < 0 ? -half : half);
        word.negative = v < 0;
    } else if (value.is_int64()) {
        word = C_rating_word::f_from(value.as_int64());
        // A word with any full counter is frozen: the transaction succeeds and the value stays as
        // it was.
        if (word.f_has_full_counter())
            return vx::db::TransactionResult::success;
        // A sum that has reached the limit in either direction no longer moves, but the vote is
        // still counted below.
        if (word.sum_magnitude < uint64_t(k_sum_limit)) {
            int64_t sum = (word.negative ? -1 : 1) * static_cast<int64_t>(word.sum_magnitude) + half;
            sum = std::max(-k_sum_limit, std::min(k_sum_limit, sum));
            word.sum_magnitude = static_cast<uint64_t>(sum < 0 ? -sum : sum);
            word.negative = sum < 0;
        }
    } else {
        return vx::db::TransactionResult::abort;
    }
    uint64_t& counter = v > 0 ? word.keep : v < 0 ? word.ban : word.hide;
    if (value.is_null())
        counter = 1;
    else
        ++counter;
    value = vx::db::Value(static_cast<long long>(word.f_word()));
    return vx::db::TransactionResult::success;
}

void C_Stat_S_w::f_inc_on_Server_value_by(const std::string& key, E_Server_stat_type type, int64_t delta)
{
    const int n = static_cast<int>(type);
    // Maps listed in my sent maps are not counted. The range check on n also protects the index
    // into the name table.
    if (delta == 0 || !gf_library_database_usable() || key.empty() || n < 1 || n > 5 ||
        g__Server_my_sent_maps__Server_name.m_data.count(key) != 0)
        return;
    // The server counter is sent before the local lookup, so a map without a local entry still
    // counts there.
    run_transaction("maps1/data/" + key + "/" + k_counter_names[n - 1],
                    [delta](vx::db::Value& value) { return gf_counter_handler(value, delta); });
    const auto found = f_table_in_use().find(key);
    if (found == f_table_in_use().end())
        return;
    C_Stat_S_e& entry = found->second;
    // The local counters are 32-bit and stop at their maximum; a negative amount adds nothing.
    const auto add = [](uint32_t& mine, int64_t amount) {
        const uint64_t sum = uint64_t(mine) + static_cast<uint64_t>(std::max<int64_t>(amount, 0));
        mine = sum > std::numeric_limits<uint32_t>::max() ? std::numeric_limits<uint32_t>::max() : static_cast<uint32_t>(sum);
    };
    if (type == E_Server_stat_type::e_started) {
        add(entry.m_my_starts, 1);
        entry.m_my_last_start = static_cast<uint32_t>(vx::epoch_ms() / 1000);
    } else if (type == E_Server_stat_type::e_won) {
        add(entry.m_my_wins, 1);
    } else if (type == E_Server_stat_type::e_play_time) {
        add(entry.m_my_play_time, delta);
    }
    entry.f_recompute_ratios();
    f_save_Local__stat();
}

void C_Stat_S_w::f_inc_on_Server_rating_by(const std::string& key, int64_t value)
{
    if (!gf_library_database_usable() || key.empty())
        return;
    run_transaction("maps1/data/" + key + "/06_rate", [value](vx::db::Value& word) { return gf_rating_handler(word, value); });
}

// The sign of vote chooses keep or ban, and 0 hides the map. Only an entry in vote state 1 is
// accepted, and the state set here is 3, 2 or 0, so a second call for the same map stops at that
// check.
void C_Stat_S_w::f_my_rating__change_on_Server_value_by(int vote)
{
    if (g_p_nmpe_2 == nullptr || !g_p_nmpe_2->m_bl_initialised || !g_p_nmpe_2->m_bl_connected ||
        g_p_nmpe_2->m_database == nullptr || m_state != 0 || m_selected_key.empty())
        return;
    const auto found = f_table_in_use().find(m_selected_key);
    if (found == f_table_in_use().end() || found->second.m_my_vote_state != 1)
        return;
    C_Stat_S_e& entry = found->second;
    C_Stat__str_set* set = &g__valued_maps_set__hided___;
    int new_state = 0;
    uint64_t right = 0;
    uint64_t pending = 0;
    uint64_t ratio = 1;
    int64_t min_ratio = 0;
    if (vote != 0) {
        const bool keep = vote > 0;
        const uint64_t wrong = m_vote_results[keep ? 3 : 2];
        right = m_vote_results[keep ? 1 : 0];
        set = keep ? &g__valued_maps_set__unbanned : &g__valued_maps_set__banned__;
        new_state = keep ? 3 : 2;
        min_ratio = keep ? g__gsfs.min_player_votes_ratio_same_to_diff___to_unban
                         : g__gsfs.min_player_votes_ratio_same_to_diff___to___ban;
        // This leaves before the set, its file or the entry has been changed.
        if (wrong == std::numeric_limits<uint32_t>::max())
            return;
        // Adding one to both sides avoids division by zero: 9 right and 4 wrong give 10 / 5 = 2.
        ratio = (right + 1) / (wrong + 1);
        const uint64_t decided = right + wrong;
        // Votes in the set without a result yet are pending. The size is taken before the current
        // key is inserted, and the comparison keeps the unsigned subtraction from wrapping.
        pending = set->m_data.size() > decided ? set->m_data.size() - decided : 0;
    }
    set->m_data.insert(m_selected_key);
    set->f_save();
    entry.m_my_vote_state = new_state;
    // My own vote is already stored at this point; a full counter only stops the sending.
    if (C_rating_word::f_from(entry.m_rate).f_has_full_counter())
        return;
    // The weight grows with the square of right votes and shrinks with the square of pending ones:
    // 9 right and 1 pending give 100 / 4 = 25, sent as 51 or -51.
    uint64_t weight = ((right + 1) * (right + 1)) / ((pending + 1) * (pending + 1));
    // With weight 0 the value sent is 1 or -1, so the vote is counted without moving the rating
    // sum.
    if (vote != 0 && static_cast<int64_t>(ratio) < min_ratio)
        weight = 0;
    weight = std::min<uint64_t>(weight, uint64_t(k_sum_limit));
    const int64_t sent = vote == 0 ? 0 : (vote > 0 ? 1 : -1) * static_cast<int64_t>(2 * weight + 1);
    f_inc_on_Server_rating_by(m_selected_key, sent);
}

// Passing end() as the position asks for a lookup by key; any other position is used directly and
// the key is ignored.
bool C_Stat_S_w::f_my_rating__allow_me_to_change_map_rating(const std::string& key, Position position)
{
    if (g_p_nmpe_2 == nullptr || !g_p_nmpe_2->m_bl_connected || !gf_library_database_usable())
        return false;
    Table& table = f_table_in_use();
    if (position == table.end()) {
        if (key.empty())
            return false;
        position = table.find(key);
        if (position == table.end())
            return false;
    }
    const C_Stat_S_e& entry = position->second;
    return (entry.m_my_vote_state == 0 || entry.m_my_vote_state == 1) && entry.m_file_state == 1 && entry.m_rate > k_banned_mark;
}

bool gf_map_shown_by_votes(const C_Stat_S_e& entry)
{
    // States 0 and 2 are the ones a hide vote and a ban vote leave behind.
    if (entry.m_my_vote_state == 0 || entry.m_my_vote_state == 2 || entry.m_rate <= C_Stat_S_w::k_banned_mark)
        return false;
    if (entry.m_rate >= C_Stat_S_w::k_kept_mark || g_app_sets_bl_Show_inappropriate_maps)
        return true;
    const C_rating_word word = C_rating_word::f_from(entry.m_rate);
    const int64_t sum = word.negative ? -int64_t(word.sum_magnitude) : int64_t(word.sum_magnitude);
    // A negative setting is raised to 0 first, since the unsigned cast would turn it into a huge
    // requirement.
    return sum >= g__gsfs.maps___min_map_rating_to_show_it_to_anyone &&
           word.keep >= uint64_t(std::max(0, g__gsfs.maps___min_people_Q_voted_to_show_the_map_to_anyone));
}
