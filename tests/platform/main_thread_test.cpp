/*
 * Checks the queue that carries work to the main thread: posts run in order, and only when the
 * queue is run.
 */
#include "platform/engine/main_thread.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

TEST(MainThread, PostedWorkRunsInOrderAndWorkPostedWhileRunningWaits)
{
    vx::clear_main_thread_posts();
    std::vector<int> seen;
    vx::post_to_main_thread([&] { seen.push_back(1); });
    vx::post_to_main_thread([&] {
        seen.push_back(2);
        // Waits for the next run; otherwise work that posts itself again would never let a frame
        // end.
        vx::post_to_main_thread([&] { seen.push_back(3); });
    });
    vx::run_main_thread_posts();
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    vx::run_main_thread_posts();
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
}

TEST(MainThread, WorkerThreadsCanPost)
{
    vx::clear_main_thread_posts();
    // A plain int is enough, as the increments run on this thread after the joins.
    int count = 0;
    std::vector<std::thread> workers;
    for (int i = 0; i < 4; ++i)
        workers.emplace_back([&] {
            for (int k = 0; k < 100; ++k)
                vx::post_to_main_thread([&] { ++count; });
        });
    for (auto& w : workers)
        w.join();
    EXPECT_EQ(vx::pending_main_thread_posts(), 400);
    vx::run_main_thread_posts();
    EXPECT_EQ(count, 400);
}
