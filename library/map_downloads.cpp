// The download pump of library map files: presence checks, the plan of the visible page, the
// download-all walk, and the one read at a time whose verified file is written into
// "maps_serv/".
#include "library/map_downloads.h"

#include "common/app_globals.h"
#include "common/base64.h"
#include "core/game_file.h"
#include "library/library_tick.h"
#include "library/map_info.h"
#include "library/stat_s_w.h"
#include "online/nmpe2.h"
#include "platform/engine/clock.h"
#include "platform/engine/file_utils.h"

#include <lzo/lzoconf.h>

#include <cstdio>

namespace {

constexpr size_t k_min_file_bytes = 11;
// The base64 of the largest game file the format can describe.
constexpr size_t k_max_text = (game_file::k_max_file + 2) / 3 * 4;

// Without a content key an entry can be neither looked for on disk nor verified, since the key
// gives both the file name and the checksum. Only emptiness is tested here; the shape is checked
// where a path is built or a file is verified.
bool has_key(const C_Stat_S_e& e)
{
    return !e.m_content_key.empty();
}

} // namespace

bool gf_verified_map_file(std::string_view text, std::string_view content_key, std::vector<unsigned char>& file)
{
    file.clear();
    // The length limit comes before the decoding, so an oversized text is refused without being
    // decoded.
    if (text.empty() || text.size() > k_max_text || !gf_is_map_content_key(content_key))
        return false;
    std::vector<unsigned char> decoded = base64_decode(text.data(), int(text.size()));
    if (decoded.size() < k_min_file_bytes)
        return false;
    char crc[9];
    std::snprintf(crc, sizeof crc, "%08x", unsigned(lzo_crc32(0, decoded.data(), decoded.size())));
    // In a valid key the first 'u' stands at index 11, so for "q2 w20 h15 u0123abcd" the text
    // compared is "0123abcd". Both sides use lower-case hex, so a plain comparison is enough.
    const size_t u = content_key.find('u');
    if (u == std::string_view::npos || content_key.substr(u + 1, 8) != crc)
        return false;
    file.swap(decoded);
    return true;
}

std::string gf_library_map_file_path(const std::string& key)
{
    return (gf_is_campaign_key(key) ? "maps0/serv_stor/" : "maps1/serv_stor/") + key;
}

std::string gf_downloaded_map_path(std::string_view content_key)
{
    if (!gf_is_map_content_key(content_key))
        return {};
    return g_s_WritablePath + g_downloaded_maps_folder + std::string(content_key);
}

// Remakes the two work lists when the selected row, the page or the page size differs from the
// last plan. True means they were remade, even if they came out empty; f_check_files_present and
// f_start_next_download consume them from the front.
bool C_Stat_S_w::f_replan_downloads(const C_map_list_rows& rows)
{
    if (!rows.m_bl_current_server_list)
        return false;
    if (rows.m_row_selected == m_planned_row && rows.m_page == m_planned_page && rows.m_rows_per_page == m_planned_rows_per_page)
        return false;
    m_planned_row = rows.m_row_selected;
    m_planned_page = rows.m_page;
    m_planned_rows_per_page = rows.m_rows_per_page;
    m_to_check.clear();
    m_to_download.clear();
    if (m_bl_rebuilding)
        return true;
    // While this count is above zero, f_sort_filter_changed and f_fill_iterators_vector return at
    // once, so m_shown keeps its entries during the walk. Any return added below must restore the
    // count first.
    ++m_readers_q;
    const auto plan = [this](Position at, bool in_front) {
        const C_Stat_S_e& e = at->second;
        if (!has_key(e))
            return;
        // State 2 means that presence is not known yet. Such an entry goes into both lists, and
        // the check then settles it as 1 (on disk) or 0 (to be downloaded).
        if (e.m_file_state == 2)
            m_to_check.insert(in_front ? m_to_check.begin() : m_to_check.end(), at);
        if (e.m_file_state != 1)
            m_to_download.insert(in_front ? m_to_download.begin() : m_to_download.end(), at);
    };
    // Rows per page plus one, no more than the row widgets; every index checked against the list.
    const long long rows_q = std::min(rows.m_rows_per_page + 1LL, (long long)std::min(rows.m_row_widgets, 50));
    const long long first = (rows.m_page - 1LL) * rows.m_rows_per_page;
    const long long shown = (long long)m_shown.size();
    // Page 3 with 10 rows per page gives first = 20 and, with enough widgets, the indices 20 to
    // 30. The selected row is left out here because it is planned separately below.
    for (long long i = std::max(first, 0LL); i < first + rows_q && i < shown; ++i)
        if (i != rows.m_row_selected - 1LL)
            plan(m_shown[size_t(i)], false);
    // Row numbers start at 1. The selected map goes to the front of both lists, so it is checked
    // and downloaded before the rest, even when it lies on another page.
    if (rows.m_row_selected >= 1 && rows.m_row_selected - 1LL < shown)
        plan(m_shown[size_t(rows.m_row_selected - 1)], true);
    --m_readers_q;
    return true;
}

