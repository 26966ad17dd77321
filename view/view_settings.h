#pragma once
// The game screen's view settings in the settings store: read at start-up, written back by
// gf_save_view_settings. Stored values that index a table are bounded when read.

// Reads the twist and eye modes, the visual settings block and the button theme, then applies
// the unit movement speed.
void gf_load_view_settings();
// Writes the same values under the same keys; nothing without a settings store.
void gf_save_view_settings();
