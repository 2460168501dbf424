/*
 * Per-sample steps of the modulation sources: LFO waveforms shaped by bend and bias and then
 * smoothed, three random sources gliding toward random targets, the resonance drift oscillator and
 * the slow-motion random walk. All state lives in caller-owned variables passed by reference. Each
 * call advances that state by one step and returns or writes the new value.
 */
#include "voice/modulation/ModulationSourceSteps.h"

#include "voice/modulation/DeterministicRandom.h"
#include "voice/modulation/FastSine.h"

#include <algorithm>
#include <cmath>

namespace ondrelis
{
namespace
{
constexpr double twoPi = 6.283185307179586;

double fractionalPart (double t) noexcept { return t - std::floor (t); }

// Step size of each random source: (A x rate + B), RND 1 the quickest.
struct RandomSourceSpeed
{
    float perRate;
    float base;
};

constexpr std::array<RandomSourceSpeed, 3> randomSourceSpeeds { {
    { 0.0018f, 0.00009f },
    { 0.0014f, 0.00007f },
    { 0.001f, 0.00005f },
} };

// A random source picks a new target once its value has come this close.
constexpr float randomSourceArrival = 0.02f;
constexpr float slowMotionArrival = 0.015f;
} // namespace

float lfoWaveByShape (double angle, int shape) noexcept
{
    const double t = angle / twoPi;

    switch (shape)
    {
        case lfoTriangle:
            // An angle of 0 gives -1, and half a turn gives 1.
            return static_cast<float> (1.0 - 4.0 * std::abs (fractionalPart (t) - 0.5));
        case lfoSaw:
            // Uses t as given, so it spans -1..1 only for angles within one turn, which advanceLfo
            // supplies.
            return static_cast<float> (2.0 * t - 1.0);
        default:
            break;
    }

    // Every shape at or above lfoStepped holds the sine for steps of a sixteenth of a turn.
    if (shape >= lfoStepped)
        return static_cast<float> (std::sin (twoPi * std::floor (16.0 * fractionalPart (t)) / 16.0));

    return static_cast<float> (std::sin (angle));
}

// Bend 0.5 and bias 0.5 leave the wave unchanged. Example: wave 0 with bend 0.75 gives a = 0.5, so
// u = 0.5 to the power 3 = 0.125, and the output is -0.75.
float shapeLfoOutput (float wave, float bend, float bias) noexcept
{
    float u = std::clamp (0.5f * wave + 0.5f, 0.0f, 1.0f);
    const float a = (bend - 0.5f) * 2.0f;

    if (a < -1.0f)
        u = 1.0f - std::pow (1.0f - u, 5.0f);
    else if (a > 1.0f)
        u = std::pow (u, 5.0f);
    else if (a > 0.001f)
        u = std::pow (u, 1.0f + 4.0f * a);
    else if (a < -0.001f)
        u = 1.0f - std::pow (1.0f - u, 1.0f - 4.0f * a);

    // Bias 0 or 1 shifts the output by -0.6 or 0.6 before the final clamp.
    const float b = (std::clamp (bias, 0.0f, 1.0f) - 0.5f) * 1.2f;
    return std::clamp (2.0f * u - 1.0f + b, -1.0f, 1.0f);
}

// The time constant runs from 1.5 ms at smooth 0 to 70 ms at smooth 1. At 48 kHz, smooth 0 gives
// 1/72, about 0.014. A sample rate of 1 or less returns 1, which means no smoothing.
float lfoSmoothingCoefficient (float smooth, double sampleRate) noexcept
{
    if (sampleRate <= 1.0)
        return 1.0f;

    const float time = 0.0015f + 0.0685f * std::clamp (smooth, 0.0f, 1.0f);
    return std::clamp (1.0f / (time * static_cast<float> (sampleRate)), 0.00005f, 1.0f);
}

float advanceLfo (ModulationSourceState& state, int lfoIndex, int shape, const LfoSettings& settings,
                  double sampleRate) noexcept
{
    const auto k = static_cast<size_t> (lfoIndex);
    double& phase = state.lfoPhases[k];

    // The phase stays within 0..2 pi and the offset too, so their sum needs at
    // most one turn taken off, which is exact (the sum is within one and two
    // turns); fmod gives the same value and stays for anything else.
    const double sum = phase + static_cast<double> (std::clamp (settings.phase, 0.0f, 1.0f)) * twoPi;
    const double angle = sum >= 0.0 && sum < twoPi            ? sum
                       : sum >= twoPi && sum < 2.0 * twoPi   ? sum - twoPi
                                                              : std::fmod (sum, twoPi);
    // The wave is read at the current phase, before the phase advances.
    const float shaped = shapeLfoOutput (lfoWaveByShape (angle, shape), settings.bend, settings.bias);

    // The rate is clamped to 0.001..20 Hz. One subtraction wraps the phase as long as each step is
    // less than a full turn.
    phase += static_cast<double> (std::clamp (settings.rate, 0.001f, 20.0f)) * twoPi / sampleRate;
    if (phase >= twoPi)
        phase -= twoPi;

    float& output = state.lfoOutputs[k];
    // One-pole smoothing toward the shaped wave; the smoothed value persists in the state between
    // calls.
    output += (shaped - output) * lfoSmoothingCoefficient (settings.smooth, sampleRate);
    return output;
}

std::array<float, 3> advanceRandomSources (DeterministicRandomState& random,
                                           const std::array<RandomSourceSettings, 3>& settings) noexcept
{
    // All three pick their new targets before any value moves.
    for (size_t k = 0; k < 3; ++k)
        if (std::abs (random.randomSourceTargets[k] - random.randomSourceValues[k]) < randomSourceArrival)
            random.randomSourceTargets[k] = nextUniform (random.randomSourceStates[k]);

    std::array<float, 3> sourceValues {};
    for (size_t k = 0; k < 3; ++k)
    {
        const auto& s = settings[k];
        const auto& speed = randomSourceSpeeds[k];
        // Example: RND 1 at rate 1 and smooth 0 moves 0.00189 of the remaining distance per call;
        // smooth 1 cuts that step by 84%.
        const float step = std::clamp ((speed.perRate * s.rate + speed.base) * (1.0f - 0.84f * s.smooth),
                                        0.00001f, 0.025f);

        float& value = random.randomSourceValues[k];
        value += step * (random.randomSourceTargets[k] - value);
        // Bias shifts the value by up to ±0.625 before the clamp, and depth scales the result
        // after it.
        sourceValues[k] = std::clamp (value + (s.bias - 0.5f) * 1.25f, -1.0f, 1.0f) * s.depth;
    }
    return sourceValues;
}

float resonanceDriftRate (float bodySlot, float stringSlot) noexcept
{
    const float d = bodySlot > 0.45f ? 0.45f + 0.2f * (bodySlot - 0.45f) : bodySlot;
    const float e = stringSlot > 0.55f ? 0.55f + 0.4f * (stringSlot - 0.55f) : stringSlot;
    return 0.02f * d + 0.065f * e + 0.014f;
}

void advanceDriftPhase (double& driftPhase, float rate, double sampleRate) noexcept
{
    driftPhase += static_cast<double> (rate) * twoPi / sampleRate;
    if (driftPhase >= twoPi)
        driftPhase -= twoPi;
}

float resonanceDriftValue (double driftPhase) noexcept
{
    const float first = fastSine (driftPhase);
    // A second, slower component at 0.37 times the phase, offset by 1.4 radians. The weights 0.68
    // and 0.32 sum to 1.
    const float second = fastSine (0.37 * driftPhase + 1.4);
    return 0.68f * first + 0.32f * second;
}

void advanceSlowMotionWalk (float& slowMotion, float& slowMotionTarget, std::uint32_t& noiseState,
                            float slowDriftAmount) noexcept
{
    const float amount = std::clamp (slowDriftAmount, 0.0f, 1.0f);

    // Picks a new target once within 0.015, as the random sources do within 0.02.
    if (std::abs (slowMotionTarget - slowMotion) < slowMotionArrival)
        slowMotionTarget = nextUniform (noiseState);

    // The glide factor runs from 0.00004 per call at amount 0 to 0.00036 at amount 1, so the walk
    // keeps moving even when the amount is 0.
    slowMotion += (slowMotionTarget - slowMotion) * (0.00032f * amount + 0.00004f);
}
} // namespace ondrelis
