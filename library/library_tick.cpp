/*
 * Drives the library from the main tick in small steps, so that loading, reading, sorting and
 * saving are spread over many passes. The shared step number g__ASW.m_state decides what runs: 1
 * to 12 are the start-up, 13 waits for the writable store, 14 and 15 save the caches, 16 and 17
 * sort and fill the list, and 0 is idle. Downloads and new reads wait for 0. The read-only store
 * has its own pending flag, and the writable store is parsed only after that flag is cleared.
 */
#include "library/library_tick.h"

#include "common/app_switches.h"
#include "common/screens.h"
#include "library/get_settings_from_server.h"
#include "library/map_selection_list.h"
#include "library/map_texts.h"
#include "library/map_upload.h"
#include "library/stat_instances.h"
#include "library/stat_l_w_common.h"
#include "library/stat_s_w.h"
#include "online/nmpe2.h"
#include "platform/backend/analytics.h"
#include "platform/engine/clock.h"

C_library_shell_hooks g_library_shell_hooks;
C_map_list_rows g_map_list_rows;
int g_passes_after_call = 0;

namespace {

void call(const std::function<void()>& hook)
{
    // A hook nobody has set is passed over; calling an empty std::function would throw.
    if (hook)
        hook();
}

// The statistics files, each while it is not loaded; false when all are.
bool load_next_statistics_file()
{
    // One file per call, found by its flag. A file whose flag stays set after f_load is chosen
    // again on the next pass, and the start-up does not move on to the library's steps.
    for (C_Stat_L_w& counters : g__ALW_a)
        if (counters.m_bl_not_loaded) {
            counters.f_load();
            return true;
        }
    if (g__24h_of_my_maps_a.m_bl_not_loaded) {
        g__24h_of_my_maps_a.f_load();
        return true;
    }
    for (C_Stat__str_set* set : {&g__Server_maps_started, &g__Server_my_sent_maps__Server_name,
                                 &g__Server_my_sent_maps__Home___name, &g__valued_maps_set__banned__,
                                 &g__valued_maps_set__unbanned, &g__valued_maps_set__hided___})
        if (set->m_bl_not_loaded) {
            set->f_load();
            return true;
        }
    if (g__texts_comments___seen_set[0].m_bl_not_loaded) {
        g__texts_comments___seen_set[0].f_load__seen_comments();
        return true;
    }
    return false;
}

void finish_startup_loading()
{
    g__ASW.f_after_load__Server_then_local_stat();
    g__ASW.m_state = 0;
    g__ASW.f_load_save___my_votes(0);
    // The totals are loaded before the pending play time is booked onto them and saved: booked
    // first, the time of a game cut short would overwrite the player's totals.
    g__Stat_Total_w.f_load_save___my_stat(0);
    g__ALW_common.f_delete_and_move_last_playing_map_playing_time(false);
    call(g_library_shell_hooks.startup_done);
    // Cleared last, so the startup_done hook still sees the loading as running. From the next pass
    // on, reads, saves and uploads get their turn.
    g__ALW_common.m_bl_start_up_loading = 0;
}

// Steps 2 to 10 of the start-up: the texts store's containers and caches, then its reads.
void texts_startup_step(int step)
{
    C_Stat_T_w& texts = g__ATW;
    // Worked out anew on each step: step 2 sets the second language code, and steps 8 to 10 see
    // the result. With equal codes the second language is neither loaded nor requested.
    const bool two_languages = texts.m_lang_code[0] != texts.m_lang_code[1];
    switch (step) {
    case 2:
        texts.m_lang_code[1] = gf_interface_language_code();
        texts.m_my_texts.f_load();
        break;
    case 3: texts.m_banned.f_load(); break;
    case 4: texts.m_liked.f_load(); break;
    case 5: texts.m_TL_AD.f_load(); break;
    case 6: texts.f_load_Server_text_stat(e_comments, 0); break;
    case 7: texts.f_load_Server_text_stat(e_names, 0); break;
    case 8:
        if (two_languages)
            texts.f_load_Server_text_stat(e_comments, 1);
        break;
    case 9:
        if (two_languages)
            texts.f_load_Server_text_stat(e_names, 1);
        texts.f_comments_q_fix_after_load_or_switch();
        break;
    case 10:
        // 1 marks a wanted read, which gf_tick_library_texts starts once the exchange is ready.
        texts.m_request[0] = 1;
        if (two_languages)
            texts.m_request[1] = 1;
        break;
    default:
        break;
    }
}

// One step of the library's start-up: its cache, the map texts store (steps 2 to 10), my
// values, and the end of the loading.
void library_startup_step()
{
    switch (g__ASW.m_state) {
    case 1:
        g__ASW.f_load_Server_stat();
        break;
    case 11:
        g__ASW.f_load_Local__stat();
        break;
    case 12:
        finish_startup_loading();
        // Returns before the increment, since finish_startup_loading has set the state to 0 and it
        // must stay idle.
        return;
    default:
        texts_startup_step(g__ASW.m_state);
        break;
    }
    // A start from state 0 works as well: the default branch finds nothing to do for it, and the
    // count goes on to 1.
    ++g__ASW.m_state;
}

void poll_writable_store_read()
{
    if (!gf_library_controller_ready() || !gf_library_exchange_ready())
        return;
    // The writable store waits for the read-only one, whose campaign entries it adds counters to.
    if (g__ASW.m_bl_store0_pending)
        return;
    const auto status = g__ASW.m_read_store1.status();
    if (status != vx::db::FutureStatus::complete)
        return;
    // The answer is parsed only when the read ended without an error; a failed parse is handled
    // like a failed read.
    if (g__ASW.m_read_store1.error() != vx::db::Error::none || !g__ASW.f_read_recieved__all_maps_Server_stats(1)) {
        // The read has ended without a table to take: the cached one stays, and the map texts
        // that wait for the end of the read are taken.
        g__ASW.m_read_store1.release();
        g__ASW.m_bl_store1_parsed = 1;
        g__ASW.m_state = 0;
        return;
    }
    // The new table is in; the next passes save both caches in states 14 and 15.
    g__ASW.m_state = 14;
}

} // namespace

