#pragma once
// The program's sine table: the per-frame animations read one entry instead of computing a sine
// per sprite and frame, indexing it by a phase fraction times 4096.

// Room beyond the 4096 filled entries stays 0, so an index of exactly 4096 (a full period) reads 0.
constexpr int k_sine_table_filled = 4096;
constexpr int k_sine_table_size = 4195;
extern float g_f_a_sin[k_sine_table_size];

// Entry i := sin(2*pi*i/4096) for i below 4096, in single precision. Part of the main scene's
// set-up.
void gf_fill_sine_table();
