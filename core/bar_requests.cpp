/*
 * Defines the one shared set of bar requests and hooks.
 */
#include "core/bar_requests.h"

CBar_requests g_bar_requests;

// Constant initialisation makes the pointers null before any dynamic initialiser runs.
constinit CBar_hooks g_bar_hooks;
