#include "platform/desktop/font_library.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace vx {
namespace {

// Each face is the first of its candidate files that exists (Debian's font packages).
const std::vector<std::vector<const char*>> kFaceCandidates = {
    {"/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
     "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"},
    {"/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf",
     "/usr/share/fonts/truetype/noto/NotoNaskhArabic-Regular.ttf"},
    {"/usr/share/fonts/truetype/noto/NotoSansHebrew-Regular.ttf"},
    {"/usr/share/fonts/truetype/noto/NotoSansThai-Regular.ttf"},
    {"/usr/share/fonts/truetype/noto/NotoSansDevanagari-Regular.ttf"},
    {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
     "/usr/share/fonts/truetype/noto/NotoSansCJK-Regular.ttc"},
    {"/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf"},
};
const std::vector<const char*> kBoldCandidates = {"/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf",
                                                  "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf"};

// Larger labels are drawn at this size and would make pictures too big to upload.
constexpr int kLargestPixelSize = 1000;

// Where a line begins across a picture that is `spare` pixels wider than the line.
int line_start(LineAlignment alignment, bool right_to_left, int spare)
{
    switch (alignment) {
    case LineAlignment::left:
        return 0;
    case LineAlignment::center:
        return spare / 2;
    case LineAlignment::right:
        return spare;
    case LineAlignment::natural:
        break;
    }
    return right_to_left ? spare : 0;
}

bool exists(const char* path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

} // namespace

int font_pixel_size(float font_size)
{
    if (!(font_size > 0))
        return 0;
    return std::clamp(static_cast<int>(std::lround(font_size)), 1, kLargestPixelSize);
}

bool is_bold_font_name(const std::string& font_name) { return font_name == "Bold" || font_name == "bold"; }

FontLibrary::FontLibrary() = default;

FontLibrary::~FontLibrary() { close(); }

bool FontLibrary::open()
{
    close();
    for (const auto& candidates : kFaceCandidates) {
        const auto found = std::find_if(candidates.begin(), candidates.end(), exists);
        if (found != candidates.end())
            faces_.emplace_back(*found);
        else if (faces_.empty())
            return false; // no main font
    }
    const auto bold = std::find_if(kBoldCandidates.begin(), kBoldCandidates.end(), exists);
    if (bold != kBoldCandidates.end())
        bold_file_ = *bold;
    return true;
}

void FontLibrary::close()
{
    for (auto& entry : fonts_)
        if (entry.second != nullptr)
            TTF_CloseFont(entry.second);
    fonts_.clear();
    faces_.clear();
    bold_file_.clear();
}

TTF_Font* FontLibrary::font(int face, int pixel_size, bool bold)
{
    if (face < 0 || face >= static_cast<int>(faces_.size()) || pixel_size <= 0)
        return nullptr;
    // Only the main face has a bold file; the other scripts keep their regular faces.
    bold = bold && face == 0 && !bold_file_.empty();
    const auto key = std::make_tuple(face, pixel_size, bold);
    if (auto it = fonts_.find(key); it != fonts_.end())
        return it->second;
    // A file that fails to open is remembered as null, so it is not tried again each frame.
    const std::string& file = bold ? bold_file_ : faces_[static_cast<std::size_t>(face)];
    TTF_Font* opened = TTF_OpenFont(file.c_str(), pixel_size);
    fonts_[key] = opened;
    return opened;
}

int FontLibrary::face_for(char32_t ch, int preferred)
{
    // The glyph test does not depend on the size; a small size keeps the probe fonts cheap.
    constexpr int kProbeSize = 16;
    auto provides = [&](int face) {
        TTF_Font* f = font(face, kProbeSize);
        return f != nullptr && TTF_GlyphIsProvided32(f, ch) != 0;
    };
    if (provides(preferred))
        return preferred;
    for (int face = 0; face < static_cast<int>(faces_.size()); ++face)
        if (face != preferred && provides(face))
            return face;
    return 0;
}

TTF_Font* FontLibrary::prepared_font(const TextRun& run, int pixel_size, bool bold)
{
    TTF_Font* f = font(run.face, pixel_size, bold);
    if (f == nullptr)
        return nullptr;
    // Without HarfBuzz in SDL_ttf these fail and the text is drawn unshaped, left to right.
    TTF_SetFontDirection(f, run.right_to_left ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(f, run.script);
    return f;
}

int FontLibrary::run_width(const TextRun& run, int pixel_size, bool bold)
{
    TTF_Font* f = prepared_font(run, pixel_size, bold);
    int width = 0;
    int height = 0;
    if (f == nullptr || TTF_SizeUTF8(f, utf32_to_utf8(run.text).c_str(), &width, &height) != 0)
        return 0;
    return width;
}

int FontLibrary::face_covering(const std::u32string& line)
{
    constexpr int kProbeSize = 16;
    auto covers = [&](int face) {
        TTF_Font* f = font(face, kProbeSize);
        return f != nullptr &&
               std::all_of(line.begin(), line.end(), [f](char32_t ch) { return TTF_GlyphIsProvided32(f, ch) != 0; });
    };
    // The main font first, then the others from the last: the general Noto Sans draws Latin
    // letters the main font lacks before the script fonts would.
    const int faces = static_cast<int>(faces_.size());
    if (faces > 0 && covers(0))
        return 0;
    for (int face = faces - 1; face > 0; --face)
        if (covers(face))
            return face;
    return -1;
}

std::vector<TextLine> FontLibrary::lines_in_faces(const std::string& text)
{
    std::vector<TextLine> lines;
    for (const auto& logical : split_lines(text)) {
        // A line one font covers is drawn in that font alone, so its letters match; else each
        // letter takes the first font that has it.
        const int whole = face_covering(logical);
        const FaceChooser choose = [this, whole](char32_t ch, int preferred) {
            return whole >= 0 ? whole : face_for(ch, preferred);
        };
        lines.push_back(lay_out_line(logical, choose));
    }
    return lines;
}

std::vector<FontLibrary::LaidOutLine> FontLibrary::lay_out(const std::string& text, int pixel_size, bool bold)
{
    std::vector<LaidOutLine> lines;
    for (TextLine& line : lines_in_faces(text)) {
        LaidOutLine laid{std::move(line), 0};
        for (const auto& run : laid.line.runs)
            laid.width += run_width(run, pixel_size, bold);
        lines.push_back(std::move(laid));
    }
    return lines;
}

Size FontLibrary::measure(const std::string& text, float font_size, bool bold)
{
    const int pixel_size = font_pixel_size(font_size);
    TTF_Font* main_font = font(0, pixel_size, bold);
    if (text.empty() || main_font == nullptr)
        return {};
    const auto lines = lay_out(text, pixel_size, bold);
    int width = 0;
    for (const auto& line : lines)
        width = std::max(width, line.width);
    return {static_cast<float>(width), static_cast<float>(TTF_FontLineSkip(main_font) * static_cast<int>(lines.size()))};
}

SDL_Surface* FontLibrary::render(const std::string& text, float font_size, Color3 color, bool bold,
                                 LineAlignment alignment)
{
    const int pixel_size = font_pixel_size(font_size);
    TTF_Font* main_font = font(0, pixel_size, bold);
    if (text.empty() || main_font == nullptr)
        return nullptr;
    const auto lines = lay_out(text, pixel_size, bold);
    int width = 0;
    for (const auto& line : lines)
        width = std::max(width, line.width);
    const int line_skip = TTF_FontLineSkip(main_font);
    const int height = line_skip * static_cast<int>(lines.size());
    if (width <= 0 || height <= 0)
        return nullptr;
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (canvas == nullptr)
        return nullptr;
    SDL_FillRect(canvas, nullptr, SDL_MapRGBA(canvas->format, color.r, color.g, color.b, 0));
    const SDL_Color ink{color.r, color.g, color.b, 255};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto& line = lines[i];
        int x = line_start(alignment, line.line.right_to_left, width - line.width);
        for (const auto& run : line.line.runs) {
            TTF_Font* f = prepared_font(run, pixel_size, bold);
            SDL_Surface* piece = f ? TTF_RenderUTF8_Blended(f, utf32_to_utf8(run.text).c_str(), ink) : nullptr;
            if (piece == nullptr)
                continue;
            // Runs of other fonts sit on the main font's baseline.
            const int y = static_cast<int>(i) * line_skip + TTF_FontAscent(main_font) - TTF_FontAscent(f);
            SDL_Rect at{x, y, piece->w, piece->h};
            // Pieces overlap (tall scripts reach into the next line): they are blended. On a
            // canvas of the ink's colour at alpha 0 this adds up coverage and keeps the colour exact.
            SDL_SetSurfaceBlendMode(piece, SDL_BLENDMODE_BLEND);
            SDL_BlitSurface(piece, nullptr, canvas, &at);
            x += piece->w;
            SDL_FreeSurface(piece);
        }
    }
    return canvas;
}

Size FontMetrics::measure(const std::string& text, const std::string& font_name, float font_size) const
{
    return fonts_->measure(text, font_size, is_bold_font_name(font_name));
}

} // namespace vx
