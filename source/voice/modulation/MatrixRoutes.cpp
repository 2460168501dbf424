/*
 * Sorts a sound's route slots into the motion and per-voice lists in one pass. It also notes
 * whether Slow Motion is needed and whether the noise filter is modulated. Routes whose targets
 * fall in neither group are left out of both lists but still set these flags.
 */
#include "voice/modulation/MatrixRoutes.h"

#include "presets/PresetData.h"

#include <algorithm>
#include <cmath>

namespace ondrelis
{
namespace
{
bool isLiveAmount (float amount) noexcept
{
    // An amount beyond -1..1, such as 3 or -2, always counts; anything within 0.0001 of 0 is off.
    return amount < -1.0f || amount > 1.0f || std::abs (amount) > 0.0001f;
}
} // namespace

SortedMatrixRoutes sortMatrixRoutes (const PresetData& sound) noexcept
{
    SortedMatrixRoutes sorted;

    for (size_t k = 0; k < static_cast<size_t> (numMatrixRoutes); ++k)
    {
        const int source = sound.matrixSources[k];
        const int target = sound.matrixTargets[k];
        const float amount = sound.matrixAmounts[k];

        if (! isLiveAmount (amount) || target < 1 || source < 1)
            continue;

        // Sources and targets are capped at the last table entry and the amount is clamped to
        // -1..1 before any test below, so target 200 acts as 164 and sets slowMotionInUse.
        const MatrixRoute route { std::min (source, lastMatrixSource), std::min (target, lastMatrixTarget),
                                  std::min (std::max (amount, -1.0f), 1.0f) };

        if (route.source == slowMotionSource || route.target >= lastMatrixTarget)
            sorted.slowMotionInUse = true;
        if (route.target == 142 || route.target == 143)
            sorted.noiseFilterModulated = true;

        if (route.target >= firstMotionTarget && route.target <= lastMotionTarget)
            sorted.motion.add (route);
        else if (isPerVoiceTarget (route.target))
            sorted.voice.add (route);
    }

    return sorted;
}
} // namespace ondrelis
