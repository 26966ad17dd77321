#pragma once
// The map library's and statistics' blocks of the main tick, in their order.

// Installs what the library's start-up loading asks of the main scene.
void gf_install_library_shell_hooks();
// The remote settings start and the local list handed to the sort; then in a library pass the
// download pump, the read-only store's parse, the sort of the map list, and the
// start-up loading of one statistics file or else the library read, its caches and uploads.
void gf_tick_library_blocks();
