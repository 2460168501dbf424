#pragma once

#include <juce_core/juce_core.h>

#include <array>

namespace ondrelis
{
constexpr int numMatrixSources = 28;
constexpr int numMatrixTargets = 165;
constexpr int numMatrixRoutes = 12;

// A value per matrix source index 0..27, as one place of the matrix sees the
// sources (index 0, "Off", stays 0).
using MatrixSourceValues = std::array<float, numMatrixSources>;

// Matrix sources with a fixed meaning (0 is "Off").
enum MatrixSourceIndex
{
    lfo1Source = 1, // LFO 1..3, then RND 1..3
    rnd3Source = 6,
    ampEnvSource = 7,
    filterEnvSource = 8,
    resonanceEnvSource = 9,
    brightnessEnvSource = 10,
    bodySendEnvSource = 11,
    velocitySource = 12,
    keyTrackSource = 13,
    noteNumberSource = 14,
    resonanceDriftSource = 15,
    slowMotionSource = 16,
    firstMacroSource = 17, // "Macro Aether" .. "Macro Glow"
    macroGlassSource = 26
};

constexpr int lastMatrixSource = numMatrixSources - 1; // 27, "Macro Glow"

struct MatrixTargetDefinition
{
    const char* label;
    const char* parameterId;
};

struct MatrixRouteParameterIds
{
    const char* source;
    const char* target;
    const char* amount;
};

const std::array<const char*, numMatrixSources>& getMatrixSourceNameTable();
const std::array<MatrixTargetDefinition, numMatrixTargets>& getMatrixTargetDefinitionTable();
extern const std::array<MatrixRouteParameterIds, numMatrixRoutes> matrixRouteParameterIds;

juce::StringArray makeStringArrayFromMatrixSources();
juce::StringArray makeStringArrayFromMatrixTargets();
int remapLegacyMatrixTarget (int storedTarget) noexcept;
float getMatrixTargetVisualScale (int targetIndex);
} // namespace ondrelis
