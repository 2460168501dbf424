/*
 * Evaluates the motion routes while no voice sounds. idleMotionSourceValues builds the source
 * values, idleMotionRoutes picks the routes aimed at targets 67..96, and sumMotionRoutes and
 * applyMotionRouteSums chain these into evaluateMotionRoutes and moveMotionSourceSettings. The
 * idle random-rate factor is defined locally and passed to the latter.
 */
#include "voice/modulation/IdleMotionRoutes.h"

#include "presets/PresetData.h"
#include "voice/modulation/MatrixSourceFill.h"

#include <algorithm>
#include <cmath>

namespace ondrelis
{
namespace
{
// While no voice sounds the exponent is four times the sum, then divided by 3.
float idleRandomRateFactor (float m) noexcept { return std::pow (2.0f, 4.0f * m / 3.0f); }
} // namespace

MatrixSourceValues idleMotionSourceValues (const std::array<float, 8>& modulationSourceValues,
                                           const MacroFrame& frame) noexcept
{
    MatrixSourceValues values {};
    setGlobalSourceValues (values, modulationSourceValues);
    values[slowMotionSource] = 0.0f; // it lives in the voices, and none sounds
    setMacroSourceValues (values, frame);

    return values;
}

MatrixRouteList idleMotionRoutes (const PresetData& sound) noexcept
{
    MatrixRouteList routes;

    for (size_t k = 0; k < static_cast<size_t> (numMatrixRoutes); ++k)
    {
        const int source = sound.matrixSources[k];
        const int target = sound.matrixTargets[k];
        // The clamp comes before the off test, so an amount of -3 is used as -1, and 0.00005 is
        // dropped.
        const float amount = std::clamp (sound.matrixAmounts[k], -1.0f, 1.0f);

        // A source below 1 marks an empty route; sources above the table are kept as they are.
        if (source < 1 || target < firstMotionTarget || target > lastMotionTarget || std::abs (amount) <= 0.0001f)
            continue;

        routes.add ({ source, target, amount });
    }

    return routes;
}

MotionRouteSums sumMotionRoutes (const PresetData& sound, const MatrixSourceValues& sourceValues) noexcept
{
    // The route list is rebuilt on every call, so it always follows the sound passed in.
    return evaluateMotionRoutes (idleMotionRoutes (sound), sourceValues);
}

MotionSourceSettings applyMotionRouteSums (const PresetData& sound, const MotionRouteSums& sums) noexcept
{
    return moveMotionSourceSettings (sound, sums, idleRandomRateFactor);
}
} // namespace ondrelis
