#pragma once
// Breaking text into lines no wider than a width, measured by the installed text metrics, so a
// label's size and its drawing agree whichever metrics are in use.
#include "platform/engine/text_metrics.h"

#include <string>
#include <vector>

namespace vx {

// The lines of UTF-8 `text` in `font_name` at `font_size`: every "\n" ends a line, and with a
// `width` above 0 a line that would be wider breaks at its last space that fits (the space
// itself is dropped); a word wider than `width` on its own breaks between characters, keeping
// at least one character per line. Empty text gives no lines.
std::vector<std::string> wrap_lines(const std::string& text, const std::string& font_name, float font_size, float width,
                                    const TextMetrics& metrics);

// The lines joined by "\n".
std::string join_lines(const std::vector<std::string>& lines);

} // namespace vx
