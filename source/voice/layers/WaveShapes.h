#pragma once

#include "engine/LibmSine.h"
#include "engine/LibmTanh.h"

#include <algorithm>
#include <cmath>

// The closed-form wave shapes that the oscillators and the sound layers share.
// A phase arrives in double precision (radians) and is taken to single precision
// before any shape is evaluated: the voice runs its signal path in floats.
namespace ondrelis
{
constexpr float wavePi = 3.14159265f;
constexpr float waveTwoPi = 6.28318531f;

// Fractional part x - floor (x), in 0..1 for any finite x.
inline float fractionalPart (float x) noexcept { return x - std::floor (x); }

// Four-partial harmonic blend used by the saw-like shapes and the bell layers.
// `sinTheta` is sin (theta), for callers that already hold it.
inline float harmonicBlendOf (float sinTheta, float sin2Theta, float sin3Theta, float sin4Theta) noexcept
{
    return 0.24f * sin2Theta * 0.5f + 0.58f * sinTheta + 0.16f * sin3Theta / 3.0f + 0.1f * sin4Theta * 0.25f;
}

inline float harmonicBlend (float theta, float sinTheta) noexcept
{
    return harmonicBlendOf (sinTheta, engine::libm::sinf (2.0f * theta), engine::libm::sinf (3.0f * theta),
                            engine::libm::sinf (4.0f * theta));
}

inline float harmonicBlend (float theta) noexcept { return harmonicBlend (theta, engine::libm::sinf (theta)); }

// Triangle -1..1, peaking at theta = pi.
inline float triangleWave (float theta) noexcept
{
    return 1.0f - 4.0f * std::abs (fractionalPart (theta / waveTwoPi) - 0.5f);
}

// Two detuned sines pushed through a soft clip: the square and pulse family.
// `sinTheta` is sin (theta), for callers that already hold it.
inline float drivenPulse (float theta, float k, float sinTheta) noexcept
{
    return engine::libm::tanhf ((sinTheta - 0.42f * engine::libm::sinf (k * wavePi + theta)) * 1.7f);
}

inline float drivenPulse (float theta, float k) noexcept { return drivenPulse (theta, k, engine::libm::sinf (theta)); }

// One of the five shapes: 0 modal blend, 1 harmonic saw, 2 triangle, 3 driven
// square, 4 and above the layered shape. p1..p3 shade the shape (harmonics,
// shape and drive where the oscillators use it).
float waveByType (int type, double phase, float p1, float p2, float p3) noexcept;

// waveByType for up to maxWaveBatch requests at once, each with its own
// shape, phase and controls, into `out`: the sines and hyperbolic tangents
// of all of them are taken in batches, and each value is exactly waveByType's.
struct WaveRequest
{
    int type;
    double phase;
    float p1, p2, p3;
};

constexpr int maxWaveBatch = 16;
void waveByTypeBatch (const WaveRequest* requests, int count, float* out) noexcept;

// The pulse oscillator's shape from the sines of its phase and of its phase
// shifted by the pulse width.
inline float pulseShapeDrive (float sinTheta, float sinShifted) noexcept { return 1.7f * (sinTheta - 0.42f * sinShifted); }

// Reads the bank of four morphing single-cycle tables at a phase (radians) and a
// morph position 0..1.
float sampleMorphWavetableBank (double phase, float morph) noexcept;
} // namespace ondrelis
