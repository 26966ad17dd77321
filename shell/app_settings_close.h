#pragma once
// Closing the application settings dialog (its Close button or the back key): the dialog's
// values become the switches, the tutorial moves on, the switches are stored, and a changed
// exchange switch is reported to analytics.
void gf_after_app_settings_close();
