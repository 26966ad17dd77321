#pragma once
// Closing the application settings dialog (its Close button or the back key).

// The current dialog writes its switches; the tutorial moves past its settings step; the five
// switches are stored; the call trace follows the logging switch; a changed texts switch
// refreshes the map display names and a changed server switch is logged to analytics. The
// screen stays: the callers show the main menu.
void gf_after_app_settings_close();
