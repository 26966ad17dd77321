#pragma once
// The map list's order and filter settings (`g__LOW`) in the key-value settings store.

// Writes the sort keys, filters, ranges and creator switch together; without a store nothing.
void gf_save_map_list_order_settings();
// Reads them at start-up: invalid keys and filters fall back, duplicate groups are repaired.
void gf_read_map_list_order_settings();