bool C_Stat_S_w::f_check_files_present(int64_t deadline_ms)
{
    Table& table = f_table_in_use();
    bool changed = false;
    const auto check = [&changed](C_Stat_S_e& e) {
        if (!has_key(e)) {
            changed |= e.m_file_state != 0;
            e.m_file_state = 0;
        } else if (e.m_file_state == 2) {
            e.m_file_state = vx::file_exists(gf_downloaded_map_path(e.m_content_key)) ? 1 : 0;
            changed = true;
        }
    };
    if (m_check_pos == table.end())
        return false;
    // The planned entries are checked before the walk through the whole table, and both share one
    // deadline. The clock is read before each entry, so a call overruns by at most one file check.
    while (!m_to_check.empty() && vx::engine_ms() < deadline_ms) {
        check(m_to_check.front()->second);
        m_to_check.erase(m_to_check.begin());
    }
    // The position is kept between calls, so the walk resumes where time ran out. Entries settled
    // by the plan no longer have state 2 and cost no second disk access.
    while (m_check_pos != table.end() && vx::engine_ms() < deadline_ms) {
        check(m_check_pos->second);
        ++m_check_pos;
    }
    return changed;
}

bool C_Stat_S_w::f_start_next_download()
{
    // A read that arrived is finished first: replacing it would drop a downloaded file.
    const bool arrived = m_read_one_map.status() == vx::db::FutureStatus::complete && m_read_one_map.error() == vx::db::Error::none;
    if (m_read_one_map.status() == vx::db::FutureStatus::pending || arrived || g_p_nmpe_2 == nullptr || g_p_nmpe_2->m_database == nullptr)
        return false;
    // Nothing is read from the server before its settings came or while the player refuses
    // data exchange; the cached list stays browsable.
    if (!gf_library_exchange_ready())
        return false;
    Table& table = f_table_in_use();
    Position taken = table.end();
    // An entry leaves the plan as soon as it is looked at, whether or not it is taken.
    while (!m_to_download.empty() && taken == table.end()) {
        const Position at = m_to_download.front();
        m_to_download.erase(m_to_download.begin());
        if (at->second.m_file_state == 0 && has_key(at->second))
            taken = at;
    }
    // The download-all walk advances only when the page plan yielded nothing. At an entry of
    // unknown presence it stops without moving on, and a later call resumes there.
    while (taken == table.end() && m_bl_download_all && m_download_all_pos != table.end()) {
        C_Stat_S_e& e = m_download_all_pos->second;
        if (e.m_file_state == 2 && has_key(e))
            break; // its presence is not known yet
        if (e.m_file_state == 0 && has_key(e))
            taken = m_download_all_pos;
        ++m_download_all_pos;
        // Counts entries walked past, so files already present and entries without a key raise it
        // too.
        ++m_downloaded_q;
    }
    if (taken == table.end())
        return false;
    m_read_one_map.release();
    m_read_one_map = g_p_nmpe_2->m_database->get_reference(gf_library_map_file_path(taken->first)).get_value();
    return true;
}

bool C_Stat_S_w::f_read_recieved__download_and_save_one_asked_Server_map()
{
    if (m_read_one_map.status() != vx::db::FutureStatus::complete || m_read_one_map.error() != vx::db::Error::none)
        return false;
    const vx::db::DataSnapshot snapshot = m_read_one_map.result();
    // The result is taken first, then the slot is released before any check, so a rejected answer
    // does not block the next read.
    m_read_one_map.release();
    if (!snapshot.is_valid() || !snapshot.value().is_string() || snapshot.key().empty())
        return false;
    const std::string& text = snapshot.value().as_string();
    Table& table = f_table_in_use();
    // The entry is found again by the snapshot's key, because starting the read stored no link to
    // it. If the table in use no longer has that key, the text is dropped.
    const auto entry = table.find(snapshot.key());
    if (text.empty() || entry == table.end() || !has_key(entry->second))
        return false;
    std::vector<unsigned char> file;
    if (!gf_verified_map_file(text, entry->second.m_content_key, file))
        return false;
    if (!vx::create_folder(g_s_WritablePath + g_downloaded_maps_folder) ||
        !vx::write_file(gf_downloaded_map_path(entry->second.m_content_key), file))
        return false;
    // Set only after the file was verified and written; on any earlier return the state stays as
    // it was.
    entry->second.m_file_state = 1;
    gf_library_log_event("map_downloaded_1_ok");
    return true;
}
