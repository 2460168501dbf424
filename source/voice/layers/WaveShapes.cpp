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

void waveByTypeBatch (const WaveRequest* requests, int count, float* out) noexcept
{
    // Every request's sines in one list, its first hyperbolic tangent (driven
    // square, layered shape, the modal blend's pulse) in a second and the
    // modal blend's own in a third. A request's sines start at sineStart[j]:
    // the phase, then two, three and four times it (saw and modal blend), the
    // shifted phase (square and modal blend), or the layered shape's halves.
    float sines[5 * maxWaveBatch];
    int sineStart[maxWaveBatch];
    float theta[maxWaveBatch];
    int sineCount = 0;

    for (int j = 0; j < count; ++j)
    {
        const auto& q = requests[j];
        const float t = static_cast<float> (q.phase);
        theta[j] = t;
        sineStart[j] = sineCount;
        float* x = sines + sineCount;
        switch (q.type)
        {
            case 1: x[0] = t; x[1] = 2.0f * t; x[2] = 3.0f * t; x[3] = 4.0f * t; sineCount += 4; break;
            case 2: break;
            case 3: x[0] = t; x[1] = (0.15f * q.p2 + 0.31f) * wavePi + t; sineCount += 2; break;
            default:
                if (q.type >= 4)
                {
                    const float half = t / 2.0f;
                    x[0] = t; x[1] = 2.0f * half; x[2] = half; x[3] = 3.0f * half; x[4] = 4.0f * half;
                }
                else
                {
                    x[0] = t; x[1] = (0.16f * q.p2 + 0.28f) * wavePi + t; x[2] = 2.0f * t; x[3] = 3.0f * t; x[4] = 4.0f * t;
                }
                sineCount += 5;
                break;
        }
    }
    engine::libm::sinfBatch (sines, sines, sineCount);

    float drives[maxWaveBatch];
    float tones[maxWaveBatch];
    int driveCount = 0;
    for (int j = 0; j < count; ++j)
    {
        const auto& q = requests[j];
        const float* x = sines + sineStart[j];
        if (q.type == 1)
            out[j] = harmonicBlendOf (x[0], x[1], x[2], x[3]) * (0.36f * q.p1 + 0.74f);
        else if (q.type == 2)
            out[j] = triangleWave (theta[j]) * (0.22f * q.p2 + 0.82f);
        else if (q.type >= 4)
        {
            const float half = theta[j] / 2.0f;
            const float sinDoubleHalf = 2.0f * half == theta[j] ? x[0] : x[1];
            drives[driveCount++] = layeredShapeDrive (theta[j], harmonicBlendOf (x[2], sinDoubleHalf, x[3], x[4]), x[0]);
        }
        else
            drives[driveCount++] = (x[0] - 0.42f * x[1]) * 1.7f;
    }
    engine::libm::tanhfBatch (drives, tones, driveCount);

    int modalCount = 0;
    driveCount = 0;
    for (int j = 0; j < count; ++j)
    {
        const auto& q = requests[j];
        const float* x = sines + sineStart[j];
        if (q.type == 1 || q.type == 2)
            continue;
        const float tone = tones[driveCount++];
        if (q.type == 3)
            out[j] = (0.3f * q.p3 + 0.58f) * tone;
        else if (q.type >= 4)
            out[j] = tone;
        else
            drives[modalCount++] = modalBlendDrive (theta[j], modalWeights (q.p1, q.p2, q.p3), x[0], tone,
                                                    harmonicBlendOf (x[0], x[2], x[3], x[4]));
    }
    if (modalCount == 0)
        return;

    engine::libm::tanhfBatch (drives, tones, modalCount);
    modalCount = 0;
    for (int j = 0; j < count; ++j)
        if (requests[j].type <= 0) // the modal blend: 0, and any type below the list
            out[j] = tones[modalCount++];
}
} // namespace ondrelis
