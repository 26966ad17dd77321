/*
 * Defines the one shared players set-up record with its default values.
 */
#include "dialogs/map_edit_wrapper.h"

C_map_edit_wrapper g__ME;

C_map_edit_wrapper::C_map_edit_wrapper() = default;
