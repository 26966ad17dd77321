/*
 * Measures text by counting characters, without a font, and holds the metrics in use. While no
 * metrics are installed the built-in fixed measure answers, so text_metrics always has an object
 * to return.
 */
#include "platform/engine/text_metrics.h"

#include "platform/engine/utf8.h"

#include <algorithm>
#include <string_view>

namespace vx {
namespace {

const FixedAdvanceMetrics g_fixed_metrics;
const TextMetrics* g_metrics = nullptr;

int utf8_characters(std::string_view text)
{
    return static_cast<int>(std::count_if(text.begin(), text.end(), starts_utf8_character));
}

} // namespace

Size FixedAdvanceMetrics::measure(const std::string& text, const std::string&, float font_size) const
{
    // Written as a negation so that a NaN size measures 0 by 0 too.
    if (text.empty() || !(font_size > 0))
        return {};
    int widest = 0, lines = 0;
    std::string_view rest(text);
    // A trailing line break adds an empty line: "ab\nabcd\n" at size 10 is 4 characters wide and 3
    // lines high, so 24 by 36.
    while (true) {
        const auto end = rest.find('\n');
        widest = std::max(widest, utf8_characters(rest.substr(0, end)));
        ++lines;
        if (end == std::string_view::npos)
            break;
        rest.remove_prefix(end + 1);
    }
    return {0.6f * font_size * static_cast<float>(widest), 1.2f * font_size * static_cast<float>(lines)};
}

const TextMetrics& text_metrics() { return g_metrics ? *g_metrics : g_fixed_metrics; }
void set_text_metrics(const TextMetrics* metrics) { g_metrics = metrics; }

} // namespace vx
