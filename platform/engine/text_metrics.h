#pragma once
// How labels measure their text. The measure must be synchronous: layouts read a label's size
// right after changing its text.
#include "platform/engine/geometry.h"

#include <limits>
#include <string>

namespace vx {

class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    // The laid-out size of UTF-8 `text` ("\n" breaks lines) in `font_name` at `font_size`.
    virtual Size measure(const std::string& text, const std::string& font_name, float font_size) const = 0;
    // The largest label the drawing backend can draw, in pixels on either side. A label above it
    // cannot be drawn and measures 0 by 0; measures of parts of a text (wrapping) are not limited.
    virtual float drawable_limit() const { return std::numeric_limits<float>::infinity(); }
};

// The headless measure, the same on every machine: each UTF-8 character is 0.6 * size wide,
// each line 1.2 * size high; the widest line gives the width. Empty text, and any text at a
// size of 0 or below, measures 0 by 0.
class FixedAdvanceMetrics : public TextMetrics {
public:
    Size measure(const std::string& text, const std::string& font_name, float font_size) const override;
};

// The fixed-advance measure with a drawing backend's limit: labels above `limit` pixels on a side
// cannot be drawn and measure 0 by 0, as labels that fail to draw do. Tests install it to reach
// the callers' failure paths.
class DrawLimitedMetrics : public FixedAdvanceMetrics {
public:
    explicit DrawLimitedMetrics(float limit = 4000) : limit_(limit) {}
    float drawable_limit() const override { return limit_; }

private:
    float limit_;
};

const TextMetrics& text_metrics();
// nullptr restores the fixed-advance measure. The caller keeps `metrics` alive while installed;
// labels measured before the change keep their size until their text or size changes.
void set_text_metrics(const TextMetrics* metrics);

} // namespace vx
