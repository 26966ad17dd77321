#include "library/map_upload.h"

#include "common/app_globals.h"
#include "common/base64.h"
#include "common/text_functions.h"
#include "library/get_settings_from_server.h"
#include "library/library_tick.h"
#include "library/map_upload_write.h"
#include "library/stat_instances.h"
#include "library/stat_l_w_common.h"
#include "library/stat_s_w.h"
#include "online/nmpe2.h"
#include "platform/engine/clock.h"
#include "platform/engine/file_utils.h"

#include <lzo/lzoconf.h>

C_map_to_Server_upload g__msu;

namespace {

constexpr int64_t k_step_budget_ms = 50;
constexpr int64_t k_min_file_bytes = 31;

int digits_at(const std::string& text, std::size_t at, std::size_t count)
{
    if (text.size() < at + count)
        return 0;
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return 0;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

bool played_enough(const std::string& name)
{
    const uint64_t wins = gf_local_map_counter(e_local_wins, name);
    const uint64_t losses = gf_local_map_counter(e_local_losses, name);
    const float ratio = wins == 0 || losses == 0 ? 0.0f : float(wins) / float(losses);
    return gf_local_map_counter(e_local_starts, name) >= uint64_t(g__gsfs.L_map_played___times_started__from) &&
           gf_local_map_counter(e_local_time, name) >= uint64_t(g__gsfs.L_map_played___time___________from) &&
           wins >= uint64_t(g__gsfs.L_map_played___wins_q_________from) &&
           losses >= uint64_t(g__gsfs.L_map_played___lost_q_________from) &&
           ratio >= g__gsfs.L_map_played___wins_to_lost_ratio__from && ratio <= g__gsfs.L_map_played___wins_to_lost_ratio__to__;
}

std::string local_map_path(const std::string& name)
{
    return g_s_WritablePath + "games/local/vlx_files/" + name + ".vlx";
}

} // namespace

std::string gf_upload_info_string(const std::string& name, uint32_t crc)
{
    return __printf("q%01d w%02d h%02d u%08x f%03d%s", digits_at(name, 0, 1), digits_at(name, 2, 2), digits_at(name, 5, 2), crc,
                    static_cast<int>(name.size()), name.c_str());
}

bool C_map_to_Server_upload::f_qualifies(const std::string& name, std::string& content_key, std::string& file) const
{
    // The name becomes a path: one that leaves the map folder is no map of mine.
    if (g__Server_my_sent_maps__Home___name.m_data.count(name) != 0 || name.size() <= 8 ||
        name.find('/') != std::string::npos || !played_enough(name))
        return false;
    const std::string path = local_map_path(name);
    if (vx::file_size(path) < k_min_file_bytes || !vx::read_file(path, file))
        return false;
    if (digits_at(name, 0, 1) < 1 || digits_at(name, 2, 2) < 1 || digits_at(name, 5, 2) < 1)
        return false;
    const uint32_t crc = lzo_crc32(0, reinterpret_cast<const unsigned char*>(file.data()), file.size());
    content_key = gf_upload_info_string(name, crc).substr(0, 20);
    return g__ASW.m_content_keys[g__ASW.m_table_in_use].count(content_key) == 0;
}

void C_map_to_Server_upload::f_upload(const std::string& name, const std::string& content_key, const std::string& file)
{
    ++m_uploads_this_run;
    m_bl_ready_for_next = 0;
    vx::db::Database& database = *g_p_nmpe_2->m_database;
    const std::string key = database.get_reference("maps1/data").push_child().key();
    g__Server_my_sent_maps__Home___name.m_data.insert(name);
    g__Server_my_sent_maps__Home___name.f_save();
    g__Server_my_sent_maps__Server_name.m_data.insert(key);
    g__Server_my_sent_maps__Server_name.f_save();
    g__ASW.m_content_keys[g__ASW.m_table_in_use].insert(content_key);
    const std::string encoded = base64_encode__starts_with_extra_space(reinterpret_cast<const unsigned char*>(file.data()),
                                                                        static_cast<unsigned>(file.size()))
                                    .substr(1);
    gf_library_log_event("map_upload_1_done");
    const uint32_t crc = lzo_crc32(0, reinterpret_cast<const unsigned char*>(file.data()), file.size());
    m_write.release();
    m_write = database.get_reference().update_children(gf_map_upload_write(key, gf_upload_info_string(name, crc), encoded));
    m_write.on_complete([this](const vx::db::Future<void>& done) { f_on_write_complete(done.error()); });
}

void C_map_to_Server_upload::f_on_write_complete(vx::db::Error error)
{
    if (error != vx::db::Error::none) {
        m_state = 2;
        gf_library_log_event("map_uploading_ERROR");
    } else {
        m_bl_ready_for_next = 1;
    }
}

void C_map_to_Server_upload::f_try_to_consider_first_map_as_next()
{
    const int64_t start = vx::engine_ms();
    while (true) {
        if (m_queue.empty() || m_uploads_this_run >= g__gsfs.maps_Q_allowed_to_upload_to_Server) {
            f_stop_to_upload_maps_to_Server();
            gf_library_log_event("map_uploading_END");
            return;
        }
        const std::string name = *m_queue.begin();
        m_queue.erase(m_queue.begin());
        std::string content_key;
        std::string file;
        if (f_qualifies(name, content_key, file)) {
            f_upload(name, content_key, file);
            return;
        }
        if (vx::engine_ms() - start > k_step_budget_ms)
            return;
    }
}

void C_map_to_Server_upload::f_stop_to_upload_maps_to_Server()
{
    m_state = 2;
}

void C_map_to_Server_upload::f_start_run()
{
    m_state = 1;
    g__ALW_common.f_delete_and_move_last_playing_map_playing_time(false);
    for (const auto& [name, starts] : g__ALW_a[0].m_data)
        m_queue.insert(name);
    if (!m_queue.empty())
        gf_library_log_event("map_uploading_BGN");
}

bool gf_upload_may_run()
{
    const C_get_settings_from_Server& settings = g__gsfs;
    return gf_library_controller_ready() && g_p_nmpe_2->m_bl_connected && gf_library_exchange_ready() &&
           settings.maps_Q_allowed_to_upload_to_Server >= 1 && g__ASW.m_state == 0 &&
           g__ASW.f_table_in_use().size() < std::size_t(settings.maps___allowed_to_upload_to_Server_if_uploaded_less_than) &&
           int64_t(g__ASW.m_vote_results[4]) < settings.maps___allowed_to_upload_to_Server_if_my_bad_maps_q_less_than &&
           (g__ASW.m_bl_maps_received || settings.maps___allowed_to_upload_to_Server_after_NO_stat_downloaded >= 1);
}

void gf_tick_library_upload()
{
    if (g__ALW_common.m_bl_start_up_loading || g__msu.m_state == 2 || !gf_upload_may_run())
        return;
    if (g__msu.m_state == 0)
        g__msu.f_start_run();
    else if (g__msu.m_bl_ready_for_next)
        g__msu.f_try_to_consider_first_map_as_next();
}
