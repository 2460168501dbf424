#pragma once

#include "engine/FloatBits.h"
#include "engine/LibmTanh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

// Four-stage saturating ladder low-pass of a voice. A voice runs up to two
// instances (the main ladder and the ladder tone after the second filter); they
// share the four stage states but keep their own coefficient caches, so each
// recomputes its exponential and power only when its own cutoff or resonance
// has moved far enough, and at least every 8 samples.
namespace ondrelis
{
// The first three stages' saturated values as the last sample left them, with
// the stage values they were made from: a stage that has not moved since
// needs no new hyperbolic tangent at the next sample.
struct LadderShapeMemo
{
    std::array<std::uint32_t, 3> stageBits { 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu }; // no stage holds a NaN
    std::array<float, 3> shaped {};
};

// `Voice` provides ladderStages[4] and, per instance, ladderCutoff, ladderResonance,
// ladderG, ladderK (floats) and ladderCountdown (int) arrays of two.
//
// Clamps the cutoff and resonance and recomputes the instance's coefficients
// when they have moved far enough or the countdown has run out; returns the
// instance's index into the coefficient arrays.
template <typename Voice>
std::size_t retuneLegacyLadder (Voice& voice, float cutoff, float resonance, int instance, double sampleRate) noexcept
{
    const std::size_t i = instance < 1 ? 0 : 1;
    cutoff = std::min (std::max (cutoff, 20.0f), 19500.0f);
    resonance = std::min (std::max (resonance, 0.01f), 2.0f);

    auto& cachedCutoff = voice.ladderCutoff[i];
    auto& cachedResonance = voice.ladderResonance[i];
    auto& countdown = voice.ladderCountdown[i];

    if (countdown <= 0
        || std::abs (cachedCutoff - cutoff) > std::max (8.0f, 0.006f * cutoff)
        || std::abs (cachedResonance - resonance) > 0.0035f)
    {
        cachedCutoff = cutoff;
        cachedResonance = resonance;
        voice.ladderG[i] = 1.0f - std::exp (-6.28318531f * 1.08f * cutoff / static_cast<float> (sampleRate));
        voice.ladderK[i] = 3.2f * std::pow ((resonance - 0.01f) / 1.99f, 1.15f);
        countdown = 8;
    }
    else
    {
        --countdown;
    }
    return i;
}

// The saturated value of stage j (0..2) before its update: the memo's when
// the stage has not moved since the memo was made.
inline float ladderStageShape (const std::array<float, 4>& s, std::size_t j, const LadderShapeMemo* memo) noexcept
{
    return memo != nullptr && memo->stageBits[j] == floatBits (s[j]) ? memo->shaped[j] : engine::libm::tanhf (1.04f * s[j]);
}

template <typename Voice>
float processLegacyLadderSample (Voice& voice, float input, float cutoff, float resonance,
                                 int instance, double sampleRate, LadderShapeMemo* memo = nullptr) noexcept
{
    const std::size_t i = retuneLegacyLadder (voice, cutoff, resonance, instance, sampleRate);
    const float g = voice.ladderG[i];
    const float k = voice.ladderK[i];
    auto& s = voice.ladderStages;

    float x = engine::libm::tanhf ((input - k * s[3]) * 1.18f);
    for (std::size_t j = 0; j < 3; ++j)
    {
        const float shaped = ladderStageShape (s, j, memo);
        s[j] = s[j] + (x - shaped) * g;
        x = engine::libm::tanhf (1.04f * s[j]);
        if (memo != nullptr)
        {
            memo->stageBits[j] = floatBits (s[j]);
            memo->shaped[j] = x;
        }
    }
    s[3] = s[3] + (x - engine::libm::tanhf (1.04f * s[3])) * g;

    return engine::libm::tanhf (0.96f * s[3]);
}
} // namespace ondrelis
