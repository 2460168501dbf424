#pragma once

#include <cmath>

namespace ondrelis
{
// Parabolic sine approximation shared by the drift source and every LFO of the
// effects chain. The phase is folded into -pi..pi in double precision (with
// 2 pi taken as its float value), the parabola itself runs in single precision.
inline float fastSine (double phase) noexcept
{
    constexpr double pi = 3.14159265358979323846;
    constexpr double twoPiAsFloat = static_cast<double> (6.2831855f);

    auto x = static_cast<float> (std::fmod (phase + pi, twoPiAsFloat));
    if (x < 0.0f)
        x += 6.2831855f;
    x -= 3.1415927f;

    const float s = 1.2732395f * x - 0.40528470f * x * std::abs (x);
    return s + 0.225f * (s * std::abs (s) - s);
}
} // namespace ondrelis
