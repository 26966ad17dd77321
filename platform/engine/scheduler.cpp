/*
 * Holds callbacks as shared entries and calls the active ones in order. Unscheduling clears an
 * entry's flag as well as dropping it from the list, because a running frame walks its own copy of
 * the list and sees only the flag.
 */
#include "platform/engine/scheduler.h"

#include <algorithm>

namespace vx {

ScheduleId Scheduler::schedule_every_frame(const void* owner, std::function<void(float dt)> callback)
{
    const ScheduleId id = next_id_++;
    entries_.push_back(std::make_shared<Entry>(Entry{id, owner, std::move(callback)}));
    return id;
}

void Scheduler::unschedule(ScheduleId id)
{
    for (auto& entry : entries_)
        if (entry->id == id)
            entry->active = false;
    drop_inactive();
}

void Scheduler::unschedule_all(const void* owner)
{
    for (auto& entry : entries_)
        if (entry->owner == owner)
            entry->active = false;
    drop_inactive();
}

void Scheduler::clear()
{
    for (auto& entry : entries_)
        entry->active = false;
    entries_.clear();
}

std::size_t Scheduler::scheduled() const { return entries_.size(); }

void Scheduler::drop_inactive()
{
    std::erase_if(entries_, [](const std::shared_ptr<Entry>& e) { return !e->active; });
}

void Scheduler::run(float dt)
{
    // A snapshot: callbacks may schedule and unschedule while the frame runs.
    const std::vector<std::shared_ptr<Entry>> frame = entries_;
    // The flag is tested just before each call, so a callback can stop a later one in the same
    // frame. The copy keeps an entry alive while its own callback unschedules it.
    for (const auto& entry : frame)
        if (entry->active)
            entry->callback(dt);
}

} // namespace vx
