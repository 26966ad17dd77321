#pragma once
// Callbacks run once per frame, in the order they were scheduled. One scheduled while the
// frame runs starts with the next frame; one unscheduled while the frame runs does not run again.
#include <functional>
#include <memory>
#include <vector>

namespace vx {

using ScheduleId = int;

class Scheduler {
public:
    // `owner` groups callbacks for unschedule_all (a scene layer, say); it may be null.
    ScheduleId schedule_every_frame(const void* owner, std::function<void(float dt)> callback);
    void unschedule(ScheduleId id);
    void unschedule_all(const void* owner);
    void clear();
    std::size_t scheduled() const;

    // Runs every callback scheduled before this call, with the seconds since the last frame.
    void run(float dt);

private:
    struct Entry {
        ScheduleId id;
        const void* owner;
        std::function<void(float)> callback;
        bool active = true;
    };
    void drop_inactive();

    std::vector<std::shared_ptr<Entry>> entries_;
    ScheduleId next_id_ = 1;
};

} // namespace vx
