#include "voice/modulation/RenderMotionRoutes.h"

#include "presets/PresetData.h"

#include <cmath>

namespace ondrelis
{
namespace
{
// Inside the render loop the exponent is the constant 4/3 times the sum.
float renderRandomRateFactor (float m) noexcept { return std::pow (2.0f, (4.0f / 3.0f) * m); }
} // namespace

MotionSourceSettings applyMotionRouteOffsets (const MotionRouteSums& sums, const PresetData& sound) noexcept
{
    return moveMotionSourceSettings (sound, sums, renderRandomRateFactor);
}
} // namespace ondrelis
