#pragma once
// The keyboard's typing, from SDL to the engine's keyboard (vx::keyboard()). SDL's text input
// is on only while an edit box edits. While one does:
// - typed UTF-8 is added to the text;
// - Backspace erases the last character;
// - Return ends editing, Shift+Return types a line break;
// - Ctrl+V pastes the clipboard's text.
// Escape stays with the keys (it reaches the engine as the back key, which ends the editing).
#include <SDL.h>

namespace vx {

class TextInput {
public:
    // Lets the keyboard turn SDL's text input on and off; it starts off.
    void install();
    void uninstall();
    // True when the event was typing for the box that edits.
    bool handle(const SDL_Event& event);

private:
    bool handle_key(const SDL_KeyboardEvent& key);
};

} // namespace vx
