/*
 * Constant initialisation leaves the hooks null before any code runs.
 */
#include "core/library_hooks.h"

constinit CLibrary_hooks g_library_hooks;
