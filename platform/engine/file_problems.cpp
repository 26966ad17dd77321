/*
 * Any thread may append a report under one mutex, and the taker empties the list under the same
 * lock.
 */
#include "platform/engine/file_problems.h"

#include <mutex>

namespace vx {
namespace {

std::mutex g_mutex;
std::vector<FileProblemReport> g_reports;

} // namespace

void report_file_problem(FileProblem problem, std::string path, std::string detail)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_reports.push_back({problem, std::move(path), std::move(detail)});
}

std::vector<FileProblemReport> take_file_problems()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    std::vector<FileProblemReport> taken;
    // Swapping with an empty vector hands each report over once.
    taken.swap(g_reports);
    return taken;
}

} // namespace vx
