#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

#include <algorithm>
#include <array>
#include <cstdint>

#include "effects/EffectModulation.h"
#include "effects/EffectState.h"
#include "effects/ReverbStyles.h"
#include "presets/PresetData.h"

// The stages of the master effects chain as free functions on their own state.
// Every stage works in place on one block: `left` and `right` point at the two
// channels (`right` is null for a mono block of the delay), `numSamples` long.
namespace ondrelis::effects
{
// Signal below this block peak counts as silence; tails below it have ended.
constexpr float silenceThreshold = 0.00003f;

// A stage's tail level after a block: its output peak times its mix, raised to
// what the input alone would give while signal is present, limited to 0..1.
inline float measuredTailLevel (float outputPeak, float mix, float inputPeak, bool signalPresent) noexcept
{
    float level = outputPeak * mix;
    if (signalPresent)
        level = std::max (level, mix * inputPeak);
    return std::clamp (level, 0.0f, 1.0f);
}

// Stage amounts behind their switches and the performance mode (0 Full,
// 1 Optimal, 2 CPU Saver, 3 Ultra Saver); 0 when a stage is gated off.
struct StageAmounts
{
    float chorus = 0.0f;
    float ensemble = 0.0f;
    float dimension = 0.0f;
    float reverb = 0.0f;
};

StageAmounts stageAmounts (const PresetData& sound, const EffectModulation& m, int performanceMode) noexcept;

//==============================================================================
// Colour stage and chorus
void processColourStage (std::array<float, 4>& colourFilterState, float* left, float* right, int numSamples,
                         double sampleRate) noexcept;

float chorusBlendTarget (bool chorusRuns, const PresetData& sound, const EffectModulation& m, float chorusAmount) noexcept;

// Moves the blend level one step toward its target (once per block).
void stepChorusLevel (float& chorusLevel, float target, double sampleRate) noexcept;

// Runs fxChorus fully wet on a copy of the block in the scratch buffer and
// blends it back at the current level.
void processChorus (juce::dsp::Chorus<float>& chorus, juce::AudioBuffer<float>& scratch, float* left, float* right,
                    int numSamples, float chorusLevel, const PresetData& sound, const EffectModulation& m,
                    float chorusAmount) noexcept;

//==============================================================================
// Ensemble and dimension
struct EnsembleTargets
{
    EnsembleControl control; // rate, depth, spread and the mix level target
};

EnsembleTargets ensembleTargets (const EnsembleState& state, bool runs, const PresetData& sound,
                                 const EffectModulation& m, float amount) noexcept;

// Returns true when the stage processed the block.
bool processEnsemble (EnsembleState& state, const EnsembleTargets& targets, bool runs, float* left, float* right,
                      int numSamples, double sampleRate) noexcept;

struct DimensionTargets
{
    DimensionControl control;
};

DimensionTargets dimensionTargets (const DimensionState& state, bool runs, const PresetData& sound,
                                   const EffectModulation& m, float amount) noexcept;

bool processDimension (DimensionState& state, const DimensionTargets& targets, bool runs, float* left, float* right,
                       int numSamples, double sampleRate) noexcept;

//==============================================================================
// Glass and glow
struct GlassGlowTargets
{
    GlassControl glass;
    GlowControl glow;
    bool processes = false;
};

GlassGlowTargets glassGlowTargets (const GlassGlowState& state, bool runs, const PresetData& sound,
                                   const EffectModulation& m) noexcept;

bool processGlassGlow (GlassGlowState& state, const GlassGlowTargets& targets, std::uint32_t& glintState,
                       float* left, float* right, int numSamples, double sampleRate) noexcept;

void resetGlassGlow (GlassGlowState& state) noexcept;

//==============================================================================
// Delay
struct DelayTypeSettings
{
    float inputCross;
    float modDepthMs;
    float modRateHz;
    float feedbackLowPassHz;
    float feedbackHighPassHz;
    float feedbackCap;
    float wetGain;
    float wetWidth;
    float feedbackCross;
    float rightTimeRatio;
    float inputDrive;
    float feedbackScale;
    bool normaliseDrive;
};

constexpr int numDelayTypes = 6; // Stereo, Tape, Ping Pong, Diffuse, Dub, Cloud
constexpr int pingPongDelayType = 2;
constexpr int delayLineCapacity = 192000;

const DelayTypeSettings& getDelayTypeSettings (int type) noexcept;
float delayTimeSeconds (float delayTime, float timeModulation) noexcept;
float delayFeedbackGain (const DelayTypeSettings& row, float feedback, float feedbackModulation) noexcept;
float delayMixLevel (const PresetData& sound, const EffectModulation& m) noexcept;

using DelayLines = std::array<juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::Linear>, 2>;

// Runs the delay over the block and returns the peak of its wet output (before
// the mix). Also keeps DelayState::delayLineHoldSamples up to date.
float processDelay (DelayState& state, DelayLines& lines, const PresetData& sound, const EffectModulation& m,
                    float mix, float* left, float* right, int numSamples, double sampleRate) noexcept;

//==============================================================================
// Reverb and the Ultra Saver tone
float reverbWetLevel (const PresetData& sound, const EffectModulation& m, float reverbAmount,
                      const ReverbStyleSettings& style) noexcept;

// Runs the style-shaped reverb over the block at wet level w and returns the
// peak of the shaped reverb output (before w).
float processReverb (ReverbPreState& pre, juce::Reverb& reverb, juce::Reverb::Parameters& parameters,
                     juce::AudioBuffer<float>& scratch, const ReverbStyleSettings& style, bool usePreStage,
                     const PresetData& sound, const EffectModulation& m, float w, float* left, float* right,
                     int numSamples, double sampleRate) noexcept;

float ultraToneLevel (const PresetData& sound, const EffectModulation& m, float reverbAmount) noexcept;

// Runs the Ultra Saver tone at the given level and returns its output peak.
float processUltraTone (ReverbPreState& pre, const PresetData& sound, const EffectModulation& m, float level,
                        float* left, float* right, int numSamples, double sampleRate) noexcept;

// Silences the reverb: pre-stage buffers, filters, tone and phase, and the
// framework reverb's filters.
void clearReverb (ReverbPreState& pre, juce::Reverb& reverb) noexcept;
} // namespace ondrelis::effects
