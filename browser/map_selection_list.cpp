/*
 * Defines the single map selection record shared through its header's extern declaration.
 */
#include "browser/map_selection_list.h"

C_load_delete_map_selection_list_data_wrapper g__LW;
