/*
 * Takes a number on a widget press and does nothing.
 */
#include "shell/hint_press_check.h"

void gf_hint_check_on_widget_press(int) {}
