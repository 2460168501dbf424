/*
 * Picks the modulation-matrix routes that reach effect targets and turns them into per-target
 * sums. collectEffectRoutes filters and clamps the routes for a performance mode.
 * fillSoundMacroSources writes the sound's macros into the source values. sumEffectModulation
 * multiplies each route's source by its amount, adds it into its target's slot and clamps every
 * sum to ±1.
 */
#include "effects/EffectModulation.h"

#include <algorithm>
#include <cmath>

namespace ondrelis::effects
{
namespace
{
constexpr int lastEffectTarget = firstEffectTarget + numEffectTargets - 1;
constexpr int firstSaverTarget = 115; // reverb amount
constexpr int lastSaverTarget = 118;  // reverb mix

bool isSaverMode (int performanceMode) noexcept { return performanceMode == 2 || performanceMode == 3; }
} // namespace

EffectRoutes collectEffectRoutes (const PresetData& sound, int performanceMode) noexcept
{
    EffectRoutes result;
    // Performance modes 2 and 3 keep only targets 115..118; other modes keep the full effect
    // target range.
    const int lowest = isSaverMode (performanceMode) ? firstSaverTarget : firstEffectTarget;
    const int highest = isSaverMode (performanceMode) ? lastSaverTarget : lastEffectTarget;

    for (int route = 0; route < numMatrixRoutes; ++route)
    {
        const auto r = static_cast<size_t> (route);
        const float amount = std::clamp (sound.matrixAmounts[r], -1.0f, 1.0f);
        int source = sound.matrixSources[r];
        int target = sound.matrixTargets[r];

        // Near-zero amounts and source or target 0 are skipped. Larger indices are clamped to the
        // last source or target before the range test.
        if (std::abs (amount) <= 0.0001f || source < 1 || target < 1)
            continue;

        target = std::min (target, numMatrixTargets - 1);
        source = std::min (source, numMatrixSources - 1);

        if (target < lowest || target > highest)
            continue;

        result.routes[static_cast<size_t> (result.count++)] = { source, target, amount };
        // A route counts as using voice sources when its source lies from ampEnvSource to
        // noteNumberSource.
        if (source >= ampEnvSource && source <= noteNumberSource)
            result.usesVoiceSources = true;
    }

    return result;
}

void fillSoundMacroSources (MatrixSourceValues& values, const PresetData& sound) noexcept
{
    const float macros[] = { sound.aether, sound.drift, sound.tone, sound.motion, sound.depth, sound.width,
                             sound.space, sound.air, sound.warmth, sound.sparkleAmount, sound.glowAmount };

    size_t index = 17;
    // Macros fill sources 17 to 27 in this order, mapped from 0..1 to -1..1, so 0.75 becomes 0.5.
    for (const float v : macros)
        values[index++] = 2.0f * v - 1.0f;
}

EffectModulation sumEffectModulation (const EffectRoutes& routes, const MatrixSourceValues& values) noexcept
{
    EffectModulation m;

    for (int i = 0; i < routes.count; ++i)
    {
        const auto& route = routes.routes[static_cast<size_t> (i)];
        m.sums[static_cast<size_t> (route.target - firstEffectTarget)] += values[static_cast<size_t> (route.source)] * route.amount;
    }

    // Clamping after summing means two routes of 0.8 into one target give 1, not 1.6.
    for (auto& sum : m.sums)
        sum = std::clamp (sum, -1.0f, 1.0f);

    return m;
}
} // namespace ondrelis::effects
