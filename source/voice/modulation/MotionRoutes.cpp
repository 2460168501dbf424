/*
 * Turns matrix routes aimed at the LFO and random-source settings into moved settings.
 * evaluateMotionRoutes adds route amount times source value per target and clamps each sum.
 * moveMotionSourceSettings then applies those sums to the stored LFO settings and the limited
 * random-source settings. Each of the six sources reads its own block of sums, found from the
 * target constants below, and motionRoutePeriod tells callers how often to redo the work.
 */
#include "voice/modulation/MotionRoutes.h"

#include "engine/EngineMath.h"
#include "presets/PresetData.h"

#include <cmath>

namespace ondrelis
{
namespace
{
using engine::clamp;
using engine::clamp01;

// Each source owns a block of consecutive targets: LFO k from 67 + 6 (k - 1),
// RND k from 85 + 4 (k - 1); these are the settings' places inside a block.
constexpr int firstLfoTarget = 67;
// The three LFO blocks take 3 x 6 = 18 targets, 67..84, so RND 1 starts right after them at 85.
// RND 3's block then runs from 93 to 96.
constexpr int firstRandomSourceTarget = 85;
enum LfoTargetOffset { lfoRate, lfoDepth, lfoPhase, lfoSmooth, lfoBend, lfoBias, lfoTargetsPerSource };
enum RandomTargetOffset { rndRate, rndDepth, rndSmooth, rndBias, rndTargetsPerSource };
} // namespace

int motionRoutePeriod (int performanceMode) noexcept
{
    // Any mode at or below 0 gets 8, mode 1 gets 16, and every mode from 2 upwards gets 32.
    if (performanceMode <= 0)
        return 8;
    return performanceMode == 1 ? 16 : 32;
}

std::array<LfoSettings, 3> storedLfoSettings (const PresetData& s) noexcept
{
    // The values are copied as stored, without clamping. moveMotionSourceSettings clamps them only
    // after adding the route offsets.
    return { {
        { s.lfo1Rate, s.lfo1Depth, s.lfo1Phase, s.lfo1Smooth, s.lfo1Bend, s.lfo1Bias },
        { s.lfo2Rate, s.lfo2Depth, s.lfo2Phase, s.lfo2Smooth, s.lfo2Bend, s.lfo2Bias },
        { s.lfo3Rate, s.lfo3Depth, s.lfo3Phase, s.lfo3Smooth, s.lfo3Bend, s.lfo3Bias },
    } };
}

std::array<RandomSourceSettings, 3> limitedRandomSourceSettings (const PresetData& s) noexcept
{
    // The rate floor is 0.001 rather than 0, so the multiplicative rate factor applied later
    // always has a non-zero base to scale.
    const auto limited = [] (float rate, float depth, float smooth, float bias)
    { return RandomSourceSettings { clamp (rate, 0.001f, 1.0f), clamp01 (depth), clamp01 (smooth), clamp01 (bias) }; };

    return { {
        limited (s.rnd1Rate, s.rnd1Depth, s.rnd1Smooth, s.rnd1Bias),
        limited (s.rnd2Rate, s.rnd2Depth, s.rnd2Smooth, s.rnd2Bias),
        limited (s.rnd3Rate, s.rnd3Depth, s.rnd3Smooth, s.rnd3Bias),
    } };
}

MotionSourceSettings unmodulatedMotionSettings (const PresetData& sound) noexcept
{
    MotionSourceSettings settings;
    settings.lfos = storedLfoSettings (sound);
    settings.randomSources = limitedRandomSourceSettings (sound);
    return settings;
}

MotionRouteSums evaluateMotionRoutes (const MatrixRouteList& routes, const MatrixSourceValues& sources) noexcept
{
    MotionRouteSums sums {};
    for (const auto& route : routes)
    {
        // A source index at or beyond numMatrixSources contributes 0. The target is indexed
        // relative to firstMotionTarget, so every route passed in is expected to aim inside the
        // motion range.
        const float value = route.source < numMatrixSources ? sources[static_cast<size_t> (route.source)] : 0.0f;
        sums[static_cast<size_t> (route.target - firstMotionTarget)] += route.amount * value;
    }

    // Clamping comes after all routes are added. Routes of +0.8, +0.8 and -0.8 give 0.8, whereas
    // clamping each step would give 0.2.
    for (auto& sum : sums)
        sum = clamp (sum, -1.0f, 1.0f);
    return sums;
}

MotionSourceSettings moveMotionSourceSettings (const PresetData& sound, const MotionRouteSums& sums,
                                               RandomRateFactor randomRateFactor) noexcept
{
    MotionSourceSettings settings;

    const auto lfos = storedLfoSettings (sound);
    for (size_t k = 0; k < 3; ++k)
    {
        // Start of source k's block in the sums. For LFO 2 (k = 1) it is 6 places after LFO 1's,
        // and the lfoRate..lfoBias offsets pick the six sums inside it.
        const auto first = static_cast<size_t> (firstLfoTarget - firstMotionTarget) + k * lfoTargetsPerSource;
        const auto m = [&] (int offset) { return sums[first + static_cast<size_t> (offset)]; };
        const auto& base = lfos[k];

        auto& lfo = settings.lfos[k];
        // The rate scales exponentially. A sum of m = 1 multiplies it by 2^1.5 ≈ 2.83, so a 2 Hz
        // LFO runs at about 5.66 Hz, and m = -1 multiplies by about 0.354. The result is then held
        // within 0.001..20 Hz.
        lfo.rate = clamp (base.rate * std::pow (2.0f, 1.5f * m (lfoRate)), 0.001f, 20.0f);
        lfo.depth = clamp01 (base.depth + 0.35f * m (lfoDepth));
        lfo.phase = clamp01 (base.phase + 0.5f * m (lfoPhase));
        lfo.smooth = clamp01 (base.smooth + 0.45f * m (lfoSmooth));
        lfo.bend = clamp01 (base.bend + 0.45f * m (lfoBend));
        lfo.bias = clamp01 (base.bias + 0.35f * m (lfoBias));
    }

    const auto randoms = limitedRandomSourceSettings (sound);
    for (size_t k = 0; k < 3; ++k)
    {
        const auto first = static_cast<size_t> (firstRandomSourceTarget - firstMotionTarget) + k * rndTargetsPerSource;
        const auto m = [&] (int offset) { return sums[first + static_cast<size_t> (offset)]; };
        const auto& base = randoms[k];

        auto& rnd = settings.randomSources[k];
        // The caller supplies the rate factor, so the idle path and the render path each use their
        // own 2^(4/3 m). The result is held within 0.001..1 like the limited base.
        rnd.rate = clamp (base.rate * randomRateFactor (m (rndRate)), 0.001f, 1.0f);
        // Offsets are added to the already limited values and clamped again. A depth of 0.9 with m
        // = 0.5 gives 0.9 + 0.175 = 1.075, which is clamped to 1.
        rnd.depth = clamp01 (base.depth + 0.35f * m (rndDepth));
        rnd.smooth = clamp01 (base.smooth + 0.55f * m (rndSmooth));
        rnd.bias = clamp01 (base.bias + 0.5f * m (rndBias));
    }

    return settings;
}
} // namespace ondrelis
