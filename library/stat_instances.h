#pragma once
// The persisted containers of the statistics and of what the player uploaded, voted on and
// saw, each with its type id and file.
#include "library/stat_containers.h"

extern C_Stat_L_w g__ALW_a[5];                       // per-map counters: starts, time, wins, losses, last start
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
