/*
 * Passes SDL text and key events to the engine's keyboard while it is editing, and switches SDL's
 * text input on and off to match. True means the event was consumed; when nothing is being edited,
 * every event is left to the caller.
 */
#include "platform/desktop/text_input.h"

#include "platform/engine/keyboard.h"

namespace vx {

void TextInput::install()
{
    keyboard().set_activity_listener([](bool active) {
        if (active)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    });
    // SDL starts with text input on.
    if (keyboard().editing())
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

// Leaves SDL's text input in whatever state it was last switched to.
void TextInput::uninstall() { keyboard().set_activity_listener(nullptr); }

bool TextInput::handle(const SDL_Event& event)
{
    if (!keyboard().editing())
        return false;
    switch (event.type) {
    case SDL_TEXTINPUT:
        keyboard().type_text(event.text.text);
        return true;
    case SDL_KEYDOWN:
        return handle_key(event.key);
    default:
        return false;
    }
}

bool TextInput::handle_key(const SDL_KeyboardEvent& key)
{
    const Uint16 mods = key.keysym.mod;
    switch (key.keysym.sym) {
    case SDLK_BACKSPACE:
        keyboard().erase();
        return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        if ((mods & KMOD_SHIFT) != 0)
            keyboard().line_break();
        else
            keyboard().press_return();
        return true;
    case SDLK_v:
        // A plain v is declined here because its character arrives separately as SDL_TEXTINPUT.
        if ((mods & KMOD_CTRL) == 0)
            return false;
        if (char* clipboard = SDL_GetClipboardText()) {
            keyboard().paste(clipboard);
            // SDL allocated this string, so SDL must free it.
            SDL_free(clipboard);
        }
        return true;
    default:
        return false;
    }
}

} // namespace vx
