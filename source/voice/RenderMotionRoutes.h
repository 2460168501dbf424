#pragma once

#include <array>

#include "voice/MotionRoutes.h"
#include "voice/VoiceModulation.h"

// The render loop's own reading of the routes aimed at the LFO and random-source
// settings (targets 67..96): the sources as the loudest sounding voice and the
// live global sources give them, summed per target and applied to the settings.
namespace ondrelis
{
struct PresetData;

// Sums source value x amount per target in route order, then clamps each sum.
MotionRouteSums evaluateMotionRoutes (const MatrixRouteList& routes, const RouteSourceValues& sources) noexcept;

// The LFO and random-source settings moved by the clamped sums.
MotionSourceSettings applyMotionRouteOffsets (const MotionRouteSums& offsets, const PresetData& sound) noexcept;
} // namespace ondrelis
