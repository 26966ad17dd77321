/*
 * Turns typing, pasting and erasing into whole new texts for the box being edited. These
 * operations reach it through editing_box(), which forgets a box that is gone and ends one that is
 * hidden or out of the scene. The raw box_ is paired with a weak owner_ that tells whether it may
 * still be used.
 */
#include "platform/engine/keyboard.h"

#include "platform/engine/director.h"
#include "platform/engine/edit_box.h"
#include "platform/engine/input_dispatcher.h"
#include "platform/engine/utf8.h"

namespace vx {
namespace {

std::string with_unix_line_ends(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            out += text[i];
            continue;
        }
        out += '\n';
        // A "\r\n" pair counts once: "a\r\nb\rc" becomes "a\nb\nc".
        if (i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
    }
    return out;
}

} // namespace

EditBox* Keyboard::editing_box()
{
    if (box_ == nullptr)
        return nullptr;
    // The box is already destroyed here, so it cannot be told; only the pointer is cleared and the
    // listener informed.
    if (owner_.expired()) {
        box_ = nullptr;
        tell_activity(false);
        return nullptr;
    }
    if (!box_->visible_in_tree() || !in_tree_of(*box_, director().scene())) {
        box_->end_editing();
        return nullptr;
    }
    return box_;
}

void Keyboard::attach(EditBox& box)
{
    // The same address with an expired owner means a new box standing where a dead one was, so it
    // is attached afresh.
    if (box_ == &box && !owner_.expired())
        return;
    if (EditBox* previous = editing_box())
        previous->end_editing();
    box_ = &box;
    owner_ = box.weak_from_this();
    tell_activity(true);
}

void Keyboard::detach(const EditBox& box)
{
    // A late call from a box that is no longer the current one must not stop its successor.
    if (box_ != &box)
        return;
    box_ = nullptr;
    owner_.reset();
    tell_activity(false);
}

void Keyboard::tell_activity(bool active)
{
    // The copy keeps the function alive while it runs, even if it replaces or resets the listener.
    if (auto listener = activity_listener_)
        listener(active);
}

void Keyboard::type_text(std::string_view utf8)
{
    if (EditBox* box = editing_box(); box && !utf8.empty())
        box->enter_text(box->text() + std::string(utf8));
}

void Keyboard::paste(std::string_view text) { type_text(with_unix_line_ends(text)); }

void Keyboard::erase()
{
    EditBox* box = editing_box();
    if (!box || box->text().empty())
        return;
    box->enter_text(utf8_without_last_character(box->text()));
}

void Keyboard::press_return()
{
    if (EditBox* box = editing_box())
        box->press_return();
}

bool Keyboard::end_editing()
{
    EditBox* box = editing_box();
    if (!box)
        return false;
    box->end_editing();
    return true;
}

void Keyboard::reset()
{
    box_ = nullptr;
    owner_.reset();
    activity_listener_ = nullptr;
}

Keyboard& keyboard()
{
    static Keyboard the_keyboard;
    return the_keyboard;
}

} // namespace vx
