/*
 * Keeps posted work in one queue behind one mutex, both built on first use.
 */
#include "platform/engine/main_thread.h"

#include <mutex>
#include <utility>
#include <vector>

namespace vx {
namespace {

std::mutex& queue_mutex()
{
    static std::mutex m;
    return m;
}

std::vector<std::function<void()>>& queue()
{
    static std::vector<std::function<void()>> q;
    return q;
}

} // namespace

void post_to_main_thread(std::function<void()> work)
{
    std::lock_guard<std::mutex> lock(queue_mutex());
    queue().push_back(std::move(work));
}

void run_main_thread_posts()
{
    std::vector<std::function<void()>> batch;
    {
        // The lock covers only the swap: work runs unlocked and so may post again without
        // deadlock, and what it posts lands in the emptied queue, not in this batch.
        std::lock_guard<std::mutex> lock(queue_mutex());
        batch.swap(queue());
    }
    for (auto& work : batch)
        work();
}

int pending_main_thread_posts()
{
    std::lock_guard<std::mutex> lock(queue_mutex());
    return static_cast<int>(queue().size());
}

void clear_main_thread_posts()
{
    std::lock_guard<std::mutex> lock(queue_mutex());
    queue().clear();
}

} // namespace vx
