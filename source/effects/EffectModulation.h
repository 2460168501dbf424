#pragma once

#include <array>

#include "presets/PresetData.h"
#include "voice/modulation/MatrixRoutes.h"

namespace ondrelis::effects
{
// The 30 effect targets of the matrix, in target order starting at 97.
enum EffectTarget
{
    chorusAmountTarget, chorusRateTarget, chorusDepthTarget, chorusMixTarget,
    ensembleAmountTarget, ensembleRateTarget, ensembleDepthTarget, ensembleSpreadTarget, ensembleMixTarget,
    dimensionAmountTarget, dimensionRateTarget, dimensionDepthTarget, dimensionSpreadTarget, dimensionToneTarget,
    dimensionMixTarget,
    delayTimeTarget, delayFeedbackTarget, delayMixTarget,
    reverbAmountTarget, reverbSizeTarget, reverbDampTarget, reverbMixTarget,
    sparkleAmountTarget, sparkleColorTarget, sparkleMotionTarget, sparkleMixTarget,
    glowAmountTarget, glowWarmthTarget, glowBloomTarget, glowMixTarget,
    numEffectTargets
};

constexpr int firstEffectTarget = 97;

// Per-block modulation sums of the effect targets, each in -1..1.
struct EffectModulation
{
    std::array<float, numEffectTargets> sums {};

    float operator[] (EffectTarget target) const noexcept { return sums[static_cast<size_t> (target)]; }
};

// The routes of a sound that act on the effects in a performance mode: all 30
// effect targets in Full and Optimal, only the four reverb targets in the saver
// modes.
struct EffectRoutes
{
    std::array<MatrixRoute, numMatrixRoutes> routes {};
    int count = 0;
    bool usesVoiceSources = false; // some route reads sources 7 to 14
};

EffectRoutes collectEffectRoutes (const PresetData& sound, int performanceMode) noexcept;

// Sources 17 to 27: the sound's own macro values mapped to -1..1.
void fillSoundMacroSources (MatrixSourceValues& values, const PresetData& sound) noexcept;

EffectModulation sumEffectModulation (const EffectRoutes& routes, const MatrixSourceValues& values) noexcept;
} // namespace ondrelis::effects
