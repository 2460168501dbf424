#pragma once

#include <cmath>

#include <algorithm>

namespace ondrelis::engine
{
// min (max (x, lo), hi): a NaN passes through unchanged, as it does in the
// models' arithmetic; code that turns a value into an index guards NaN itself.
inline float clamp (float x, float lo, float hi) noexcept
{
    return std::min (std::max (x, lo), hi);
}

inline float clamp01 (float x) noexcept
{
    return clamp (x, 0.0f, 1.0f);
}

// std::round (halves away from zero) without the library call, to the bit:
// below 2^52 the whole part converts exactly and x minus it is exact; NaN,
// infinities and larger values go to the library.
inline double roundHalfAway (double x) noexcept
{
    if (! (std::abs (x) < 4503599627370496.0))
        return std::round (x);
    const auto whole = static_cast<double> (static_cast<long long> (x));
    const double fraction = x - whole;
    if (fraction >= 0.5)
        return whole + 1.0;
    if (fraction <= -0.5)
        return whole - 1.0;
    return std::copysign (whole, x); // -0.3 rounds to -0, as the library's does
}
} // namespace ondrelis::engine
