/*
 * Steps the program frame by frame and holds what a frame needs: scene, scheduler, input,
 * renderer, listeners and hooks. A frame runs posted work and callbacks before it decides whether
 * to draw, so their changes show in the same frame. For a renderer that keeps its picture, that
 * choice rests on a redraw flag and a count of scene changes. Touches go to the input dispatcher
 * with the current scene.
 */
#include "platform/engine/director.h"

#include "platform/engine/clock.h"
#include "platform/engine/keyboard.h"
#include "platform/engine/main_thread.h"
#include "platform/engine/renderer.h"
#include "platform/engine/screen_capture.h"

#include <algorithm>

namespace vx {
namespace {

constexpr Size kDefaultWindow{1280, 720};

template <typename Entries>
void erase_entry(Entries& entries, ListenerId id)
{
    std::erase_if(entries, [id](const auto& entry) { return entry.first == id; });
}

} // namespace

Director::Director() : window_size_(kDefaultWindow)
{
    // Made first, the keyboard outlives the director, whose scene's edit boxes leave it at exit.
    keyboard();
    input_.set_drag_threshold(InputDispatcher::drag_threshold_for(window_size_));
}

void Director::run_scene(NodePtr scene)
{
    // The flag makes the new scene draw whether or not the change count moves.
    scene_ = std::move(scene);
    redraw_asked_ = true;
}

void Director::set_renderer(Renderer* renderer)
{
    renderer_ = renderer;
    redraw_asked_ = true;
}

bool Director::step_frame()
{
    if (!loop_running_ || ended_)
        return false;
    const std::int64_t now = engine_ms();
    // Readings of 1000 and 1016 ms give 0.016 seconds.
    const float dt = has_last_frame_ ? static_cast<float>(now - last_frame_ms_) / 1000.0f : 0.0f;
    last_frame_ms_ = now;
    has_last_frame_ = true;

    run_main_thread_posts();
    scheduler_.run(dt);
    keyboard().check_editing_box(); // before the boxes removed this frame are released
    release_removed_nodes();
    if (scene_needs_drawing())
        draw_scene();
    screen_capture_frame_rendered();
    // Hooks run from a copy, so a hook may add or remove hooks: an added one first runs next
    // frame, a removed one still runs in this frame.
    const auto hooks = after_frame_hooks_;
    for (const auto& hook : hooks)
        hook.second();
    ++frames_;
    return true;
}

bool Director::scene_needs_drawing() const
{
    // The change count only matters for a renderer that keeps its picture; one that does not needs
    // each frame drawn.
    return !renderer_ || !renderer_->keeps_picture() || redraw_asked_ || scene_changes() != drawn_scene_changes_;
}

void Director::draw_scene()
{
    // Leaving here keeps redraw_asked_ set, so the request waits until there is a renderer and a
    // scene.
    if (renderer_ == nullptr || !scene_)
        return;
    renderer_->begin_frame(window_size_);
    scene_->visit(*renderer_, Affine{}, 255);
    renderer_->end_frame();
    // Read after the visit, so changes counted while drawing do not call for another frame.
    drawn_scene_changes_ = scene_changes();
    redraw_asked_ = false;
    ++frames_drawn_;
}

void Director::start_frame_loop()
{
    // Only a stopped loop forgets the last frame's time; starting a running one leaves the next
    // frame's seconds intact.
    if (!loop_running_)
        has_last_frame_ = false;
    loop_running_ = true;
}

template <typename Event>
void Director::notify_app_listeners(Event event)
{
    const auto listeners = app_listeners_;
    for (const auto& entry : listeners)
        event(entry.second);
}

void Director::enter_background()
{
    // The loop stops before the listeners hear of it, and on the way back starts after them.
    stop_frame_loop();
    notify_app_listeners([](const AppListener& l) {
        if (l.entered_background)
            l.entered_background();
    });
}

void Director::enter_foreground()
{
    notify_app_listeners([](const AppListener& l) {
        if (l.entering_foreground)
            l.entering_foreground();
    });
    start_frame_loop();
}

void Director::set_window_size(Size size)
{
    if (size.width == window_size_.width && size.height == window_size_.height)
        return;
    window_size_ = size;
    redraw_asked_ = true;
    input_.set_drag_threshold(InputDispatcher::drag_threshold_for(size));
    // Size, redraw flag and drag threshold are set before a listener runs, so it sees the new
    // state.
    notify_app_listeners([size](const AppListener& l) {
        if (l.window_resized)
            l.window_resized(size);
    });
}

ListenerId Director::add_app_listener(AppListener listener)
{
    // Listeners and hooks draw ids from one counter, which reset() does not rewind, so an id from
    // before a reset matches no later entry.
    const ListenerId id = next_id_++;
    app_listeners_.emplace_back(id, std::move(listener));
    return id;
}

void Director::remove_app_listener(ListenerId id) { erase_entry(app_listeners_, id); }

ListenerId Director::add_after_frame_hook(std::function<void()> hook)
{
    const ListenerId id = next_id_++;
    after_frame_hooks_.emplace_back(id, std::move(hook));
    return id;
}

void Director::remove_after_frame_hook(ListenerId id) { erase_entry(after_frame_hooks_, id); }

void Director::touches_began(const std::vector<TouchPoint>& points)
{
    input_.touches_began(points, scene_.get(), window_size_.height);
}

void Director::touches_moved(const std::vector<TouchPoint>& points) { input_.touches_moved(points, scene_.get(), window_size_.height); }

void Director::touches_ended(const std::vector<TouchPoint>& points) { input_.touches_ended(points, scene_.get(), window_size_.height); }

void Director::touches_cancelled(const std::vector<TouchPoint>& points) { input_.touches_cancelled(points, scene_.get()); }

void Director::key_released(Key key)
{
    // The back key while a box edits only ends the editing.
    if (key == Key::back && keyboard().end_editing())
        return;
    input_.key_released(key);
}

void Director::reset()
{
    scene_.reset();
    scheduler_.clear();
    input_.clear();
    keyboard().reset();
    renderer_ = nullptr;
    app_listeners_.clear();
    after_frame_hooks_.clear();
    window_size_ = kDefaultWindow;
    input_.set_drag_threshold(InputDispatcher::drag_threshold_for(window_size_));
    frame_interval_ = 1.0f / 60;
    loop_running_ = true;
    ended_ = false;
    has_last_frame_ = false;
    last_frame_ms_ = 0;
    frames_ = 0;
    frames_drawn_ = 0;
    redraw_asked_ = true;
    // Comes after the scene and callbacks are let go, so nodes removed during those steps are
    // released too.
    release_removed_nodes();
}

Director& director()
{
    static Director the_director;
    return the_director;
}

} // namespace vx
