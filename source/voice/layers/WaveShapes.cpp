#include "voice/layers/WaveShapes.h"

#include "engine/EngineMath.h"
#include "engine/LibmBatch.h"
#include "engine/LibmSine.h"
#include "engine/LibmTanh.h"

namespace ondrelis
{
namespace
{
using engine::clamp01;

// The modal blend's weights from the shape controls.
struct ModalWeights
{
    float u, w, v, d;
};

ModalWeights modalWeights (float p1, float p2, float p3) noexcept
{
    const float b = 0.74f * p1;
    const float c = 0.72f * p2;
    const float d = 0.58f * p3;
    return { 0.28f + 0.2f * clamp01 (c), 0.18f + 0.36f * clamp01 (b), 0.62f - 0.2f * clamp01 (b), d };
}

float modalBlendDrive (float theta, const ModalWeights& m, float sinTheta, float pulse, float harmonics) noexcept
{
    const float t = pulse * clamp01 (m.d);
    return (m.v * sinTheta + m.u * triangleWave (theta) + m.w * harmonics + 0.18f * t) * 0.86f;
}

float layeredShapeDrive (float theta, float blend, float sinTheta) noexcept
{
    return 0.42f * blend + 0.52f * sinTheta + 0.16f * triangleWave (2.0f * theta);
}

// The sine of the phase is taken once and shared by the three parts that use it.
float modalBlend (float theta, float p1, float p2, float p3) noexcept
{
    const auto m = modalWeights (p1, p2, p3);
    const float sinTheta = engine::libm::sinf (theta);
    const float pulse = drivenPulse (theta, 0.16f * p2 + 0.28f, sinTheta);
    return engine::libm::tanhf (modalBlendDrive (theta, m, sinTheta, pulse, harmonicBlend (theta, sinTheta)));
}

// The layered shape: its half-speed blend's second partial is the phase's own
// sine whenever halving and doubling the phase is exact (always, short of a
// phase within a few float steps of 0).
float layeredShape (float theta) noexcept
{
    const float half = theta / 2.0f;
    const float sinTheta = engine::libm::sinf (theta);
    const float sinDoubleHalf = 2.0f * half == theta ? sinTheta : engine::libm::sinf (2.0f * half);
    const float blend = harmonicBlendOf (engine::libm::sinf (half), sinDoubleHalf, engine::libm::sinf (3.0f * half),
                                         engine::libm::sinf (4.0f * half));
    return engine::libm::tanhf (layeredShapeDrive (theta, blend, sinTheta));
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

void waveByTypeBatch (int type, const double* phases, int count, float p1, float p2, float p3, float* out) noexcept
{
    using engine::libm::sinfBatch;
    using engine::libm::tanhfBatch;

    float theta[maxWaveBatch];
    for (int j = 0; j < count; ++j)
        theta[j] = static_cast<float> (phases[j]);

    // Sines in blocks of `count`: sines[k * count + j] belongs to copy j.
    float sines[5 * maxWaveBatch];
    float drives[maxWaveBatch];
    float tones[maxWaveBatch];
    const auto sine = [&] (int k, int j) { return sines[k * count + j]; };

    if (type == 2)
    {
        for (int j = 0; j < count; ++j)
            out[j] = triangleWave (theta[j]) * (0.22f * p2 + 0.82f);
        return;
    }

    if (type == 1)
    {
        for (int j = 0; j < count; ++j)
        {
            sines[j] = theta[j];
            sines[count + j] = 2.0f * theta[j];
            sines[2 * count + j] = 3.0f * theta[j];
            sines[3 * count + j] = 4.0f * theta[j];
        }
        sinfBatch (sines, sines, 4 * count);
        for (int j = 0; j < count; ++j)
            out[j] = harmonicBlendOf (sine (0, j), sine (1, j), sine (2, j), sine (3, j)) * (0.36f * p1 + 0.74f);
        return;
    }

    if (type == 3)
    {
        const float k = 0.15f * p2 + 0.31f;
        for (int j = 0; j < count; ++j)
        {
            sines[j] = theta[j];
            sines[count + j] = k * wavePi + theta[j];
        }
        sinfBatch (sines, sines, 2 * count);
        for (int j = 0; j < count; ++j)
            drives[j] = (sine (0, j) - 0.42f * sine (1, j)) * 1.7f;
        tanhfBatch (drives, tones, count);
        for (int j = 0; j < count; ++j)
            out[j] = (0.3f * p3 + 0.58f) * tones[j];
        return;
    }

    if (type >= 4)
    {
        for (int j = 0; j < count; ++j)
        {
            const float half = theta[j] / 2.0f;
            sines[j] = theta[j];
            sines[count + j] = 2.0f * half;
            sines[2 * count + j] = half;
            sines[3 * count + j] = 3.0f * half;
            sines[4 * count + j] = 4.0f * half;
        }
        sinfBatch (sines, sines, 5 * count);
        for (int j = 0; j < count; ++j)
        {
            const float half = theta[j] / 2.0f;
            const float sinTheta = sine (0, j);
            const float sinDoubleHalf = 2.0f * half == theta[j] ? sinTheta : sine (1, j);
            const float blend = harmonicBlendOf (sine (2, j), sinDoubleHalf, sine (3, j), sine (4, j));
            drives[j] = layeredShapeDrive (theta[j], blend, sinTheta);
        }
        tanhfBatch (drives, out, count);
        return;
    }

    const auto m = modalWeights (p1, p2, p3);
    const float k = 0.16f * p2 + 0.28f;
    for (int j = 0; j < count; ++j)
    {
        sines[j] = theta[j];
        sines[count + j] = k * wavePi + theta[j];
        sines[2 * count + j] = 2.0f * theta[j];
        sines[3 * count + j] = 3.0f * theta[j];
        sines[4 * count + j] = 4.0f * theta[j];
    }
    sinfBatch (sines, sines, 5 * count);
    for (int j = 0; j < count; ++j)
        drives[j] = (sine (0, j) - 0.42f * sine (1, j)) * 1.7f;
    tanhfBatch (drives, tones, count);
    for (int j = 0; j < count; ++j)
        drives[j] = modalBlendDrive (theta[j], m, sine (0, j), tones[j], harmonicBlendOf (sine (0, j), sine (2, j), sine (3, j), sine (4, j)));
    tanhfBatch (drives, out, count);
}
} // namespace ondrelis
