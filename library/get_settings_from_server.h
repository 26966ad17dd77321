#pragma once
// The remote settings: thresholds, limits and rates read once per run from "settings/01" of the
// realtime database. Until the node arrives every value keeps its built-in default. Values
// come from outside, so a value of the wrong type or outside its accepted range is ignored and
// the previous value stays. Delivery is on the main thread, so no lock guards the record.
#include "platform/backend/db_client.h"

#include <cfloat>
#include <cstdint>
#include <memory>
#include <string>

// Every key: kind (i32, i64, f32, or sec for the online time limits, kept by the online
// controller in milliseconds), name, built-in default, smallest and largest accepted value.
#define VX_REMOTE_SETTINGS(X)                                                                    \
    X(sec, t_time_limit_spying_for_partner, 120, 1, 86400)                                       \
    X(sec, t_time_limit_looking_for_partner, 60, 1, 86400)                                       \
    X(sec, t_noSuccess_timeout_creating_the_game, 10, 1, 86400)                                  \
    X(i32, L_map_played___times_started__from, 3, 0, INT32_MAX)                                  \
    X(i32, L_map_played___time___________from, 3, 0, INT32_MAX)                                  \
    X(i32, L_map_played___wins_q_________from, 3, 0, INT32_MAX)                                  \
    X(i32, L_map_played___lost_q_________from, 3, 0, INT32_MAX)                                  \
    X(f32, L_map_played___wins_to_lost_ratio__from, 0.1, -FLT_MAX, FLT_MAX)                     \
    X(f32, L_map_played___wins_to_lost_ratio__to__, 9.0, -FLT_MAX, FLT_MAX)                     \
    X(i32, maps_Q_allowed_to_upload_to_Server, 0, 0, INT32_MAX)                                  \
    X(i32, maps___allowed_to_upload_to_Server_if_uploaded_less_than, 1, 0, INT32_MAX)            \
    X(i32, maps___allowed_to_upload_to_Server_after_NO_stat_downloaded, 0, 0, INT32_MAX)         \
    X(i32, maps___allowed_to_upload_to_Server_if_my_bad_maps_q_less_than, 3, 0, INT32_MAX)       \
    X(i64, timeout__to_ask_Server_all_maps_Statistics_secs__for_guest, 0, 0, INT64_MAX)          \
    X(i64, timeout__to_ask_Server_all_maps_Statistics_secs__for_user, 0, 0, INT64_MAX)           \
    X(i64, timeout__to_ask_Server_MY__maps_Statistics_secs__for_user, 0, 0, INT64_MAX)           \
    X(i64, timeout__to_ask_Server_MY__maps_Statistics_secs__for_guest, 0, 0, INT64_MAX)          \
    X(i32, maps___min_map_rating_to_show_it_to_anyone, 8, INT32_MIN, INT32_MAX)                  \
    X(i32, maps___min_people_Q_voted_to_show_the_map_to_anyone, 3, 0, INT32_MAX)                 \
    X(i32, min_player_votes_ratio_same_to_diff___to___ban, 9, 0, INT32_MAX)                      \
    X(i32, min_player_votes_ratio_same_to_diff___to_unban, 9, 0, INT32_MAX)                      \
    X(i32, timeout__to_show_Server_maps_24h_stats_diff_minutes, 1440, 1, INT32_MAX)              \
    X(i32, delay_in_hours_for_Admin_to_delete_votes_of_deleted_map, 8760, 0, INT32_MAX)          \
    X(i32, timeout__to_load_home_db_file_ms, 2000, 100, INT32_MAX)                               \
    X(i64, maps_text_comment_max_symbols_q, 1024, 0, INT64_MAX)                                  \
    X(i64, maps_text_name____max_symbols_q, 40, 0, INT64_MAX)                                    \
    X(i64, maps_text_comment_max_q, 16, 0, INT64_MAX)                                            \
    X(i64, maps_text_name_max____q, 16, 0, INT64_MAX)                                            \
    X(i64, maps_text_comment___new_votes_q_to_delete_unpopular__total_last, 32, 0, INT64_MAX)    \
    X(i64, maps_text_name______new_votes_q_to_delete_unpopular__total_last, 32, 0, INT64_MAX)    \
    X(i64, maps_text_comment___q_to_left__by_new_votes, 6, 0, INT64_MAX)                         \
    X(i64, maps_text_name______q_to_left__by_new_votes, 6, 0, INT64_MAX)                         \
    X(i64, maps_text_comment___q_to_left__by_tot_votes, 6, 0, INT64_MAX)                         \
    X(i64, maps_text_name______q_to_left__by_tot_votes, 6, 0, INT64_MAX)                         \
    X(i64, maps_text_comment_min_for_new___10secs, 10, 0, INT64_MAX)                             \
    X(i64, maps_text_name____min_for_new___10secs, 10, 0, INT64_MAX)                             \
    X(i64, maps_text_comment_min_for_new___starts, 0, 0, INT64_MAX)                              \
    X(i64, maps_text_name____min_for_new___starts, 0, 0, INT64_MAX)                              \
    X(i64, maps_text_comment_min_for_ban___10secs, 0, 0, INT64_MAX)                              \
    X(i64, maps_text_name____min_for_ban___10secs, 0, 0, INT64_MAX)                              \
    X(i64, maps_text_comment_min_for_like__10secs, 0, 0, INT64_MAX)                              \
    X(i64, maps_text_name____min_for_like__10secs, 0, 0, INT64_MAX)                              \
    X(i64, maps_text_comment_min_for_ban___starts, 0, 0, INT64_MAX)                              \
    X(i64, maps_text_name____min_for_ban___starts, 0, 0, INT64_MAX)                              \
    X(i64, maps_text_comment_min_for_like__starts, 0, 0, INT64_MAX)                              \
    X(i64, maps_text_name____min_for_like__starts, 0, 0, INT64_MAX)                              \
    X(f32, maps_text_comment_part_for_new__10secs, 0.5, 0.0, 1.0)                             \
    X(f32, maps_text_name____part_for_new__10secs, 0.5, 0.0, 1.0)                             \
    X(f32, maps_text_comment_part_for_ban__10secs, 0.5, 0.0, 1.0)                             \
    X(f32, maps_text_name____part_for_ban__10secs, 0.5, 0.0, 1.0)                             \
    X(f32, maps_text_comment_part_for_like_10secs, 0.5, 0.0, 1.0)                             \
    X(f32, maps_text_name____part_for_like_10secs, 0.5, 0.0, 1.0)

