#pragma once
// Every change of how the scene looks (a node's transform, visibility, opacity or place in the
// tree, a picture, a text, a widget's state) counts here, so a backend that keeps its last
// picture draws again only after a change.
#include <cstdint>
#include <utility>

namespace vx {

std::uint64_t scene_changes();
void mark_scene_changed();

// Sets `field` to `value`, counting a change when they differ.
template <typename T, typename U>
void change_look(T& field, U&& value)
{
    if (field == value)
        return;
    field = std::forward<U>(value);
    mark_scene_changed();
}

} // namespace vx
