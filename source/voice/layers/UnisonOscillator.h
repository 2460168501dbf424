#pragma once

#include "engine/LibmBatch.h"
#include "voice/layers/WaveShapes.h"

#include <algorithm>

// One of a voice's two oscillators as a stack of unison copies: each copy is a
// wave shape at its own phase, and every copy's phase advances by its own
// increment after its sample.
namespace ondrelis
{
// The oscillator's wave choices: "Modal", "Square", "Tri", "Saw", "Pulse".
enum OscillatorWave
{
    modalWave = 0,
    squareWave = 1,
    triWave = 2,
    sawWave = 3,
    pulseWave = 4
};

// The shape controls shared by both oscillators.
struct OscillatorShape
{
    float harmonics = 0.0f;
    float shape = 0.0f;
    float drive = 0.0f;
};

inline void advanceWrappedPhase (double& phase, double increment) noexcept
{
    phase += increment;
    if (phase >= 6.283185307179586)
        phase -= 6.283185307179586;
}

// Sum of `count` copies (not yet scaled for the count). A pulse oscillator eases
// `pulseWidth` toward `pulseTarget` once per copy before that copy's sample.
// The copies' shapes are taken in batches and summed in copy order.
inline float sumUnisonCopies (double* phases, const double* increments, int count, int wave,
                              const OscillatorShape& s, float& pulseWidth, float pulseTarget) noexcept
{
    float sum = 0.0f;
    float shapes[maxWaveBatch];

    for (int first = 0; first < count; first += maxWaveBatch)
    {
        const int copies = std::min (count - first, maxWaveBatch);
        double* batchPhases = phases + first;

        if (wave == pulseWave)
        {
            const float level = 0.62f + 0.12f * s.harmonics + 0.12f * s.drive;
            float sines[2 * maxWaveBatch];
            for (int j = 0; j < copies; ++j)
            {
                pulseWidth = pulseWidth + (pulseTarget - pulseWidth) * 0.0025f;
                const auto theta = static_cast<float> (batchPhases[j]);
                sines[j] = theta;
                sines[copies + j] = theta + wavePi * pulseWidth;
            }
            engine::libm::sinfBatch (sines, sines, 2 * copies);
            for (int j = 0; j < copies; ++j)
                shapes[j] = pulseShapeDrive (sines[j], sines[copies + j]);
            engine::libm::tanhfBatch (shapes, shapes, copies);
            for (int j = 0; j < copies; ++j)
                sum += shapes[j] * level;
        }
        else
        {
            // Square reads the driven shape, saw the harmonic blend; the modal blend and
            // the triangle keep their own numbers; anything beyond the list is the layered shape.
            const int type = wave == squareWave ? 3 : wave == sawWave ? 1 : wave > pulseWave ? 4 : wave;
            WaveRequest requests[maxWaveBatch];
            for (int j = 0; j < copies; ++j)
                requests[j] = { type, batchPhases[j], s.harmonics, s.shape, s.drive };
            waveByTypeBatch (requests, copies, shapes);
            for (int j = 0; j < copies; ++j)
                sum += shapes[j];
        }

        for (int j = 0; j < copies; ++j)
            advanceWrappedPhase (batchPhases[j], increments[first + j]);
    }
    return sum;
}

// The copies' phases (and a pulse's width) move exactly as `sumUnisonCopies`
// moves them, without the samples: for an oscillator nothing listens to.
inline void advanceUnisonCopies (double* phases, const double* increments, int count, int wave,
                                 float& pulseWidth, float pulseTarget) noexcept
{
    for (int j = 0; j < count; ++j)
    {
        if (wave == pulseWave)
            pulseWidth = pulseWidth + (pulseTarget - pulseWidth) * 0.0025f;
        advanceWrappedPhase (phases[j], increments[j]);
    }
}
} // namespace ondrelis
