#pragma once
// The player's files that could not be used or written: each report goes to the crash log, and
// its message is shown once, one after the other as the message panel comes free.

// The main tick's step.
void gf_tick_file_problem_messages();
