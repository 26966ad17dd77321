// The waiting list: announcing myself, reading who else waits, choosing and agreeing a group.
#include "online/nmpe2.h"

namespace {

// Callers pass ids with a space on both sides, so " ab " is not found inside " xabc ". An empty
// part counts as contained.
bool contains(const std::string& text, const std::string& part)
{
    return part.empty() || text.find(part) != std::string::npos;
}

} // namespace

void NMPE2::f_waiting_work(int64_t now, int64_t heartbeat_interval, int64_t read_interval, bool beat_only_without_read)
{
    // A caller that sets beat_only_without_read holds the heartbeat back until the outstanding
    // list read is released.
    const bool read_outstanding = m_list_read.has_value();
    if (m_ms_last_heartbeat + heartbeat_interval < now && !m_path_my_heartbeat.empty() &&
        !(beat_only_without_read && read_outstanding)) {
        m_ms_last_heartbeat = now;
        f_write_heartbeat(m_path_my_heartbeat, m_mask_all_seats);
    }
    if (m_ms_last_list_request + read_interval < now && !m_path_waiting_list.empty() && m_bl_list_read_allowed) {
        // Only one read runs at a time: the flag stays down until f_read_waiting_list_result has
        // finished with this one.
        m_bl_list_read_allowed = 0;
        m_ms_last_list_request = now;
        f_release_list_read();
        m_list_read = m_database->get_reference(m_path_waiting_list).get_value();
    }
}

void NMPE2::f_read_waiting_list_result(int64_t now)
{
    if (m_list_read) {
        // A pending read is kept for a later call. A failed one is released without touching
        // m_ms_last_list_result, and a new read is allowed again.
        if (m_list_read->status() == vx::db::FutureStatus::pending)
            return;
        if (m_list_read->status() == vx::db::FutureStatus::complete && m_list_read->error() == vx::db::Error::none) {
            m_ms_last_list_result = now;
            f_take_waiting_list(m_list_read->result().value(), now);
        }
    }
    f_release_list_read();
    m_bl_list_read_allowed = 1;
}

namespace {

// Life is judged by a word that changes, not by its presence, since an entry may have been left
// behind by a device that is gone. A word first seen at 1000 and unchanged at 2000 sets no time; a
// different word at 3000 sets m_ms_last_change to 3000.
void take_heartbeat(std::map<std::string, NMPE2::C_WG_P_info>& players, const std::string& id, int64_t word, int64_t now)
{
    auto found = players.find(id);
    if (found == players.end()) {
        NMPE2::C_WG_P_info& entry = players[id];
        entry.m_heartbeat = word;
        return;
    }
    NMPE2::C_WG_P_info& entry = found->second;
    if (entry.m_heartbeat == word)
        return;
    // A stored zero is no earlier heartbeat to compare with, so the first real word after it is
    // only recorded.
    if (entry.m_heartbeat != 0)
        entry.m_ms_last_change = now;
    entry.m_heartbeat = word;
}

// Only the heartbeat "n" and the group text "f" are read. A malformed heartbeat is ignored and
// leaves the stored word as it was.
void take_entry(std::map<std::string, NMPE2::C_WG_P_info>& players, const std::string& id, const vx::db::Value& entry,
                int64_t now)
{
    for (const auto& [key, value] : entry.as_map()) {
        if (key == "n") {
            if (value.is_int64() && gf_heartbeat_word_well_formed(value.as_int64()))
                take_heartbeat(players, id, value.as_int64(), now);
        } else if (key == "f") {
            players[id].m_group_text = gf_checked_group_text(value);
        }
    }
}

} // namespace

