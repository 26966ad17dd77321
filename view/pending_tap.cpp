/*
 * Defines the shared pending tile, which starts out as none.
 */
#include "view/pending_tap.h"

int g_tapped_new_x_get = -1;
int g_tapped_new_y_get = -1;
