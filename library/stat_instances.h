#pragma once
// The persisted containers of the statistics and of what the player uploaded, voted on and
// saw, each with its type id and file.
#include "library/stat_containers.h"

extern C_Stat_L_w g__ALW_a[5];                       // per-map counters: starts, time, wins, losses, last start
// The per-map counters by their index in g__ALW_a.
enum E_local_map_counter { e_local_starts, e_local_time, e_local_wins, e_local_losses, e_local_last_start };
// My local map's counter of that index; 0 when the map has none.
uint64_t gf_local_map_counter(E_local_map_counter counter, const std::string& name);
extern C_Stat_my_maps_24h_chng_w g__24h_of_my_maps_a; // 24-hour samples of my uploaded maps
extern C_Stat__str_set g__Server_my_sent_maps__Home___name;
extern C_Stat__str_set g__Server_my_sent_maps__Server_name;
extern C_Stat__str_set g__Server_maps_started;
extern C_Stat__str_set g__valued_maps_set__banned__;
extern C_Stat__str_set g__valued_maps_set__unbanned;
extern C_Stat__str_set g__valued_maps_set__hided___;
// Comments already seen: [0] as loaded for the interface language, [1] its working copy.
extern C_Stat__str_set g__texts_comments___seen_set[2];

// Start-up, before the first load: the try counters of the per-map counter files and of the
// 24-hour file from the settings store, each under its own type id (5 when absent).
void gf_restore_stat_try_counters();
