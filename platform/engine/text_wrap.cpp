/*
 * Breaks text into lines that fit a width, measuring with the metrics it is given. wrap_lines
 * splits at line breaks and hands each paragraph to one LineBreaker, which gathers words in line_
 * for as long as they fit and appends finished lines to the result. A word that does not fit
 * starts a new line through place_alone, which cuts it between characters if it is too wide even
 * there.
 */
#include "platform/engine/text_wrap.h"

#include "platform/engine/utf8.h"

#include <string_view>

namespace vx {
namespace {

// The byte offsets at which the characters of `word` begin (the first at 0), and its end.
std::vector<std::size_t> character_bounds(std::string_view word)
{
    // The bound at 0 is entered untested, so stray continuation bytes at the front stay with the
    // first character. "aéb" gives 0, 1, 3, 4.
    std::vector<std::size_t> bounds{0};
    for (std::size_t i = 1; i < word.size(); ++i)
        if (starts_utf8_character(word[i]))
            bounds.push_back(i);
    bounds.push_back(word.size());
    return bounds;
}

// Keeps references to the font name, the metrics and the output vector, so it must not outlive
// them. Between words its only changing state is line_, the line still being filled.
class LineBreaker {
public:
    LineBreaker(const std::string& font_name, float font_size, float width, const TextMetrics& metrics,
                std::vector<std::string>& lines)
        : font_name_(font_name), font_size_(font_size), width_(width), metrics_(metrics), lines_(lines)
    {
    }

    void paragraph(std::string_view text)
    {
        line_.clear();
        bool first_word = true;
        while (true) {
            const auto space = text.find(' ');
            // Two spaces in a row give an empty word here, which keeps the second space in the
            // line while it fits.
            add_word(text.substr(0, space), first_word);
            first_word = false;
            if (space == std::string_view::npos)
                break;
            text.remove_prefix(space + 1);
        }
        // Pushed even when empty, so a blank paragraph stays a blank line.
        lines_.push_back(line_);
    }

private:
    bool fits(const std::string& candidate) const
    {
        return metrics_.measure(candidate, font_name_, font_size_).width <= width_;
    }

    void add_word(std::string_view word, bool first_word)
    {
        std::string candidate = line_;
        // The flag decides, not an empty line_, so that a space at the start of a paragraph is
        // kept.
        if (!first_word)
            candidate += ' ';
        candidate += word;
        if (fits(candidate)) {
            line_ = std::move(candidate);
            return;
        }
        // Skipped when nothing was gathered; otherwise a first word that is too wide would leave a
        // blank line above it.
        if (!line_.empty())
            lines_.push_back(line_);
        line_.clear();
        place_alone(word);
    }

    // A word that starts a line: it breaks between characters while it is wider than the width.
    void place_alone(std::string_view word)
    {
        while (!fits(std::string(word))) {
            const std::size_t cut = widest_fitting_prefix(word);
            // Also ends the loop for an empty word, whose cut is 0.
            if (cut >= word.size())
                break; // one character wider than the width: it keeps its line
            lines_.emplace_back(word.substr(0, cut));
            word.remove_prefix(cut);
        }
        // The remainder stays open, so the next word can still join it.
        line_ = word;
    }

    // The byte length of the longest prefix of whole characters that fits, at least one character.
    std::size_t widest_fitting_prefix(std::string_view word) const
    {
        // Binary search, which relies on a longer prefix never measuring narrower. With characters
        // 6 wide and a width of 20, "abcdefg" tries 4 (24, too wide), 2 (12) and 3 (18), and
        // returns 3 bytes.
        const std::vector<std::size_t> bounds = character_bounds(word);
        std::size_t low = 1; // characters known to be kept
        std::size_t high = bounds.size() - 1;
        while (low < high) {
            // Rounded up so that low = middle makes progress; rounded down, low 1 and high 2 would
            // try 1 forever.
            const std::size_t middle = (low + high + 1) / 2;
            if (fits(std::string(word.substr(0, bounds[middle]))))
                low = middle;
            else
                high = middle - 1;
        }
        return bounds[low];
    }

    const std::string& font_name_;
    float font_size_;
    float width_;
    const TextMetrics& metrics_;
    std::vector<std::string>& lines_;
    std::string line_;
};

} // namespace

std::vector<std::string> wrap_lines(const std::string& text, const std::string& font_name, float font_size, float width,
                                    const TextMetrics& metrics)
{
    std::vector<std::string> lines;
    if (text.empty())
        return lines;
    LineBreaker breaker(font_name, font_size, width, metrics, lines);
    std::string_view rest(text);
    while (true) {
        const auto end = rest.find('\n');
        const std::string_view paragraph = rest.substr(0, end);
        if (width > 0)
            breaker.paragraph(paragraph);
        else
            lines.emplace_back(paragraph);
        if (end == std::string_view::npos)
            break;
        rest.remove_prefix(end + 1);
    }
    return lines;
}

std::string join_lines(const std::vector<std::string>& lines)
{
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += '\n';
        text += lines[i];
    }
    return text;
}

} // namespace vx
