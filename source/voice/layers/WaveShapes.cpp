#include "voice/layers/WaveShapes.h"

#include "engine/EngineMath.h"
#include "engine/LibmSine.h"
#include "engine/LibmTanh.h"

namespace ondrelis
{
namespace
{
using engine::clamp01;

// The sine of the phase is taken once and shared by the three parts that use it.
float modalBlend (float theta, float p1, float p2, float p3) noexcept
{
    const float b = 0.74f * p1;
    const float c = 0.72f * p2;
    const float d = 0.58f * p3;
    const float u = 0.28f + 0.2f * clamp01 (c);
    const float w = 0.18f + 0.36f * clamp01 (b);
    const float v = 0.62f - 0.2f * clamp01 (b);
    const float sinTheta = engine::libm::sinf (theta);
    const float t = drivenPulse (theta, 0.16f * p2 + 0.28f, sinTheta) * clamp01 (d);
    return engine::libm::tanhf ((v * sinTheta + u * triangleWave (theta) + w * harmonicBlend (theta, sinTheta) + 0.18f * t) * 0.86f);
}

// The layered shape: its half-speed blend's second partial is the phase's own
// sine whenever halving and doubling the phase is exact (always, short of a
// phase within a few float steps of 0).
float layeredShape (float theta) noexcept
{
    const float half = theta / 2.0f;
    const float sinTheta = engine::libm::sinf (theta);
    const float sinDoubleHalf = 2.0f * half == theta ? sinTheta : engine::libm::sinf (2.0f * half);
    const float blend = 0.24f * sinDoubleHalf * 0.5f + 0.58f * engine::libm::sinf (half) + 0.16f * engine::libm::sinf (3.0f * half) / 3.0f
                      + 0.1f * engine::libm::sinf (4.0f * half) * 0.25f;
    return engine::libm::tanhf (0.42f * blend + 0.52f * sinTheta + 0.16f * triangleWave (2.0f * theta));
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
        return layeredShape (theta);

    return modalBlend (theta, p1, p2, p3);
}

} // namespace ondrelis