void gf_library_log_event(const char* name)
{
    if (vx::analytics_started())
        vx::analytics_log_event(name);
}

bool gf_library_controller_ready()
{
    return g_p_nmpe_2 != nullptr && g_p_nmpe_2->m_state == 0 && g_p_nmpe_2->m_bl_initialised &&
           g_p_nmpe_2->m_database != nullptr;
}

bool gf_library_exchange_ready()
{
    // State 5 means the settings were received; after giving up (3) the exchange stays off.
    return g_app_sets_bl__exchange_data_with_Server_allowed && g__gsfs.m_state == 5;
}

bool gf_library_database_usable()
{
    return gf_library_controller_ready() && gf_library_exchange_ready() && g__ASW.m_state == 0;
}

bool gf_tick_library_pass_gate(bool pass_now)
{
    // After a pass the next ticks see 0, 1 and 2, so the third one passes. A pass forced by
    // pass_now also sets the count back, and the next ordinary one is again three ticks away.
    const int old = g_passes_after_call++;
    if (!pass_now && old < 2)
        return false;
    g_passes_after_call = 0;
    return true;
}

bool gf_library_pass_now(const C_map_list_rows& rows)
{
    const C_Stat_S_w& library = g__ASW;
    // While the shown rows differ from the planned ones, every tick is a pass, so scrolling need
    // not wait for the third tick.
    const bool rows_changed = rows.m_bl_current_server_list &&
                              (rows.m_row_selected != library.m_planned_row || rows.m_page != library.m_planned_page ||
                               rows.m_rows_per_page != library.m_planned_rows_per_page);
    return rows_changed || (library.m_bl_download_all && !rows.m_bl_current_server_list);
}

void gf_tick_library_local_list_ready()
{
    // The flag stays set while another screen or the server list is shown, so the sort is asked
    // for later, when local maps are on screen.
    if (!g__LW.m_bl_listed_for_list || g__LW.m_bl_server || g_Scene_now != kMap_list_screen)
        return;
    g__LW.m_bl_listed_for_list = 0;
    g__ASW.m_state = 16;
}

void gf_tick_library_downloads(const C_map_list_rows& rows)
{
    C_Stat_S_w& library = g__ASW;
    if (library.m_state != 0 || !gf_library_controller_ready())
        return;
    constexpr int64_t k_check_budget_ms = 100;
    // Taken before the replanning, so the time that takes comes out of the 100 ms as well.
    const int64_t deadline = vx::engine_ms() + k_check_budget_ms;
    library.f_replan_downloads(rows);
    const bool states_changed = library.f_check_files_present(deadline);
    library.f_start_next_download();
    const auto& read = library.m_read_one_map;
    // At most one of the three refreshes below runs per pass, and a finished read comes first.
    if (read.status() == vx::db::FutureStatus::complete && read.error() == vx::db::Error::none) {
        library.f_read_recieved__download_and_save_one_asked_Server_map();
        if (library.m_download_all_pos == library.f_table_in_use().end() && library.m_bl_download_all)
            gf_library_log_event("map_download_all_end");
        call(g_library_shell_hooks.map_list_refresh_buttons);
    } else if (library.m_downloaded_q > 0 && library.m_downloaded_q % 7 == 0 &&
               library.m_downloaded_q != library.m_downloaded_q_shown) {
        // Remembers the count shown: at 7 downloads the buttons are refreshed once, and not again
        // until 14.
        library.m_downloaded_q_shown = library.m_downloaded_q;
        call(g_library_shell_hooks.map_list_refresh_buttons);
    } else if (states_changed) {
        call(g_library_shell_hooks.map_list_refresh_names);
    }
}

