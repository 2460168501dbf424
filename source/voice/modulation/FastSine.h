#pragma once

#include <cmath>

namespace ondrelis
{
// Parabolic sine approximation (peak error about 0.001) for the slow motion
// sources and the effect LFOs, where a library sine per sample would cost more
// than the accuracy is worth. The phase is in radians and may lie anywhere: it
// is folded into -pi..pi first, in double precision so that a long-running
// phase loses nothing before the fold.
inline float fastSine (double phase) noexcept
{
    constexpr float twoPi = 6.2831855f;   // 2 pi as a float
    constexpr float pi = 3.1415927f;      // pi as a float
    constexpr double piDouble = 3.141592653589793;

    float x = static_cast<float> (std::fmod (phase + piDouble, static_cast<double> (twoPi)));
    if (x < 0.0f)
        x += twoPi;
    x -= pi;

    const float s = 1.2732395f * x - 0.40528470f * x * std::abs (x);   // 4/pi, 4/pi^2
    return s + 0.225f * (s * std::abs (s) - s);
}
} // namespace ondrelis
