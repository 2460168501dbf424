#pragma once

#include "voice/modulation/EngineState.h"
#include "voice/LegacyLadderFilter.h"
#include "voice/Voice.h"
#include "voice/modulation/RenderFrame.h"
#include "voice/SampleControls.h"
#include "voice/modulation/VoiceModulation.h"
#include "voice/layers/MorphLayers.h"
#include "voice/layers/WaveShapes.h"

#include <cmath>

// The steps of one voice's sample in the render loop, in the order the loop
// runs them: controls and envelopes, modulation, pitch and filter targets,
// source oscillators and engines, noise, voice filters, amplitude, and the
// voice's stereo output. The processor strings them together with the
// resonator and the sound layers in `renderVoiceSamples`.
namespace ondrelis
{
struct PresetData;

struct VoicePathContext
{
    const RenderFrame& frame;
    const SampleControls& controls;
    const PresetData& sound;
    const std::array<double, 16>& bendFactors;
};

// Pitch bend, slow-motion walk, gate followers, envelopes, the early end,
// the resonance follower, the walks and key pressure. Returns false when the
// voice has ended. `globalSlowMotion` keeps the largest voice Slow Motion value.
bool advanceVoiceControls (OndrelisVoice& voice, const VoicePathContext& context, const MidiControllerState& midi,
                           float& globalSlowMotion) noexcept;

// The pitch-bend factor 2^(2 w / 12) of each channel's smoothed wheel w, made
// again only for a wheel that has moved.
struct PitchBendFactors
{
    std::array<std::uint32_t, 16> wheelBits;
    std::array<double, 16> factors {};

    PitchBendFactors() noexcept { wheelBits.fill (0xFFFFFFFFu); }

    void update (const MidiControllerState& midi) noexcept
    {
        for (size_t c = 0; c < wheelBits.size(); ++c)
        {
            const float wheel = midi.smoothedPitchWheel[c];
            if (floatBits (wheel) != wheelBits[c])
            {
                wheelBits[c] = floatBits (wheel);
                factors[c] = std::pow (2.0, static_cast<double> (2.0f * wheel / 12.0f));
            }
        }
    }
};

// The voice's values of the matrix sources (envelopes, velocity, keys, Slow Motion).
void setVoiceSourceValues (MatrixSourceValues& sources, const OndrelisVoice& voice, const PresetData& sound) noexcept;

// Lf: LFO 2 and RND 2 on the cutoff, 0.65..1.5.
float filterLfoFactor (const SampleControls& controls, const VoiceModulation& m) noexcept;

// Control tick: unison increments, cutoff and resonance targets and smoothing.
void updateVoicePitchAndFilter (OndrelisVoice& voice, const VoicePathContext& context, const VoiceModulation& m) noexcept;

// How much each of the three engines plays and what its formula reads.
struct EngineWeights
{
    std::array<float, 3> weights {};
    std::array<int, 3> modes {};
    int needs = 0; // the sub-layers (and the oscillator) that a used engine reads
    bool oscillatorHeard = true;
};

EngineWeights weighVoiceEngines (const OndrelisVoice& voice, const VoicePathContext& context, const VoiceModulation& m) noexcept;

// The oscillator sample O: the unison bank, or one sine on the cheap path.
// When nothing hears it, the phases advance as usual and the result is 0.
float renderVoiceOscillators (OndrelisVoice& voice, const VoicePathContext& context, const VoiceModulation& m,
                              bool heard) noexcept;

// The wavetable engine's pitch ratio 2^(w / 12), w from the macros and the
// LFO 3 wobble: the same for every voice of a sample, so taken once per sample.
inline double wavetablePitchRatio (const MacroFrame& mf, float filterWobble) noexcept
{
    return std::pow (2.0, static_cast<double> ((0.1f * mf[36] + 0.08f) * filterWobble / 12.0f));
}

// The three weighted engines E1 + E2 + E3 around the oscillator sample, in
// two parts so that the sines of all the voices' engines can be taken
// together: beginVoiceEngines advances the sub-layers' phases, takes the
// wavetable and leaves the sines to take in `work` (the modal ones, then the
// utility one); finishVoiceEngines takes their values in that order.
struct EngineWork
{
    float table;
    float sineArguments[4];
    int sineCount;
};

void beginVoiceEngines (OndrelisVoice& voice, const VoicePathContext& context, const EngineWeights& weights,
                        EngineWork& work) noexcept;
float finishVoiceEngines (OndrelisVoice& voice, const VoicePathContext& context, const EngineWeights& weights,
                          float oscillator, const EngineWork& work, const float* sines) noexcept;

// The voice's white and pink noise through its low-pass.
float renderVoiceNoise (OndrelisVoice& voice, const VoicePathContext& context, const VoiceModulation& m,
                        DeterministicRandomState& random) noexcept;

// The breath layer: white noise with a share of pink.
float renderBreathNoise (const VoicePathContext& context, DeterministicRandomState& random) noexcept;

// The voices that reach the filters on one sample, in slot order, each with
// its signal, its modulation and its own ladder memo. The filters run stage by
// stage across them, so that the hyperbolic tangents of all the voices go
// through the batch maths together; each voice's values are exactly those of
// its own steps in turn, and voices never read each other's.
// Only the first `size` entries are ever set or read.
struct VoiceBatch
{
    static constexpr int capacity = 32;
    std::array<OndrelisVoice*, capacity> voices;
    std::array<const VoiceModulation*, capacity> modulations;
    std::array<LadderShapeMemo*, capacity> ladderMemos;
    std::array<float, capacity> signals;
    int size = 0;
};

// A voice's sources on one sample before its resonator joins them, and
// whether the resonator sounds on this sample.
struct VoiceSourceParts
{
    float engines;
    float noise;
    float breath;
    bool resonating;
    // Between the two parts of the sources: the oscillator sample and the
    // engines still to finish.
    float oscillator;
    EngineWeights engineWeights;
    EngineWork engineWork;
};

// What the first part of a voice's layer bus hands to the second: the layers
// made before the aura, and the aura's two wave shapes still to be taken.
struct LayerBusWork
{
    bool full;          // the layers run (false: the lighter paths only fade them)
    bool auraSounding;  // the aura's shapes are to be taken
    float subOctave, shimmer, motionFactor, auraScale;
    WaveRequest auraShapes[2];

