#pragma once
// The library's blocks of the main tick. The tick calls them in this order, each once per tick:
//   if (gf_tick_library_pass_gate(rows_changed_or_download_all)) {
//       ... visible rows, file checks and downloads ...
//       gf_tick_library_store0_read();
//       ... sorting for the map list ...
//       if (!gf_tick_library_startup_loading())
//           gf_tick_library_read_and_caches(server_list_shown);
//   }
#include <functional>

// What the start-up loading asks of the main scene.
struct C_library_shell_hooks
{
    std::function<void()> busy_start;   // shows the busy indicator when none runs
    std::function<void()> startup_done; // removes the start background, hides the message, ends the busy indicator
};
extern C_library_shell_hooks g_library_shell_hooks;

// Ticks since the last library pass.
extern int g_passes_after_call;

// Counts the tick; true for a library pass: every third tick, or at once with `pass_now`
// (the map list's visible server rows changed, or a download of all maps runs).
bool gf_tick_library_pass_gate(bool pass_now);

// Parses the read-only store's answer once its read has ended.
void gf_tick_library_store0_read();

// One start-up load per pass while the start-up loading runs: the statistics files, then the
// library's start-up steps. False once the loading has ended (nothing was done).
bool gf_tick_library_startup_loading();

// The first that applies: the library read, its parse, the two cache saves, or the upload of
// my maps. `server_list_shown`: the map list screen shows server maps (then the list is sorted
// again after the saves).
void gf_tick_library_read_and_caches(bool server_list_shown);

// The online controller is idle and initialised with its database.
bool gf_library_controller_ready();
// The player allows data exchange and the remote settings arrived.
bool gf_library_exchange_ready();
