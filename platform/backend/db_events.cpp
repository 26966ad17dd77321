/*
 * Turns a step from one value to another into listener calls on the main thread.
 * post_listener_events works out what to report during the call and posts it with its own
 * snapshots: a single one for a value listener, the list from child_changes for a child listener.
 * The shared removed flag is read when the posted function runs, so a listener removed in between
 * hears nothing.
 */
#include "platform/backend/db_events.h"

#include "platform/engine/main_thread.h"

#include <utility>
#include <vector>

namespace vx::db {
namespace {

enum class ChildEvent { added, changed, removed };

struct ChildChange {
    ChildEvent event;
    DataSnapshot child;
};

// The changes between two values seen as maps of children, in key order.
std::vector<ChildChange> child_changes(const Value& before, const Value& after)
{
    std::vector<ChildChange> changes;
    const auto& old_children = before.as_map();
    const auto& new_children = after.as_map();
    auto a = old_children.begin();
    auto b = new_children.begin();
    // Walks both maps side by side, which relies on their being sorted by key. From {a:1, b:2} to
    // {b:3, c:4} it gives a removed, b changed, c added; equal children give nothing.
    while (a != old_children.end() || b != new_children.end()) {
        if (b == new_children.end() || (a != old_children.end() && a->first < b->first)) {
            // A removed child is reported with its old value, as the new map no longer has one.
            changes.push_back({ChildEvent::removed, DataSnapshot(a->first, a->second)});
            ++a;
        } else if (a == old_children.end() || b->first < a->first) {
            changes.push_back({ChildEvent::added, DataSnapshot(b->first, b->second)});
            ++b;
        } else {
            if (!(a->second == b->second))
                changes.push_back({ChildEvent::changed, DataSnapshot(b->first, b->second)});
            ++a;
            ++b;
        }
    }
    return changes;
}

} // namespace

void post_listener_events(const ListenerTarget& target, const std::string& key, const Value& before,
                          const Value& now, bool first)
{
    auto removed = target.removed;
    if (target.value_listener) {
        // The first delivery goes out even when the value equals `before`, so a listener on an
        // absent node still gets its initial call.
        if (!first && now == before)
            return;
        vx::post_to_main_thread([removed, listener = target.value_listener, snapshot = DataSnapshot(key, now)] {
            if (!*removed)
                listener->OnValueChanged(snapshot);
        });
        return;
    }
    if (!target.child_listener)
        return;
    auto changes = child_changes(first ? Value() : before, now);
    if (changes.empty())
        return;
    vx::post_to_main_thread([removed, listener = target.child_listener, changes = std::move(changes)] {
        for (const auto& change : changes) {
            // Read again before each child, because a callback may remove the listener partway
            // through the list.
            if (*removed)
                return;
            if (change.event == ChildEvent::added)
                listener->OnChildAdded(change.child);
            else if (change.event == ChildEvent::changed)
                listener->OnChildChanged(change.child);
            else
                listener->OnChildRemoved(change.child);
        }
    });
}

} // namespace vx::db
