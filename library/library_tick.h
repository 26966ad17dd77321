#pragma once
// The library's blocks of the main tick. The tick calls them in this order, each once per tick:
//   gf_tick_library_local_list_ready();
//   if (gf_tick_library_pass_gate(gf_library_pass_now(g_map_list_rows))) {
//       gf_tick_library_downloads(g_map_list_rows);
//       gf_tick_library_store0_read();
//       gf_tick_library_sort();
//       if (!gf_tick_library_startup_loading())
//           gf_tick_library_read_and_caches(server_list_shown);
//   }
#include <functional>

// What the start-up loading asks of the main scene.
struct C_library_shell_hooks
{
    std::function<void()> busy_start;   // shows the busy indicator when none runs
    std::function<void()> startup_done; // removes the start background, hides the message, ends the busy indicator
    std::function<void()> map_list_relayout; // the map list, when current, lays out again
    std::function<void()> map_list_refresh_buttons; // the map list, when current, after a download
    std::function<void()> map_list_refresh_names;   // the map list, when current, after a presence check
};
extern C_library_shell_hooks g_library_shell_hooks;

struct C_map_list_rows;
// The rows the map list shows; the map list writes them.
extern C_map_list_rows g_map_list_rows;

// Ticks since the last library pass.
extern int g_passes_after_call;

// Counts the tick; true for a library pass: every third tick, or at once with `pass_now`
// (the map list's visible server rows changed, or a download of all maps runs).
bool gf_tick_library_pass_gate(bool pass_now);

// The pass runs at once: the visible library rows changed, or a download of all maps runs while
// no library list is shown.
bool gf_library_pass_now(const C_map_list_rows& rows);

// A finished local listing while the map list shows local maps asks for the sort.
void gf_tick_library_local_list_ready();

// The download pump while the library is idle and the controller ready: the plan of the visible
// page, presence checks within 100 ms, the next one-map read, and its finish.
void gf_tick_library_downloads(const C_map_list_rows& rows);

// The texts pump while connected, the library idle and its own read made: starts the wanted
// reads, or takes one finished answer (not while the map list, the ban screen or the names and
// comments dialog is shown, nor before both library stores were parsed).
void gf_tick_library_texts();

// The sort (state 16) or the fill (state 17) of the map list's list.
void gf_tick_library_sort();

// Parses the read-only store's answer once its read has ended.
void gf_tick_library_store0_read();

// One start-up load per pass while the start-up loading runs: the statistics files, then the
// library's start-up steps. False once the loading has ended (nothing was done).
bool gf_tick_library_startup_loading();

// The first that applies: the library read, its parse, the two cache saves, or the upload of
// my maps. `server_list_shown`: the map list screen shows server maps (then the list is sorted
// again after the saves).
void gf_tick_library_read_and_caches(bool server_list_shown);

// Logs an analytics event when analytics runs.
void gf_library_log_event(const char* name);

// The online controller is idle and initialised with its database.
bool gf_library_controller_ready();
// The player allows data exchange and the remote settings arrived.
bool gf_library_exchange_ready();
// Both, and the library's step machine is idle: the library may talk to the database.
bool gf_library_database_usable();
