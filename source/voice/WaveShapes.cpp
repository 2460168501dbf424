/*
 * Turns a wave-type index and a phase into one sample, with p1..p3 shaping the result. Types 1 to
 * 3 scale one basic shape. Any type of 4 or more is a tanh-softened mix at half, one and two times
 * the phase. 0 and negative types use the modal blend.
 */
#include "voice/WaveShapes.h"

#include "engine/OndrelisEngineMath.h"

namespace ondrelis
{
namespace
{
using engine::clamp01;

// p1 shifts weight from the sine to the harmonic blend: at 0 they are 0.62 and 0.18, at 1 they are
// 0.472 and 0.446. p2 raises the triangle and widens the pulse, and p3 sets the pulse amount.
float modalBlend (float theta, float p1, float p2, float p3) noexcept
{
    const float b = 0.74f * p1;
    const float c = 0.72f * p2;
    const float d = 0.58f * p3;
    const float u = 0.28f + 0.2f * clamp01 (c);
    const float w = 0.18f + 0.36f * clamp01 (b);
    const float v = 0.62f - 0.2f * clamp01 (b);
    const float t = drivenPulse (theta, 0.16f * p2 + 0.28f) * clamp01 (d);
    return std::tanh ((v * std::sin (theta) + u * triangleWave (theta) + w * harmonicBlend (theta) + 0.18f * t) * 0.86f);
}
} // namespace

float waveByType (int type, double phase, float p1, float p2, float p3) noexcept
{
    const auto theta = static_cast<float> (phase);

    switch (type)
    {
        case 1: return harmonicBlend (theta) * (0.36f * p1 + 0.74f);
        case 2: return triangleWave (theta) * (0.22f * p2 + 0.82f);
        case 3: return (0.3f * p3 + 0.58f) * drivenPulse (theta, 0.15f * p2 + 0.31f);
        default: break;
    }

    if (type >= 4)
        return std::tanh (0.42f * harmonicBlend (theta / 2.0f) + 0.52f * std::sin (theta) + 0.16f * triangleWave (2.0f * theta));

    return modalBlend (theta, p1, p2, p3);
}

} // namespace ondrelis
