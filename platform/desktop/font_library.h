#pragma once
// The fonts labels are drawn with: Liberation Sans stands in for "Arial" (and any other system
// font name), Liberation Sans Bold for "Bold" and "bold", and Noto fonts draw the scripts it
// lacks (Arabic, Hebrew, Thai, Chinese, Japanese, Korean). Fonts open on first use at each
// pixel size. Needs SDL_ttf initialised.
#include "platform/desktop/text_runs.h"
#include "platform/engine/color.h"
#include "platform/engine/geometry.h"
#include "platform/engine/renderer.h"
#include "platform/engine/text_metrics.h"

#include <SDL_ttf.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace vx {

class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Finds the font files; false when the main font is missing (labels then draw nothing).
    bool open();
    void close();
    bool is_open() const { return !faces_.empty(); }
    // The font files in use, the main one first.
    const std::vector<std::string>& face_files() const { return faces_; }

    // The laid-out size, as the headless measure does it but with the fonts' real advances:
    // each line as high as the main font's line skip, the widest line giving the width.
    // `bold` draws Latin text in the bold face (the bold file missing, in the regular one).
    Size measure(const std::string& text, float font_size, bool bold = false);
    // The text in `color` on a transparent background, its lines placed across the widest as
    // `alignment` says; null for empty text, a size of 0 or below, or when drawing fails. The
    // caller frees it.
    SDL_Surface* render(const std::string& text, float font_size, Color3 color, bool bold = false,
                        LineAlignment alignment = LineAlignment::natural);

    // The face that has a glyph for `ch`: `preferred` when it does, else the first that does,
    // else the main font.
    int face_for(char32_t ch, int preferred);
    // The lines of `text` split into runs of one face each: a line that one font covers whole
    // is one face throughout (the main font first), else each letter takes face_for.
    std::vector<TextLine> lines_in_faces(const std::string& text);

private:
    struct LaidOutLine {
        TextLine line;
        int width = 0;
    };
    TTF_Font* font(int face, int pixel_size, bool bold = false);
    // A face with a glyph for every character of `line`; -1 when none has them all.
    int face_covering(const std::u32string& line);
    TTF_Font* prepared_font(const TextRun& run, int pixel_size, bool bold);
    std::vector<LaidOutLine> lay_out(const std::string& text, int pixel_size, bool bold);
    int run_width(const TextRun& run, int pixel_size, bool bold);

    std::vector<std::string> faces_;
    std::string bold_file_; // the main face's bold, "" when missing
    std::map<std::tuple<int, int, bool>, TTF_Font*> fonts_; // (face, pixel size, bold)
};

// The measure of labels while the desktop backend runs.
class FontMetrics : public TextMetrics {
public:
    explicit FontMetrics(FontLibrary& fonts) : fonts_(&fonts) {}
    Size measure(const std::string& text, const std::string& font_name, float font_size) const override;

private:
    FontLibrary* fonts_;
};

// Font sizes become whole pixels, at least 1; 0 for a size of 0 or below.
int font_pixel_size(float font_size);
// "Bold" and "bold" name the bold face.
bool is_bold_font_name(const std::string& font_name);

} // namespace vx