// Known entries are always refreshed; at most k_waiting_entries_per_read new ones join per read,
// so a flooded list costs a bounded amount each read and real partners still join over reads.
void NMPE2::f_take_waiting_list(const vx::db::Value& list, int64_t now)
{
    if (!list.is_map())
        return;
    std::size_t new_entries = 0;
    for (const auto& [id, entry] : list.as_map()) {
        if (!entry.is_map() || !gf_valid_online_user_id(id))
            continue;
        // My own entry counts as known even before it is stored, so the limit on new entries
        // cannot keep it out. Without it f_group_agreed could never succeed.
        const bool known = id == m_my_user_id || m_waiting_players.count(id) != 0;
        if (!known && new_entries >= k_waiting_entries_per_read)
            continue;
        new_entries += known ? 0 : 1;
        take_entry(m_waiting_players, id, entry, now);
    }
}

// True when the group is agreed (the state became 4).
bool NMPE2::f_choose_group(int64_t now)
{
    for (auto& [id, entry] : m_waiting_players) {
        // A partner whose word has not yet been seen to change has time 0 and is not alive. With a
        // last change at 3000 and a limit of 5000 it is alive up to and including 8000.
        entry.m_bl_alive = id == m_my_user_id ||
                           (entry.m_ms_last_change != 0 && entry.m_ms_last_change + m_ms_silence_limit >= now);
        if (entry.m_bl_alive)
            entry.m_group_words_Q = gf_group_words(entry.m_group_text);
    }
    // Keep a partner while it is alive and its group is still open or names me.
    for (auto it = m_group.begin(); it != m_group.end();) {
        auto found = m_waiting_players.find(*it);
        const bool gone = found == m_waiting_players.end() || !found->second.m_bl_alive;
        // With two players requested, a partner whose text holds two words without my id is
        // dropped, while one with a single word still has room and is kept.
        const bool taken_elsewhere = !gone && !contains(found->second.m_group_text, m_my_user_id_spaced) &&
                                     !found->second.m_group_text.empty() && m_players_requested != 0 &&
                                     found->second.m_group_words_Q >= m_players_requested;
        it = gone || taken_elsewhere ? m_group.erase(it) : std::next(it);
    }
    // The loop above also drops my own id while the list holds no entry for me, so it is put back
    // before the free places are counted.
    m_group.insert(m_my_user_id);
    // The first pass takes partners that already name me, the second those whose group still has
    // room. Joining the ones that chose me first lets both sides settle on the same group sooner.
    for (int list = 0; list < 2 && int(m_group.size()) < m_players_requested; ++list)
        for (const auto& [id, entry] : m_waiting_players) {
            if (int(m_group.size()) >= m_players_requested)
                break;
            if (id == m_my_user_id || !entry.m_bl_alive)
                continue;
            const bool names_me = contains(entry.m_group_text, m_my_user_id_spaced);
            if (list == 0 ? names_me : !names_me && entry.m_group_words_Q < m_players_requested)
                m_group.insert(id);
        }
    const std::string text = gf_group_text(m_group);
    // Written only when the text differs from the last one written, so an unchanged group costs no
    // write on each pass.
    if (text != m_my_group_written) {
        f_write(m_path_my_group, vx::db::Value(text));
        m_my_group_written = text;
    }
    if (!f_group_agreed())
        return false;
    m_state = e_forming;
    return true;
}

bool NMPE2::f_group_agreed() const
{
    if (m_players_requested == 0 || int(m_group.size()) != m_players_requested)
        return false;
    auto mine = m_waiting_players.find(m_my_user_id);
    if (mine == m_waiting_players.end())
        return false;
    for (const std::string& id : m_group) {
        if (id == m_my_user_id)
            continue;
        auto found = m_waiting_players.find(id);
        if (found == m_waiting_players.end() || !found->second.m_bl_alive)
            return false;
        const std::string& text = found->second.m_group_text;
        // Every partner's text must equal mine and name both of us. f_form_room numbers the seats
        // from each device's own group, so devices with different groups would disagree about who
        // sits where.
        if (text != mine->second.m_group_text || !contains(text, m_my_user_id_spaced) || !contains(text, " " + id + " "))
            return false;
    }
    return true;
}
