#pragma once
// The application's keys in the settings store beyond the view settings and the language: the
// switches, the games started and won per game type, and the map list's order and filters.
// Without a settings store nothing is read (every target keeps its value) and nothing is stored.
#include <array>

constexpr int kGame_types_Q = 5;

// The five switches of the settings dialog (the texts switch also into its old copy), and the
// call trace from the logging switch.
void gf_read_app_switches();
// Stores the five switches as 0 or 1.
void gf_store_app_switches();

// The games started and won of each game type, starts before wins for each type.
void gf_read_start_win_statistics(std::array<int, kGame_types_Q>& started, std::array<int, kGame_types_Q>& won);

