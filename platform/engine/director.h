#pragma once
// The director: the running scene, the window, and the frame loop that a program or a test
// steps frame by frame. One frame is, in this order:
//   1. work posted to the main thread during earlier frames (vx::post_to_main_thread);
//   2. the per-frame callbacks of the scheduler, with the seconds since the previous frame;
//   3. the end of editing of an edit box that is hidden or has left the scene, then the
//      release of nodes removed since the previous frame;
//   4. drawing of the scene through the renderer, when one is installed (headless, none is);
//      a renderer that keeps its picture draws only when the scene changed since it last drew;
//   5. the after-frame hooks.
// Input from a backend or a test goes through the touch and key entry points between frames.
// The engine layer belongs to the main thread; only posting work and reading the clocks are
// safe from other threads.
#include "platform/engine/geometry.h"
#include "platform/engine/input_dispatcher.h"
#include "platform/engine/node.h"
#include "platform/engine/scheduler.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace vx {

class Renderer;

// What the application hears of its life: going to the background and back, a new window size.
struct AppListener {
    std::function<void()> entered_background;
    std::function<void()> entering_foreground;
    std::function<void(Size)> window_resized;
};

class Director {
public:
    Director();

    void run_scene(NodePtr scene);
    Node* scene() const { return scene_.get(); }

    // Runs one frame; false, doing nothing, while the loop is stopped or after end(). The first
    // frame after the loop (re)starts reports 0 seconds, so a pause is not taken for a slow frame.
    bool step_frame();
    std::uint64_t frames() const { return frames_; }
    float frame_interval() const { return frame_interval_; }
    void set_frame_interval(float seconds) { frame_interval_ = seconds; }

    void stop_frame_loop() { loop_running_ = false; }
    void start_frame_loop();
    bool frame_loop_running() const { return loop_running_; }
    // Going to the background stops the loop; coming back restarts it.
    void enter_background();
    void enter_foreground();
    // Exit: the frame that asks still finishes, no later frame runs.
    void end() { ended_ = true; }
    bool ended() const { return ended_; }

    Size window_size() const { return window_size_; }
    // Tells the app listeners when the size really changes.
    void set_window_size(Size size);
    ListenerId add_app_listener(AppListener listener);
    void remove_app_listener(ListenerId id);

    Scheduler& scheduler() { return scheduler_; }
    InputDispatcher& input() { return input_; }
    // nullptr: nothing is drawn. The caller keeps `renderer` alive while installed.
    void set_renderer(Renderer* renderer);
    // The next frame draws even if the scene did not change (the window lost its picture).
    void ask_redraw() { redraw_asked_ = true; }
    // Draws the scene at once, outside the frame loop (to read a frame that was not redrawn).
    void draw_now() { draw_scene(); }
    // Frames that drew the scene.
    std::uint64_t frames_drawn() const { return frames_drawn_; }
    ListenerId add_after_frame_hook(std::function<void()> hook);
    void remove_after_frame_hook(ListenerId id);

    // Input entry points: window pixels from the top left.
    void touches_began(const std::vector<TouchPoint>& points);
    void touches_moved(const std::vector<TouchPoint>& points);
    void touches_ended(const std::vector<TouchPoint>& points);
    void touches_cancelled(const std::vector<TouchPoint>& points);
    // The back key while an edit box edits only ends the editing (no key listener hears it).
    void key_released(Key key);

    // A clean start: no scene, no callbacks, listeners, hooks or renderer; the loop running.
    void reset();

private:
    bool scene_needs_drawing() const;
    void draw_scene();
    template <typename Event>
    void notify_app_listeners(Event event);

    NodePtr scene_;
    Scheduler scheduler_;
    InputDispatcher input_;
    Renderer* renderer_ = nullptr;
    std::vector<std::pair<ListenerId, AppListener>> app_listeners_;
    std::vector<std::pair<ListenerId, std::function<void()>>> after_frame_hooks_;
    ListenerId next_id_ = 1;
    Size window_size_;
    float frame_interval_ = 1.0f / 60;
    bool loop_running_ = true;
    bool ended_ = false;
    bool has_last_frame_ = false;
    std::int64_t last_frame_ms_ = 0;
    std::uint64_t frames_ = 0;
    std::uint64_t frames_drawn_ = 0;
    std::uint64_t drawn_scene_changes_ = 0;
    bool redraw_asked_ = true;
};

// The one director of the program.
Director& director();

} // namespace vx
