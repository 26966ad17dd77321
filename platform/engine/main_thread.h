#pragma once
// Hand-over of work from any thread (or from inside the current frame) to the main thread.
// Posted work runs at the start of the next frame, in posting order, never inside the frame
// that posted it.
#include <functional>

namespace vx {

// Queues `work` for the start of the next frame. Safe from any thread.
void post_to_main_thread(std::function<void()> work);

// Runs what was posted before this call; work posted while it runs waits for the next frame.
// Called by the director at the start of each frame (and by tests that step by hand).
void run_main_thread_posts();

// Number of works waiting (for tests and for loops that wait on a worker).
int pending_main_thread_posts();

// Drops everything queued (a test's clean start).
void clear_main_thread_posts();

} // namespace vx
