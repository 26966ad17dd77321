#pragma once
// Small pieces shared by the menu and dialog layouts.
#include "platform/engine/sprite.h"
#include "platform/engine/texture.h"

#include <initializer_list>
#include <span>
#include <string>

// A set of button ids and the picture pair they show.
struct C_colour_class {
    std::initializer_list<int> ids;
    const char* normal;
    const char* pressed;
};

// The class that lists `text_nr`; null when none does.
const C_colour_class* gf_colour_class_of(int text_nr, std::span<const C_colour_class> classes);

// The text of the row whose widget id is `widget_id`, in the current language. The place buttons
// of the players type and colour dialog (394..401) and the filter dialog's sliders (468..471) have
// ids beyond the language tables: their texts are among the game's own.
std::string gf_row_text(int widget_id);

// Every backslash of a caption (a soft break) replaced by `with`.
std::string gf_soft_breaks(const std::string& text, const char* with);

// The third of a picture's width that maps to one layout unit; 1 without a picture.
float gf_third_of_width(const vx::TexturePtr& texture);

// Scales a background picture so that it covers a W x H window, centred on it.
void gf_cover_window(vx::Sprite& background, float W, float H);
