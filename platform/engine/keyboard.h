#pragma once
// The keyboard: the one entry through which typing reaches the edit box that is editing. At
// most one box edits at a time; a box that begins editing ends the one before. A desktop
// backend feeds its keys here, and tests call the same operations.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace vx {

class EditBox;
class Node;

class Keyboard {
public:
    // The box that edits now; null when none. A box that is hidden, has left the running scene
    // or is gone stops editing first.
    EditBox* editing_box();
    bool editing() { return editing_box() != nullptr; }

    // Each change reaches the box's delegate with the whole new text; a step that changes
    // nothing (typing at the maximum length, erasing an empty text) tells it nothing.
    // Typed UTF-8 is appended and cut at the box's maximum length.
    void type_text(std::string_view utf8);
    // Removes the last whole character.
    void erase();
    void line_break() { type_text("\n"); }
    // Clipboard text is typed with its "\r\n" and "\r" line ends made "\n".
    void paste(std::string_view text);
    // The return key: the delegate hears it, then editing ends.
    void press_return();
    // False when no box was editing.
    bool end_editing();

    // Ends the editing of a box that is hidden or has left the running scene (each frame).
    void check_editing_box() { editing_box(); }
    // Told true when editing starts and false when it stops (a backend's text input follows it).
    void set_activity_listener(std::function<void(bool)> listener) { activity_listener_ = std::move(listener); }
    // No box and no listener.
    void reset();

    // The edit box's own side: it begins and ends editing here.
    void attach(EditBox& box);
    void detach(const EditBox& box);

private:
    void tell_activity(bool active);

    std::weak_ptr<Node> owner_; // keeps track of the box's life
    EditBox* box_ = nullptr;
    std::function<void(bool)> activity_listener_;
};

// The one keyboard of the program.
Keyboard& keyboard();

} // namespace vx
