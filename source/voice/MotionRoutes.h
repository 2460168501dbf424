#pragma once

#include <array>

#include "voice/MatrixRoutes.h"
#include "voice/ModulationSourceSteps.h"

// Matrix routes aimed at the LFO and random-source settings ("Motion: LFO1
// Rate" .. "Motion: RND3 Bias", targets 67 to 96): what the two places that
// evaluate them share. While no voice sounds the idle advance evaluates them
// (IdleMotionRoutes.h), inside the render loop the loop itself
// (RenderMotionRoutes.h); each sees the sources in its own context.
namespace ondrelis
{
struct PresetData;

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

// The sound's own LFO settings, as stored: the routes move them from here.
std::array<LfoSettings, 3> storedLfoSettings (const PresetData& sound) noexcept;

// The sound's own random-source settings, limited before any route moves them:
// the rate to 0.001..1, depth, smooth and bias to 0..1.
std::array<RandomSourceSettings, 3> limitedRandomSourceSettings (const PresetData& sound) noexcept;

// The settings when no route moves them.
MotionSourceSettings unmodulatedMotionSettings (const PresetData& sound) noexcept;
} // namespace ondrelis
