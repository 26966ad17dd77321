/*
 * Writes library maps and values straight into the database tree and rebuilds the library's
 * globals between tests. Each write goes through wait_ok(), so it is finished, or the test has
 * failed, by the time the helper returns. User maps live under "maps1" and campaign maps under
 * "maps0", each split into a "data" entry and a "serv_stor" file with the same key.
 */
#include "support/library_seed.h"

#include "common/app_switches.h"
#include "library/library_tick.h"
#include "library/map_files_show_order.h"
#include "library/map_selection_list.h"
#include "library/map_texts.h"
#include "library/map_upload.h"
#include "library/map_upload_write.h"
#include "library/stat_instances.h"
#include "library/stat_l_w_common.h"
#include "library/stat_s_w.h"
#include "platform/backend/backend_modules.h"
#include "support/db_test_support.h"

#include <gtest/gtest.h>

#include <new>

namespace vxt {

namespace {

// The ASSERT macros return from this function only: the test is marked as failed, but the calling
// helper goes on.
void wait_ok(const vx::db::Future<void>& done)
{
    ASSERT_TRUE(wait_for(done));
    ASSERT_EQ(done.error(), vx::db::Error::none);
}

// A container's type and file name are its identity, so they are passed on to the new one while
// the rest starts afresh.
template <typename Container>
void renew(Container& container)
{
    container = Container(container.m_type, container.m_file_name);
}

} // namespace

vx::db::Client signed_in_user()
{
    vx::db::Client client = vx::backend_process()->new_client();
    wait_ok(client.auth->sign_in_anonymously());
    return client;
}

void seed_user_map(vx::db::Database& database, const std::string& key, const std::string& info, const std::string& file_base64)
{
    // Uses the library's own builder of the upload write, so seeded maps follow its layout.
    wait_ok(database.get_reference().update_children(gf_map_upload_write(key, info, file_base64)));
}

void seed_campaign_map(vx::db::Database& database, const std::string& key, const std::string& info,
                       const std::string& file_base64)
{
    // One update carries both paths: key "k1" writes "maps0/data/k1/00_info" and
    // "maps0/serv_stor/k1" together.
    wait_ok(database.get_reference().update_children(
        {{"maps0/data/" + key + "/00_info", vx::db::Value(info)}, {"maps0/serv_stor/" + key, vx::db::Value(file_base64)}}));
}

void seed_value(vx::db::Database& database, const std::string& key, const std::string& child, std::int64_t value)
{
    wait_ok(database.get_reference("maps1/data/" + key + "/" + child).set_value(vx::db::Value(static_cast<long long>(value))));
}

void remove_map(vx::db::Database& database, const std::string& key)
{
    wait_ok(database.get_reference("maps1/data/" + key).remove_value());
    wait_ok(database.get_reference("maps1/serv_stor/" + key).remove_value());
}

void reset_library_globals()
{
    // Ends the object and builds a new one in the same storage, so the global keeps its address.
    g__ASW.~C_Stat_S_w();
    new (&g__ASW) C_Stat_S_w(33);
    for (C_Stat_L_w& counters : g__ALW_a)
        renew(counters);
    g__24h_of_my_maps_a = C_Stat_my_maps_24h_chng_w();
    for (C_Stat__str_set* set : {&g__Server_my_sent_maps__Home___name, &g__Server_my_sent_maps__Server_name,
                                 &g__Server_maps_started, &g__valued_maps_set__banned__, &g__valued_maps_set__unbanned,
                                 &g__valued_maps_set__hided___, &g__texts_comments___seen_set[0],
                                 &g__texts_comments___seen_set[1]})
        renew(*set);
    g__ALW_common = C_Stat_L_w_common();
    g__Stat_Total_w = C_Stat_Total_w();
    // The write is released before the assignment replaces the object holding it; the two reads
    // below likewise go before their owner is destroyed.
    g__msu.m_write.release();
    g__msu = C_map_to_Server_upload();
    g__ATW.m_read[0].release();
    g__ATW.m_read[1].release();
    g__ATW.~C_Stat_T_w();
    new (&g__ATW) C_Stat_T_w();
    g__LW = C_load_delete_map_selection_list_data_wrapper();
    g__LOW = g__LOW__default;
    g_map_list_rows = C_map_list_rows();
    g_app_sets_bl_Show_inappropriate_maps = 0;
}

} // namespace vxt
