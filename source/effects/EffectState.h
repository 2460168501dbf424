#pragma once

#include <array>
#include <vector>

namespace ondrelis
{
// Where a tail level is measured: the highest level of the last whole window
// of tailWindowSamples samples and of the part of the next one heard so far.
// A tail so ends at the same point whatever blocks the host plays it in.
struct TailWindow
{
    float lastPeak = 0.0f;
    float peak = 0.0f;
};

// Chain-level values carried from block to block: the chorus blend, the colour
// stage's filters and the activity of the delay and the reverb with the tail
// levels that keep them running after the input stops.
struct EffectChainState
{
    float chorusLevel = 0.0f;
    std::array<float, 4> colourFilterState {}; // low band L, R, mid band L, R
    bool delayActive = false;
    float delayTailLevel = 0.0f;
    TailWindow delayTailWindow;
    bool reverbActive = false;
    float reverbTailLevel = 0.0f;
    TailWindow reverbTailWindow;
    // Samples of the current tail window heard: the windows lie on one grid
    // over every sample through the chain, and the chain splits host blocks
    // at its lines.
    int tailWindowFill = 0;
    int chorusChannels = 0; // channels fxChorus was prepared for
};

struct EnsembleControl
{
    float rate = 0.11f;
    float depth = 0.58f;
    float spread = 0.72f;
    float level = 0.0f;
};

struct EnsembleState
{
    std::array<std::vector<float>, 2> ensembleBuffers;
    int ensembleWriteIndex = 0;
    std::array<double, 2> ensemblePhases {};
    std::array<float, 2> ensembleToneState {};
    EnsembleControl ensembleControl;
};

struct DimensionControl
{
    float rate = 0.18f;
    float depth = 0.44f;
    float spread = 0.72f;
    float tone = 0.62f;
    float level = 0.0f;
};

struct DimensionState
{
    std::array<std::vector<float>, 2> dimensionBuffers;
    int dimensionWriteIndex = 0;
    std::array<double, 2> dimensionPhases {};
    std::array<float, 4> dimensionFilterState {}; // tone A, tone B, high-pass A, high-pass B
    DimensionControl dimensionControl;
};

struct GlassControl
{
    float amount = 0.22f;
    float colour = 0.62f;
    float motion = 0.28f;
    float level = 0.0f;
};

struct GlowControl
{
    float amount = 0.28f;
    float warmth = 0.6f;
    float bloom = 0.38f;
    float level = 0.0f;
};

// Indices into glassGlowFilterState.
enum GlassGlowFilter
{
    glassColourL, glassColourR,
    glassBrightL, glassBrightR,
    glassMotionL, glassMotionR,
    glowWarmL, glowWarmR,
    glowHighL, glowHighR,
    glowBloomL, glowBloomR,
    numGlassGlowFilters
};

struct GlassGlowState
{
    std::array<float, numGlassGlowFilters> glassGlowFilterState {};
    GlassControl glassControl;
    GlowControl glowControl;
    std::array<double, 2> glassPhases {};
};

struct DelayState
{
    std::array<float, 4> delayFilterState {}; // high-pass L, R, low-pass L, R
    double delayLfoPhase = 0.0;
    // Samples for which the lines still carry an audible write: an echo that is
    // on its way out keeps the delay running after the input has stopped.
    int delayLineHoldSamples = 0;
};

// Indices into reverbPreFilterState. The Ultra Saver tone keeps its two values
// in the low-pass slots, so switching between the reverb and the tone without a
// clear carries them across.
enum ReverbPreFilter
{
    reverbPreHighPassL, reverbPreHighPassR,
    reverbPreLowPassL, reverbPreLowPassR,
    ultraToneLeft = reverbPreLowPassL,
    ultraToneRight = reverbPreLowPassR
};

struct ReverbPreState
{
    std::array<std::vector<float>, 2> reverbPreBuffers;
    int reverbPreWriteIndex = 0;
    std::array<float, 4> reverbPreFilterState {};
    double reverbPreLfoPhase = 0.0;
};

// Buffers, indices, phases and smoothed settings of the hand-written effect
// stages and of the chain around them.
struct EffectStageState
{
    EffectChainState chain;
    EnsembleState ensemble;
    DimensionState dimension;
    GlassGlowState glassGlow;
    DelayState delay;
    ReverbPreState reverbPre;
};
} // namespace ondrelis
