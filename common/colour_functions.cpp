/*
 * Blends packed colours and converts HSL to RGB channels. The blend computes each 8-bit channel in
 * its own bit position, so the three results join by OR. The HSL conversion derives two levels, p
 * and q, from lightness and saturation, then reads red, green and blue off one hue curve at points
 * about a third of a turn apart.
 */
#include "common/colour_functions.h"

namespace {

unsigned blend_channel(unsigned c1, unsigned c2, int shift, float t)
{
    const float from = static_cast<float>((c1 >> shift) & 0xFF);
    const float to = static_cast<float>((c2 >> shift) & 0xFF);
    return static_cast<unsigned>(t * to + (1.0f - t) * from) << shift;
}

// One channel in whole percent from its hue t; the constants are the ones the colours were
// tuned with, not exact thirds.
int hue_to_percent(float p, float q, float t)
{
    // Stays p when no branch applies, which is the last third of the hue circle.
    float v = p;
    if (6.0f * t < 1.0f)
        v = p + (q - p) * 6.0f * t;
    else if (2.0f * t < 1.0f)
        v = q;
    else if (3.0f * t < 2.0f)
        v = p + (q - p) * (0.66666f - t) * 6.0f;
    return static_cast<int>(100.0f * v);
}

unsigned percent_to_channel(int percent)
{
    return static_cast<unsigned>(static_cast<int>(static_cast<float>(percent) / 100.0f * 255.0f));
}

} // namespace

unsigned RGBtoRGB_by_ratio(unsigned c1, unsigned c2, float t)
{
    // Written as a negation so that a NaN also becomes 0.
    if (!(t > 0.0f))
        t = 0.0f;
    else if (t > 1.0f)
        t = 1.0f;
    return blend_channel(c1, c2, 16, t) | blend_channel(c1, c2, 8, t) | blend_channel(c1, c2, 0, t);
}

void HSLtoRGB(unsigned& r, unsigned& g, unsigned& b, int h, int s, int l)
{
    // Without saturation all three channels equal the lightness, a grey: l = 50 gives 127 each.
    int red = l;
    int green = l;
    int blue = l;
    if (s != 0) {
        const float L = static_cast<float>(l) / 100.0f;
        const float S = static_cast<float>(s) / 100.0f;
        const float H = static_cast<float>(h) / 360.0f;
        const float q = L < 0.5f ? L * (1.0f + S) : L + S - L * S;
        const float p = 2.0f * L - q;
        // One wrap is enough for h from 0 to 360: H = 0.9 gives 1.23333, then 0.23333.
        float red_hue = H + 0.33333f;
        if (red_hue > 1.0f)
            red_hue -= 1.0f;
        float blue_hue = H - 0.33333f;
        if (blue_hue < 0.0f)
            blue_hue += 1.0f;
        red = hue_to_percent(p, q, red_hue);
        green = hue_to_percent(p, q, H);
        blue = hue_to_percent(p, q, blue_hue);
    }
    r = percent_to_channel(red);
    g = percent_to_channel(green);
    b = percent_to_channel(blue);
}
