#pragma once
// The tutorial's check on every widget press: the hinted widget moves the tutorial on, any
// other press clears the hint (which does nothing while the tutorial runs). The application
// settings dialog may call it too: there only the first of the two calls can have an effect.

// widget_nr: a widget's text number (1 to 550) or a play-bar button code (-1 to -27); stored in
// g_last_widget_pressed, any other number as 0.
void gf_hint_check_on_widget_press(int widget_nr);
