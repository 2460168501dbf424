#pragma once

#include <array>

#include "voice/MacroFrame.h"
#include "voice/MatrixTables.h"
#include "voice/ModulationSourceSteps.h"

// Matrix routes aimed at the LFO and random-source settings ("Motion: LFO1
// Rate" .. "Motion: RND3 Bias", targets 67 to 96): their sums, and the
// settings of the six sources once the sums have moved them.
namespace ondrelis
{
struct PresetData;

constexpr int firstMotionTarget = 67;
constexpr int lastMotionTarget = 96;
constexpr int numMotionTargets = lastMotionTarget - firstMotionTarget + 1;

// First targets of each source's block: LFO k at 67 + 6 (k - 1) (rate, depth,
// phase, smooth, bend, bias), RND k at 85 + 4 (k - 1) (rate, depth, smooth, bias).
constexpr int firstLfoTarget = 67;
constexpr int firstRandomSourceTarget = 85;

// One clamped sum per target 67..96, index 0 for target 67.
using MotionRouteSums = std::array<float, numMotionTargets>;

// A value per matrix source index 0..27.
using MatrixSourceValues = std::array<float, numMatrixSources>;

// Settings of LFO 1..3 and RND 1..3 after the motion routes.
struct MotionSourceSettings
{
    std::array<LfoSettings, 3> lfos;
    std::array<RandomSourceSettings, 3> randomSources;
};

// How often the motion routes are re-evaluated, in samples, by performance
// mode: 8 in Full, 16 in Optimal, 32 in the two saver modes. The sources
// themselves still advance every sample.
int motionRoutePeriod (int performanceMode) noexcept;

// The source values the motion routes see while no voice sounds: the global
// sources from `modulationSourceValues` (LFO 1..3, RND 1..3, Resonance Drift),
// the macro sources as 2 x slot - 1 of the frame, and 0 for the per-voice
// sources (envelopes, velocity, keys, Slow Motion).
MatrixSourceValues idleMotionSourceValues (const std::array<float, 8>& modulationSourceValues,
                                           const MacroFrame& frame) noexcept;

// Adds up the sound's routes aimed at targets 67..96 in route order, each
// amount clamped to -1..1 (amounts of magnitude 0.0001 or less are off), and
// clamps every sum to -1..1. Source indices beyond the table count 0.
MotionRouteSums sumMotionRoutes (const PresetData& sound, const MatrixSourceValues& sourceValues) noexcept;

// The sound's LFO and RND settings moved by the clamped sums.
MotionSourceSettings applyMotionRouteSums (const PresetData& sound, const MotionRouteSums& sums) noexcept;
} // namespace ondrelis
