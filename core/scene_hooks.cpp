/*
 * Defines the single hook table; constinit makes its hooks null before any dynamic initialisation
 * runs.
 */
#include "core/scene_hooks.h"

constinit CScene_hooks g_scene_hooks;
