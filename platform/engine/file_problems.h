#pragma once
// The player's files that could not be used or written: each is reported once, and the shell
// writes it to the crash log and tells the player. Safe from any thread.
#include <string>
#include <vector>

namespace vx {

enum class FileProblem {
    store_set_aside,     // the database could not be read; kept under `path`, a new one begun
    settings_set_aside,  // the settings could not be read; kept under `path`, new ones begun
    user_set_aside,      // the player id was damaged; kept under `path`, a new one made
    user_unreadable,     // the player id in `path` cannot be read; the game runs without a database
    store_not_committed, // the database cannot write to the disk
    save_failed,         // a game could not be saved; the last save is kept
};

struct FileProblemReport {
    FileProblem problem;
    std::string path;
    std::string detail; // the crash log's line
};

void report_file_problem(FileProblem problem, std::string path, std::string detail);
// The reports since the last call, oldest first.
std::vector<FileProblemReport> take_file_problems();

} // namespace vx