    // The layers' sines, taken for all the voices together between the two
    // parts: the bell's five (its phase, and the harmonic blend's four),
    // then the glow's sway, the morph core's wander, the morph air's and the
    // morph texture's sways and the harmonic layer's, each where its layer
    // plays (-1 where not).
    static constexpr int maxSines = 9 + MorphHarmonicWork::maxSines;
    float sineArguments[maxSines];
    int sineCount;
    int bellSines, glowSine, wanderSine, airSine, textureSine, harmonicSines;
    float bellTriangle;

    // The harmonic layer between its parts; saturateHarmonicLayers fills in
    // its saturation.
    bool harmonicSounding;
    MorphHarmonicWork harmonic;
    float harmonicSaturation;
};

// The harmonic layers' tangents for the voices of a batch (layers[n], whose
// layer sines start at sines + firstSine[n]), between the two parts of the
// layer bus: two rounds, each in one batch.
void saturateHarmonicLayers (LayerBusWork* layers, const float* sines, const int* firstSine, int count) noexcept;

// Drive, the three voice filters and the final saturation, for every voice
// of the batch; the results replace the batch's signals.
void processVoiceFilterBatch (VoiceBatch& batch, const VoicePathContext& context) noexcept;

// Smoothed amplitude; returns false when the voice has ended. Sets `audible`
// when the voice still sounds for the glint.
bool updateVoiceAmplitude (OndrelisVoice& voice, const VoicePathContext& context, bool& audible) noexcept;

// Start ramp, steal carry, DC blocker, pan and side signal; adds the voice to
// `sum`. Returns false when the voice has ended (after adding its sample).
bool finishVoiceSample (OndrelisVoice& voice, const VoicePathContext& context, const VoiceModulation& m, float x,
                        float motionFactor, StereoSample& sum) noexcept;

// Sets a voice filter's cutoff and resonance; each setting that already holds
// is skipped, since every change recomputes the filter's coefficients.
inline void tuneStateVariableFilter (juce::dsp::StateVariableTPTFilter<float>& filter, float cutoff, float resonance) noexcept
{
    if (filter.getCutoffFrequency() != cutoff)
        filter.setCutoffFrequency (cutoff);
    if (filter.getResonance() != resonance)
        filter.setResonance (resonance);
}

inline float resonanceFollowerLevel (const OndrelisVoice& voice) noexcept
{
    return std::min (std::max (voice.resonanceFollower, 0.0f), 1.0f);
}
} // namespace ondrelis
