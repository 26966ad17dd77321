#pragma once
// The start-up's reading of the application settings and the tutorial step (the main scene's
// second set-up, after the view settings and the language): the five application switches of the
// settings dialog, and from which step the tutorial starts in this run.

// Without a settings store nothing is read and every target keeps its value.
void gf_read_app_settings_and_tutorial_step();
