#pragma once

#include <array>

#include "voice/modulation/MacroFrame.h"
#include "voice/modulation/MotionRoutes.h"

// The motion routes while no voice sounds: the idle advance of the global
// sources evaluates them with the live global sources and the macros.
namespace ondrelis
{
struct PresetData;

// The source values the motion routes see while no voice sounds: the global
// sources from `modulationSourceValues` (LFO 1..3, RND 1..3, Resonance Drift),
// the macro sources as 2 x slot - 1 of the frame, and 0 for the per-voice
// sources (envelopes, velocity, keys, Slow Motion).
MatrixSourceValues idleMotionSourceValues (const std::array<float, 8>& modulationSourceValues,
                                           const MacroFrame& frame) noexcept;

// The sound's routes aimed at targets 67..96 as the idle advance reads them,
// in route order: each amount clamped to -1..1 first, and off when it is then
// 0.0001 or less in magnitude; sources are kept as stored, so one beyond the
// table counts 0 (the render loop reads it as the last source instead).
MatrixRouteList idleMotionRoutes (const PresetData& sound) noexcept;

// The clamped sums of those routes (evaluateMotionRoutes).
MotionRouteSums sumMotionRoutes (const PresetData& sound, const MatrixSourceValues& sourceValues) noexcept;

// The sound's LFO and RND settings moved by the clamped sums.
MotionSourceSettings applyMotionRouteSums (const PresetData& sound, const MotionRouteSums& sums) noexcept;
} // namespace ondrelis
