#pragma once
// A tile position: two signed bytes.
#include <cstdint>
#include <cstdlib>

struct CBPT
{
    int8_t x = 0;
    int8_t y = 0;

    CBPT() = default;
    constexpr CBPT(int x_, int y_) : x(static_cast<int8_t>(x_)), y(static_cast<int8_t>(y_)) {}

    // y*256 + x, each byte taken unsigned; 0 means no tile.
    constexpr uint16_t f_packed() const
    {
        return static_cast<uint16_t>((static_cast<uint8_t>(y) << 8) | static_cast<uint8_t>(x));
    }
    static constexpr CBPT f_from_packed(uint16_t p)
    {
        return CBPT(static_cast<int8_t>(p & 0xFF), static_cast<int8_t>(p >> 8));
    }

    // Ordered containers compare by |x|*127 + |y|: (2, 3) and (-2, 3) are one element.
    static constexpr int k_order_rows = 127;
    constexpr int f_order_key() const { return std::abs(int(x)) * k_order_rows + std::abs(int(y)); }
    // The same order for tiles without a negative coordinate, as one number.
    constexpr int f_packed_order() const { return int(x) * 256 + int(y); }
    friend constexpr bool operator<(const CBPT& a, const CBPT& b) { return a.f_order_key() < b.f_order_key(); }
    friend constexpr bool operator==(const CBPT& a, const CBPT& b) { return a.x == b.x && a.y == b.y; }
};
