#pragma once
// What a listener hears when the value at its path goes from one value to another, posted to
// the main thread. Shared by the backends so that they report changes alike.
#include "platform/backend/db_client.h"

#include <atomic>
#include <memory>
#include <string>

namespace vx::db {

struct ListenerTarget {
    std::shared_ptr<ValueListener> value_listener; // one of the two is set
    std::shared_ptr<ChildListener> child_listener;
    std::shared_ptr<std::atomic<bool>> removed = std::make_shared<std::atomic<bool>>(false);
};

// A value listener hears `now` when it differs from `before` or on the first delivery; a child
// listener hears Added, Changed and Removed per child in key order (every child Added on the
// first delivery, where `before` is null). A removed listener hears nothing.
void post_listener_events(const ListenerTarget& target, const std::string& key, const Value& before,
                          const Value& now, bool first);

} // namespace vx::db
