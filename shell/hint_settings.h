#pragma once
// The start-up's reading of the tutorial step (the main scene's second set-up, after the view
// settings, the language and the application switches): from which step the tutorial starts in
// this run.

// Without a settings store nothing is read and the step keeps its value.
void gf_read_tutorial_step();
