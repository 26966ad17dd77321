/*
 * Defines the input shared by callbacks and tick, with nothing pending.
 */
#include "core/pending_input.h"

std::weak_ptr<vx::Widget> g_pSender_for_react;
int g_tapped_new_x_get = -1;
int g_tapped_new_y_get = -1;
int g_last_widget_pressed = 0;