#define VX_GSFS_MEMBER_sec(name, value)
#define VX_GSFS_MEMBER_i32(name, value) int32_t name = value;
#define VX_GSFS_MEMBER_i64(name, value) int64_t name = value;
#define VX_GSFS_MEMBER_f32(name, value) float name = value;
#define VX_GSFS_MEMBER(kind, name, value, lowest, highest) VX_GSFS_MEMBER_##kind(name, value)

class ValueListener__gsfs;

class C_get_settings_from_Server
{
public:
    static constexpr const char* m_path = "settings/01";

    // The record's settings, by key name (the online time limits live in the controller).
    VX_REMOTE_SETTINGS(VX_GSFS_MEMBER)
    // The smallest play-time balance for adding a comment or a name: no key, stays 0.
    int64_t m_min_balance_for_new_comment = 0;
    int64_t m_min_balance_for_new_name = 0;

    uint8_t m_bl_step_gate = 1;
    int32_t m_retries_left = 600;
    // 0 not started, 1 waiting for the database, 2 requested, 3 given up, 5 received.
    int32_t m_state = 0;
    vx::db::Reference m_query;

    // Attaches a new listener to "settings/01" in place of the earlier one and reads the node
    // once (the listener brings the value). Needs the online controller's database.
    void f_request_Server_settings(int);
    // The retry step: another request while retries are left, else state 3.
    void f_set_recieved_no_settings_from_server();
    // Applies a snapshot of "settings/01": children by name and value type; an empty or
    // non-object node runs the retry step.
    void f_apply_settings_node(const vx::db::DataSnapshot& snapshot);
    // The operator's profile writer: replaces the node with the operator profile.
    void f_send_settings_to_server();
    // Back to the start values (tests; a fresh program start).
    void f_reset();

private:
    void f_apply_integer(const std::string& key, int64_t value);
    void f_apply_float(const std::string& key, double value);

    std::shared_ptr<ValueListener__gsfs> m_listener;
};

#undef VX_GSFS_MEMBER
#undef VX_GSFS_MEMBER_sec
#undef VX_GSFS_MEMBER_i32
#undef VX_GSFS_MEMBER_i64
#undef VX_GSFS_MEMBER_f32

class ValueListener__gsfs : public vx::db::ValueListener
{
public:
    void OnValueChanged(const vx::db::DataSnapshot& snapshot) override;
    void OnCancelled(vx::db::Error error) override;
};

extern C_get_settings_from_Server g__gsfs;

// Block 1 of the main tick, the remote settings start: run once per tick while the online
// controller exists (the gate keeps it from running inside itself).
void gf_tick_remote_settings_start();
