/*
 * Composes, inverts and builds affine transforms; rotation_clockwise takes its sine and cosine
 * from SinCos::of_degrees, so quarter turns stay exact.
 */
#include "platform/engine/geometry.h"

#include <cmath>
#include <numbers>

namespace vx {

Affine Affine::operator*(const Affine& m) const
{
    return {a * m.a + c * m.b,       b * m.a + d * m.b,       a * m.c + c * m.d,
            b * m.c + d * m.d,       a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
}

std::optional<Affine> Affine::inverse() const
{
    const float det = a * d - b * c;
    // A zero or overflowed determinant gives no usable inverse.
    if (det == 0 || !std::isfinite(det))
        return std::nullopt;
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return Affine{ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Affine Affine::rotation_clockwise(float degrees)
{
    const SinCos r = SinCos::of_degrees(degrees);
    return {r.cos, -r.sin, r.sin, r.cos, 0, 0};
}

SinCos SinCos::of_degrees(float degrees)
{
    const double quarter = degrees / 90.0;
    double s, c;
    if (quarter == std::floor(quarter)) {
        static constexpr double kSin[4] = {0, 1, 0, -1};
        // The double fmod brings negative turns into 0 to 3: -90 degrees is quarter -1, which
        // becomes 3 and gives sine -1 and cosine 0 (entry 4 % 4).
        const int q = static_cast<int>(std::fmod(std::fmod(quarter, 4.0) + 4.0, 4.0));
        s = kSin[q];
        c = kSin[(q + 1) % 4];
    } else {
        const double r = degrees * std::numbers::pi / 180.0;
        s = std::sin(r);
        c = std::cos(r);
    }
    return {static_cast<float>(s), static_cast<float>(c)};
}

} // namespace vx
