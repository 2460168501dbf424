/*
 * Adds the matrix routes aimed at the motion settings into one clamped value per target, then
 * applies those values to the sound's LFO and random-source settings. Random rates are scaled by a
 * power of two: a sum of 1 multiplies a rate by about 2.52, and -1 by about 0.40.
 */
#include "voice/RenderMotionRoutes.h"

#include "presets/PresetData.h"

#include <algorithm>
#include <cmath>

namespace ondrelis
{
namespace
{
float clampTo (float x, float lo, float hi) noexcept { return std::min (std::max (x, lo), hi); }

// Inside the render loop the exponent is the constant 4/3 times the sum.
float renderRandomRateFactor (float m) noexcept { return std::pow (2.0f, (4.0f / 3.0f) * m); }
} // namespace

MotionRouteSums evaluateMotionRoutes (const MatrixRouteList& routes, const RouteSourceValues& sources) noexcept
{
    MotionRouteSums sums {};
    for (const auto& route : routes)
        sums[static_cast<size_t> (route.target - firstMotionTarget)] += sources[static_cast<size_t> (route.source)] * route.amount;

    for (auto& sum : sums)
        sum = clampTo (sum, -1.0f, 1.0f);
    return sums;
}

MotionSourceSettings applyMotionRouteOffsets (const MotionRouteSums& sums, const PresetData& sound) noexcept
{
    return moveMotionSourceSettings (sound, sums, renderRandomRateFactor);
}
} // namespace ondrelis