void gf_tick_library_texts()
{
    C_Stat_S_w& library = g__ASW;
    C_Stat_T_w& texts = g__ATW;
    if (g_p_nmpe_2 == nullptr || !g_p_nmpe_2->m_bl_connected || library.m_state != 0 || library.m_bl_read_wanted)
        return;
    // Wanted reads go before answers: while either language is at 1, no finished answer is taken.
    if (texts.m_request[0] == 1 || texts.m_request[1] == 1) {
        if (gf_library_exchange_ready())
            texts.f_check___request_Server__maps_texts();
        return;
    }
    // The answer is not lost here; its request stays at 2 and is looked at again on a later call.
    if (g_Scene_now == 25 || g_Scene_now == 34 || g_Scene_now == 35 || !library.m_bl_store0_parsed || !library.m_bl_store1_parsed)
        return;
    for (int language = 0; language < 2; ++language)
        if (texts.m_request[language] == 2) {
            texts.f_read_recieved__all_maps_texts_Server_stats(language);
            // Leaving 2 is the sign that the answer was dealt with; until then the language does
            // not count as read.
            if (texts.m_request[language] != 2)
                library.m_bl_texts_read[language] = 1;
            // Returns even when the answer was not ready, so language 1 waits until language 0 has
            // left 2.
            return;
        }
}

void gf_tick_library_sort()
{
    C_Stat_S_w& library = g__ASW;
    // One step per call: if the sort moves the state to 17, the fill waits for the next pass.
    if (library.m_state == 16) {
        library.m_bl_rebuilding = 1;
        library.f_sort_filter_changed();
    } else if (library.m_state == 17) {
        library.m_bl_rebuilding = 1;
        library.f_fill_iterators_vector();
    }
}

void gf_tick_library_store0_read()
{
    if (!g__ASW.m_bl_store0_pending || !gf_library_controller_ready() || !gf_library_exchange_ready())
        return;
    const auto status = g__ASW.m_read_store0.status();
    if (status == vx::db::FutureStatus::pending)
        return;
    // An error or a failed parse is not retried here. The flags below are set either way, because
    // the writable store and the map texts would otherwise wait for ever.
    if (status == vx::db::FutureStatus::complete && g__ASW.m_read_store0.error() == vx::db::Error::none)
        g__ASW.f_read_recieved__all_maps_Server_stats(0);
    g__ASW.m_read_store0.release();
    g__ASW.m_bl_store0_pending = 0;
    g__ASW.m_bl_store0_parsed = 1; // ended, parsed or not
}

bool gf_tick_library_startup_loading()
{
    if (!g__ALW_common.m_bl_start_up_loading)
        return false;
    call(g_library_shell_hooks.busy_start);
    // The library's steps begin only when all statistics files are loaded, since loading the
    // server cache applies the banned, unbanned and hided sets.
    if (!load_next_statistics_file())
        library_startup_step();
    return true;
}

void gf_tick_library_read_and_caches(bool server_list_shown)
{
    C_Stat_S_w& library = g__ASW;
    // Without the exchange the wish stays set and the switch below still runs, so a wanted read
    // does not hold up the other work.
    if (library.m_bl_read_wanted && library.m_state == 0 && gf_library_exchange_ready()) {
        library.m_bl_read_wanted = 0;
        library.f_check___request_Server__maps__info_and_stat();
        return;
    }
    switch (library.m_state) {
    case 13:
        poll_writable_store_read();
        return;
    case 14:
        library.f_save_Server_stat();
        // The second save waits for the next pass, so one pass writes only one cache.
        library.m_state = 15;
        return;
    case 15:
        library.f_save_Local__stat();
        // The sort block comes earlier in the pass, so state 16 is picked up on the next one.
        library.m_state = server_list_shown ? 16 : 0;
        return;
    default:
        gf_tick_library_upload();
        return;
    }
}
