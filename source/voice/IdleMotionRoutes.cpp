/*
 * Evaluates the motion matrix routes while no voice sounds. idleMotionSourceValues gives each
 * matrix source a value from the global LFO, random and drift outputs and from the macro frame.
 * sumMotionRoutes adds each route's amount times its source value into one clamped sum per motion
 * target. applyMotionRouteSums then moves the sound's own LFO and random-source settings by those
 * sums, so the three are used in that order.
 */
#include "voice/IdleMotionRoutes.h"

#include "presets/PresetData.h"

#include <algorithm>
#include <cmath>

namespace ondrelis
{
namespace
{
float clamp01 (float x) noexcept { return std::clamp (x, 0.0f, 1.0f); }

// Offsets of each setting inside a source's block of targets.
enum LfoTargetOffset { lfoRate, lfoDepth, lfoPhase, lfoSmooth, lfoBend, lfoBias, lfoTargetsPerSource };
// rndTargetsPerSource is 4 and lfoTargetsPerSource is 6: the stride from one source's block of
// targets to the next.
enum RandomTargetOffset { rndRate, rndDepth, rndSmooth, rndBias, rndTargetsPerSource };

// Matrix sources that hold a global source value, and their place in
// `modulationSourceValues`.
struct GlobalSourceSlot
{
    int source;
    int slot;
};

// Matrix sources 1..6 and 15 read slots 0..6 of the eight-slot array; slot 7 is read by none of
// them.
constexpr std::array<GlobalSourceSlot, 7> idleGlobalSources { {
    { 1, 0 }, { 2, 1 }, { 3, 2 },   // LFO 1..3
    { 4, 3 }, { 5, 4 }, { 6, 5 },   // RND 1..3
    { 15, 6 },                      // Resonance Drift
} };
} // namespace

// Modes 0 and below give 8, mode 1 gives 16, any higher mode gives 32.
int motionRoutePeriod (int performanceMode) noexcept
{
    if (performanceMode <= 0)
        return 8;
    return performanceMode == 1 ? 16 : 32;
}

MatrixSourceValues idleMotionSourceValues (const std::array<float, 8>& modulationSourceValues,
                                           const MacroFrame& frame) noexcept
{
    // Value-initialised, so any source index not set below reads 0.
    MatrixSourceValues values {};
    for (const auto& entry : idleGlobalSources)
        values[static_cast<size_t> (entry.source)] = modulationSourceValues[static_cast<size_t> (entry.slot)];

    // Macro frame values 0..1 become -1..1, so 0.25 gives -0.5; the frame is indexed from 0 at
    // firstMacroSource.
    for (int source = firstMacroSource; source <= lastMatrixSource; ++source)
        values[static_cast<size_t> (source)] = 2.0f * frame[source - firstMacroSource] - 1.0f;

    return values;
}

MotionRouteSums sumMotionRoutes (const PresetData& sound, const MatrixSourceValues& sourceValues) noexcept
{
    MotionRouteSums sums {};

    for (size_t route = 0; route < static_cast<size_t> (numMatrixRoutes); ++route)
    {
        const int source = sound.matrixSources[route];
        const int target = sound.matrixTargets[route];
        const float amount = std::clamp (sound.matrixAmounts[route], -1.0f, 1.0f);

        // Skips routes whose source is 0 or below, whose target lies outside the motion block, or
        // whose amount has a magnitude of at most 0.0001.
        if (source < 1 || target < firstMotionTarget || target > lastMotionTarget || std::abs (amount) <= 0.0001f)
            continue;

        // A source index at or beyond numMatrixSources contributes 0 instead of reading past the
        // array.
        const float value = source < numMatrixSources ? sourceValues[static_cast<size_t> (source)] : 0.0f;
        sums[static_cast<size_t> (target - firstMotionTarget)] += amount * value;
    }

    // Sums are clamped only after all routes are added, so two routes of 0.8 on one target give 1,
    // not 1.6.
    for (auto& sum : sums)
        sum = std::clamp (sum, -1.0f, 1.0f);

    return sums;
}

MotionSourceSettings applyMotionRouteSums (const PresetData& sound, const MotionRouteSums& sums) noexcept
{
    MotionSourceSettings settings;

    const auto lfos = storedLfoSettings (sound);
    for (size_t k = 0; k < 3; ++k)
    {
        // The entry in sums of LFO k's rate: its block starts 6k entries after the first LFO
        // target, so LFO 2 (k = 1) starts 6 entries in.
        const auto first = static_cast<size_t> (firstLfoTarget - firstMotionTarget) + k * lfoTargetsPerSource;
        const auto m = [&] (int offset) { return sums[first + static_cast<size_t> (offset)]; };
        const auto& base = lfos[k];

        auto& lfo = settings.lfos[k];
        // The rate moves in octaves: m = 1 multiplies it by 2^1.5 (about 2.83), m = -1 divides it
        // by that. A base of 2 with m = 0.5 gives about 3.36, which is then limited to 0.001..20.
        lfo.rate = std::clamp (base.rate * std::pow (2.0f, 1.5f * m (lfoRate)), 0.001f, 20.0f);
        lfo.depth = clamp01 (base.depth + 0.35f * m (lfoDepth));
        lfo.phase = clamp01 (base.phase + 0.5f * m (lfoPhase));
        lfo.smooth = clamp01 (base.smooth + 0.45f * m (lfoSmooth));
        lfo.bend = clamp01 (base.bend + 0.45f * m (lfoBend));
        lfo.bias = clamp01 (base.bias + 0.35f * m (lfoBias));
    }

    // Random sources start from their limited settings, so the base rate is already within
    // 0.001..1.
    const auto randoms = limitedRandomSourceSettings (sound);
    for (size_t k = 0; k < 3; ++k)
    {
        const auto first = static_cast<size_t> (firstRandomSourceTarget - firstMotionTarget) + k * rndTargetsPerSource;
        const auto m = [&] (int offset) { return sums[first + static_cast<size_t> (offset)]; };
        const auto& base = randoms[k];

        auto& rnd = settings.randomSources[k];
        // The rate spans plus or minus 4/3 octave: m = 0.75 doubles it. A base of 0.6 doubled is
        // then cut to 1 by the limit.
        rnd.rate = std::clamp (base.rate * std::pow (2.0f, 4.0f * m (rndRate) / 3.0f), 0.001f, 1.0f);
        rnd.depth = clamp01 (base.depth + 0.35f * m (rndDepth));
        rnd.smooth = clamp01 (base.smooth + 0.55f * m (rndSmooth));
        rnd.bias = clamp01 (base.bias + 0.5f * m (rndBias));
    }

    return settings;
}
} // namespace ondrelis
