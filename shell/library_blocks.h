#pragma once
// The map library's and statistics' blocks of the main tick, in their order.

// Installs what the library's start-up loading asks of the main scene.
void gf_install_library_shell_hooks();
// The remote settings start, then in a library pass the read-only store's parse, and the
// start-up loading of one statistics file or else the library read, its caches and uploads.
void gf_tick_library_blocks();
