#pragma once

#include <array>

#include "voice/modulation/MatrixRoutes.h"
#include "voice/modulation/ModulationSourceSteps.h"

// Matrix routes aimed at the LFO and random-source settings ("Motion: LFO1
// Rate" .. "Motion: RND3 Bias", targets 67 to 96): what the two places that
// evaluate them share. While no voice sounds the idle advance evaluates them
// (IdleMotionRoutes.h), inside the render loop the loop itself
// (RenderMotionRoutes.h); each sees the sources in its own context.
namespace ondrelis
{
struct PresetData;

// One clamped sum per target 67..96, index 0 for target 67.
using MotionRouteSums = std::array<float, numMotionTargets>;

// Settings of LFO 1..3 and RND 1..3 after the motion routes.
struct MotionSourceSettings
{
    std::array<LfoSettings, 3> lfos;
    std::array<RandomSourceSettings, 3> randomSources;
};

// How often the motion routes are re-evaluated, in samples, by performance
// mode: 8 in Full, 16 in Optimal, 32 in the two saver modes, with voices
// sounding or not. The sources themselves still advance every sample.
int motionRoutePeriod (int performanceMode) noexcept;

// The sound's own LFO settings, as stored: the routes move them from here.
std::array<LfoSettings, 3> storedLfoSettings (const PresetData& sound) noexcept;

// The sound's own random-source settings, limited before any route moves them:
// the rate to 0.001..1, depth, smooth and bias to 0..1.
std::array<RandomSourceSettings, 3> limitedRandomSourceSettings (const PresetData& sound) noexcept;

// The settings when no route moves them.
MotionSourceSettings unmodulatedMotionSettings (const PresetData& sound) noexcept;

// Adds route amount x source value per target in route order, then clamps
// each sum to -1..1; targets without a route keep 0. Source indices beyond
// the table count 0.
MotionRouteSums evaluateMotionRoutes (const MatrixRouteList& routes, const MatrixSourceValues& sources) noexcept;

// A random source's rate factor for the clamped sum m of its rate target:
// 2^(4/3 m). The idle advance and the render loop each form that exponent in
// their own way, and the two ways can differ in the last bit, so each passes
// its own.
using RandomRateFactor = float (*) (float m) noexcept;

// The sound's LFO and random-source settings moved by the clamped sums, m
// below being a target's sum:
//   LFO rate x 2^(1.5 m) within 0.001..20 Hz; depth + 0.35 m, phase + 0.5 m,
//   smooth + 0.45 m, bend + 0.45 m, bias + 0.35 m, each within 0..1;
//   RND rate (limited) x randomRateFactor (m) within 0.001..1; depth + 0.35 m,
//   smooth + 0.55 m, bias + 0.5 m from the limited settings, each within 0..1.
MotionSourceSettings moveMotionSourceSettings (const PresetData& sound, const MotionRouteSums& sums,
                                               RandomRateFactor randomRateFactor) noexcept;
} // namespace ondrelis
