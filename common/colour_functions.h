#pragma once
// Colour conversions on 0xRRGGBB values and 0..255 channels.

// Blend of two 0xRRGGBB colours: t is clamped to 0..1 and each channel becomes the truncated
// t * c2 + (1 - t) * c1. The result holds 24 bits.
unsigned RGBtoRGB_by_ratio(unsigned c1, unsigned c2, float t);

// HSL (hue in degrees, saturation and lightness in percent) to 0..255 channels, truncating twice:
// first to whole percent, then to the channel.
void HSLtoRGB(unsigned& r, unsigned& g, unsigned& b, int h, int s, int l);
