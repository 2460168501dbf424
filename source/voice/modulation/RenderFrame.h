#pragma once

#include "voice/modulation/MacroFrame.h"
#include "voice/modulation/MatrixRoutes.h"
#include "voice/modulation/VoiceModulation.h"

// Everything the render loop settles once per call, before its first sample:
// how much the current load allows, which optional layers run, the sorted
// matrix routes and the coefficients that only change with the sound, the
// sample rate or the macro frame.
namespace ondrelis
{
struct PresetData;

enum PerformanceModeIndex
{
    fullMode = 0,
    optimalMode = 1,
    cpuSaverMode = 2,
    ultraSaverMode = 3
};

// What the number of sounding voices allows in a performance mode.
struct LoadConditions
{
    bool fullRate = false;    // full oscillator bank, voice filters, output slew
    bool fullQuality = false; // secondary layers
    bool resonatorOn = false; // physical resonator and engine weighting
};

LoadConditions getLoadConditions (int mode, int activeVoices) noexcept;

// Unison copies per voice: up to 16 in Full, up to 2 for a lone voice in
// Optimal, otherwise 1.
int getRenderUnisonCount (int mode, int activeVoices, int unisonVoices) noexcept;

// The optional layers of a voice and their output levels.
struct LayerGates
{
    float subOctaveLevel = 0.0f;
    float bellLevel = 0.0f;
    float breathLevel = 0.0f;
    float shimmerLevel = 0.0f;

    bool subOctave = false;
    bool bell = false;
    bool breath = false;
    bool shimmer = false;
    bool aura = false;
    bool glow = false;
    bool airTexture = false;
    bool morphCore = false;
    bool morphHarmonic = false;
    bool morphGranular = false;
    bool morphTexture = false;
    bool morphAir = false;

    bool airPhaseRunning = false; // some layer reads the voice's air phase
    bool walksRunning = false;    // something reads the voices' slow-motion walks
};

LayerGates evaluateLayerGates (const MacroFrame& frame, const PresetData& sound, const LoadConditions& load,
                               bool slowMotionRouted) noexcept;

// Thresholds below which a voice ends early, by mode and load.
struct VoiceEndRules
{
    float outputThreshold = 0.0f;    // on the smoothed amplitude
    float envelopeThreshold = 0.0f;  // on the amplitude envelope
    double releaseLimit = -1.0;      // release age that ends a quiet voice anyway; < 0: none
    bool busyOptimal = false;        // Optimal with more than one voice
};

VoiceEndRules getVoiceEndRules (int mode, int activeVoices) noexcept;

struct RenderFrame
{
    double sampleRate = 44100.0;
    double inverseSampleRate = 1.0 / 44100.0;
    int mode = optimalMode;
    int activeVoices = 0;
    int unison = 1;
    LoadConditions load;
    MacroFrame macros;
    float easedString = 0.0f; // S1
    float easedBody = 0.0f;   // S3
    LayerGates gates;
    SortedMatrixRoutes routes;
    VoiceRoutePlan voiceRoutes;
    int routeCadenceMask = 7;     // motion routes every (mask + 1) samples
    int controlMask = 1;
    VoiceEndRules endRules;

    // Coefficients of the voice path.
    float controllerFast = 0.0f;   // A6: 6 ms controller smoothing (pitch wheel)
    float controllerSlow = 0.0f;   // A12: 12 ms (mod wheel, pressure)
    float brightnessRise = 0.0f, brightnessFall = 0.0f; // gate followers
    float bodySendRise = 0.0f, bodySendFall = 0.0f;
    float baseSemitones = 0.0f;    // B1: oscillator 1 coarse + fine
    float cutoffColour = 1.0f;     // Rc
    float maxResonance = 2.35f;    // Qmax
    float noiseFilterCoefficient = 0.0f; // Kn
    double cheapPathRatio = 1.0;   // Rh
    float walkRate = 0.0f;         // the voices' random walks A and B
    float unisonScale = 1.0f;      // 1 / sqrt (unison copies)
    double oscillatorColour = 1.0; // Rm: oscillator 2's extra ratio from the tone macro
    float tableLevel = 0.0f, modalLevel = 0.0f, utilityLevel = 0.0f; // engine sub-layers
    float amplitudeRise = 0.0f, amplitudeFall = 0.0f;
    float layerSmoothing = 0.0f;
    float startRampStep = 0.0f;
    float panSmoothing = 0.0f;
    float sideSmoothing = 0.0f;
    float maxFilterCutoff = 20000.0f; // the voice filters stay below half the sample rate
    bool driveRouted = false;      // a route moves the voice drive, so it changes per voice and sample
    float driveNormaliser = 1.0f;  // tanh (1 + 1.15 drive) of the unrouted drive

    // Matrix source values that stay the same for the whole call (the macros
    // and "Macro Glass" as the sound's sparkle amount).
    MatrixSourceValues callSourceValues {};
};

// The noise filter's one-pole coefficient for a cutoff in Hz.
float noiseFilterCoefficient (float cutoff, double sampleRate) noexcept;

RenderFrame buildRenderFrame (const PresetData& sound, const MacroFrame& frame, int mode, int activeVoices,
                              double sampleRate) noexcept;
} // namespace ondrelis
