/*
 * Fetches tunable limits from a database node into one global record, and can also write the
 * operator profile to that node. A table generated from VX_REMOTE_SETTINGS gives each key its
 * kind, default, range and target field, and both directions run through it.
 * gf_tick_remote_settings_start moves m_state from 0 (not started) through 1 (backend initialised)
 * to 2 (waiting for the node); the listener then ends at 5 (node applied) or, with the retries
 * used up, at 3. Values out of range or under unknown keys leave the current setting as it was.
 */
#include "library/get_settings_from_server.h"

#include "online/nmpe2.h"

#include <map>
#include <utility>
#include <vector>

C_get_settings_from_Server g__gsfs;

namespace {

// e_sec rows have no field in the record: their seconds go to the online controller as
// milliseconds. The other kinds name the type of the field they write.
enum class E_setting_kind { e_sec, e_i32, e_i64, e_f32 };

using C_gsfs = C_get_settings_from_Server;

// One key of the table: its kind, its default and accepted range, and the record's field.
struct C_setting_row
{
    const char* m_name;
    E_setting_kind m_kind;
    double m_default;
    double m_lowest;
    double m_highest;
    // At most one of these three pointers is set, the one matching m_kind; for e_sec all are null,
    // so check the kind before using one.
    int32_t C_gsfs::*m_i32;
    int64_t C_gsfs::*m_i64;
    float C_gsfs::*m_f32;
};

#define VX_GSFS_FIELD_sec(name) nullptr, nullptr, nullptr
#define VX_GSFS_FIELD_i32(name) &C_gsfs::name, nullptr, nullptr
#define VX_GSFS_FIELD_i64(name) nullptr, &C_gsfs::name, nullptr
#define VX_GSFS_FIELD_f32(name) nullptr, nullptr, &C_gsfs::name
// The kind is pasted into two names, so it selects the enum value and the field pointer together:
// (i32, x, 5, 0, 10) becomes {"x", e_i32, 5.0, 0.0, 10.0, &C_gsfs::x, nullptr, nullptr}.
#define VX_GSFS_ROW(kind, name, value, lowest, highest) \
    {#name, E_setting_kind::e_##kind, double(value), double(lowest), double(highest), VX_GSFS_FIELD_##kind(name)},
const C_setting_row g_setting_rows[] = {VX_REMOTE_SETTINGS(VX_GSFS_ROW)};
#undef VX_GSFS_ROW
#undef VX_GSFS_FIELD_sec
#undef VX_GSFS_FIELD_i32
#undef VX_GSFS_FIELD_i64
#undef VX_GSFS_FIELD_f32

const C_setting_row* find_row(const std::string& key)
{
    for (const auto& row : g_setting_rows)
        if (key == row.m_name)
            return &row;
    return nullptr;
}

bool in_range(const C_setting_row& row, double value)
{
    // Both ends are included, and a NaN fails both comparisons, so it is refused.
    return value >= row.m_lowest && value <= row.m_highest;
}

// The online controller's limit that a time-limit key sets.
int64_t* controller_limit(const std::string& key)
{
    if (g_p_nmpe_2 == nullptr)
        return nullptr;
    if (key == "t_time_limit_spying_for_partner")
        return &g_p_nmpe_2->m_ms_limit_state_2;
    if (key == "t_time_limit_looking_for_partner")
        return &g_p_nmpe_2->m_ms_limit_state_3;
    if (key == "t_noSuccess_timeout_creating_the_game")
        return &g_p_nmpe_2->m_ms_limit_state_4;
    // Any other e_sec key has no target, and f_apply_integer then drops its value.
    return nullptr;
}

// The operator profile: the built-in defaults except these values (time limits in seconds).
const std::map<std::string, double> g_profile_changes = {
    {"t_time_limit_looking_for_partner", 18000},
    {"t_time_limit_spying_for_partner", 9999},
    {"t_noSuccess_timeout_creating_the_game", 10},
    {"L_map_played___times_started__from", 0},
    {"L_map_played___time___________from", 0},
    {"L_map_played___wins_q_________from", 0},
    {"L_map_played___lost_q_________from", 0},
    {"L_map_played___wins_to_lost_ratio__from", -0.1},
    {"maps_Q_allowed_to_upload_to_Server", 20},
    {"maps___allowed_to_upload_to_Server_if_uploaded_less_than", 123456},
    {"maps_text_comment_min_for_new___10secs", 0},
    {"maps_text_name____min_for_new___10secs", 0},
    {"maps_text_comment_min_for_new___starts", 1},
    {"maps_text_name____min_for_new___starts", 1},
    {"maps_text_comment_min_for_ban___starts", 1},
    {"maps_text_name____min_for_ban___starts", 1},
    {"maps_text_comment_min_for_like__starts", 1},
    {"maps_text_name____min_for_like__starts", 1},
};

// Keys whose profile value reaches the node only; the record keeps its value until the node
// comes back.
bool profile_value_only_in_node(const std::string& key)
{
    return key == "maps_text_comment_min_for_new___10secs" || key == "maps_text_name____min_for_new___10secs";
}

} // namespace

void C_get_settings_from_Server::f_apply_integer(const std::string& key, int64_t value)
{
    const C_setting_row* row = find_row(key);
    if (row == nullptr)
        return;
    switch (row->m_kind) {
    case E_setting_kind::e_sec:
        // The range is in seconds and is checked before the conversion: 10 is tested as 10 and
        // stored as 10000.
        if (int64_t* limit = controller_limit(key); limit != nullptr && in_range(*row, double(value)))
            *limit = value * 1000;
        break;
    case E_setting_kind::e_i32: {
        // The test is made on the 32 bits that get stored: 4294967301 is tested, and kept, as 5.
        const auto low_bits = static_cast<int32_t>(value);
        if (in_range(*row, double(low_bits)))
            this->*row->m_i32 = low_bits;
        break;
    }
    case E_setting_kind::e_i64:
        if (in_range(*row, double(value)))
            this->*row->m_i64 = value;
        break;
    // An integer sent for a float key changes nothing; f_apply_float writes those fields.
    case E_setting_kind::e_f32:
        break;
    }
}

void C_get_settings_from_Server::f_apply_float(const std::string& key, double value)
{
    const C_setting_row* row = find_row(key);
    if (row != nullptr && row->m_kind == E_setting_kind::e_f32 && in_range(*row, value))
        this->*row->m_f32 = static_cast<float>(value);
}

void C_get_settings_from_Server::f_apply_settings_node(const vx::db::DataSnapshot& snapshot)
{
    // A missing node and one holding a plain value both count as no settings and use up a retry.
    if (!snapshot.has_children()) {
        f_set_recieved_no_settings_from_server();
        return;
    }
    for (const auto& [key, value] : snapshot.value().as_map()) {
        if (value.is_int64())
            f_apply_integer(key, value.as_int64());
        else if (value.is_double())
            f_apply_float(key, value.as_double());
    }
    // Reached even if no single value was accepted: 5 means the node was read, not that something
    // changed.
    m_state = 5;
}

void C_get_settings_from_Server::f_request_Server_settings(int)
{
    if (g_p_nmpe_2 == nullptr || g_p_nmpe_2->m_database == nullptr)
        return;
    m_query = g_p_nmpe_2->m_database->get_reference(m_path);
    // A retry replaces the earlier listener: each request is answered with the node's current
    // value on attach, and later changes reach the one listener left.
    if (m_listener)
        m_query.remove_value_listener(m_listener);
    m_listener = std::make_shared<ValueListener__gsfs>();
    m_query.add_value_listener(m_listener);
    // The result of this read is not used here; values arrive through the listener.
    m_query.get_value().release();
}

void C_get_settings_from_Server::f_set_recieved_no_settings_from_server()
{
    // With 2 retries left, the first two empty or cancelled answers each send a new request and
    // the third sets state 3.
    if (m_retries_left <= 0) {
        m_state = 3;
        return;
    }
    m_state = 2;
    f_request_Server_settings(0);
    --m_retries_left;
}

void C_get_settings_from_Server::f_send_settings_to_server()
{
    if (g_p_nmpe_2 == nullptr || g_p_nmpe_2->m_database == nullptr || !g_p_nmpe_2->m_bl_initialised)
        return;
    // Back to waiting: the listener sets 5 once the written node is reported to it.
    m_state = 2;
    std::vector<std::pair<std::string, vx::db::Value>> node;
    for (const auto& row : g_setting_rows) {
        const auto change = g_profile_changes.find(row.m_name);
        const double value = change != g_profile_changes.end() ? change->second : row.m_default;
        const std::string key = std::string(m_path) + "/" + row.m_name;
        if (row.m_kind == E_setting_kind::e_f32) {
            node.emplace_back(key, vx::db::Value(value));
            // Applied through the same range checks as received values, so a profile value outside
            // its row's range reaches the node but not the record.
            f_apply_float(row.m_name, value);
        } else {
            node.emplace_back(key, vx::db::Value(static_cast<int64_t>(value)));
            if (!profile_value_only_in_node(row.m_name))
                f_apply_integer(row.m_name, static_cast<int64_t>(value));
        }
    }
    vx::db::Database& database = *g_p_nmpe_2->m_database;
    // Removing the node first clears keys the table does not have, which an update alone would
    // leave. The update starts at the root because its keys are full paths.
    database.get_reference(m_path).remove_value().release();
    database.get_reference().update_children(node).release();
}

void C_get_settings_from_Server::f_reset()
{
    // Must come before the assignment, which drops the listener and query needed to detach.
    if (m_listener && m_query.is_valid())
        m_query.remove_value_listener(m_listener);
    *this = C_get_settings_from_Server();
}

void ValueListener__gsfs::OnValueChanged(const vx::db::DataSnapshot& snapshot)
{
    g__gsfs.f_apply_settings_node(snapshot);
}

void ValueListener__gsfs::OnCancelled(vx::db::Error)
{
    // A cancelled listener is handled like an empty node, retries included.
    g__gsfs.f_set_recieved_no_settings_from_server();
}

void gf_tick_remote_settings_start()
{
    C_get_settings_from_Server& s = g__gsfs;
    if (g_p_nmpe_2 == nullptr || !s.m_bl_step_gate)
        return;
    // Closed while a step runs, so a nested call returns at once instead of starting the same step
    // again.
    s.m_bl_step_gate = 0;
    NMPE2& controller = *g_p_nmpe_2;
    if (s.m_state == 0) {
        s.m_state = 1;
        if (!controller.m_bl_initialised)
            controller.f_backend_init();
        if (!controller.m_bl_initialised)
            s.m_state = 3;
    } else if (s.m_state == 1) {
        // Until sign-in is possible the state stays 1, and each later tick tests again.
        if (controller.m_auth != nullptr && controller.m_bl_initialised && controller.m_bl_connected) {
            controller.m_auth->sign_in_anonymously().release();
            // Set before the request, so an answer arriving during it is not overwritten with 2.
            s.m_state = 2;
            s.f_request_Server_settings(0);
        }
    }
    s.m_bl_step_gate = 1;
}
