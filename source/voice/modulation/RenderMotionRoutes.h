#pragma once

#include "voice/modulation/MotionRoutes.h"

// The render loop's own application of the routes aimed at the LFO and
// random-source settings (targets 67..96). The loop sums them with
// `evaluateMotionRoutes` over the sources as the loudest sounding voice and the
// live global sources give them.
namespace ondrelis
{
struct PresetData;

// The LFO and random-source settings moved by the clamped sums.
MotionSourceSettings applyMotionRouteOffsets (const MotionRouteSums& offsets, const PresetData& sound) noexcept;
} // namespace ondrelis
