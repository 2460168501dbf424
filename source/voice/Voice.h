#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

#include <array>
#include <cstdint>
#include <cstring>

#include "engine/BodyModel.h"
#include "presets/PresetData.h"
#include "voice/VoiceEnvelope.h"

namespace ondrelis
{
// The result of a pure function of one float, kept with the argument it was
// taken of: asked again with the same argument (bit for bit) it answers
// without calling the function.
template <typename Result>
struct ResultMemo
{
    float argument = 0.0f;
    Result result {};
    bool valid = false;

    template <typename Function>
    Result get (float x, Function&& function) noexcept
    {
        if (! valid || std::memcmp (&argument, &x, sizeof x) != 0)
        {
            argument = x;
            result = function (x);
            valid = true;
        }
        return result;
    }
};

// One voice slot: the complete state of one sounding note, which the render
// loop advances sample by sample. The processor owns a fixed array of these;
// a slot is only ever reset, started and released, never created or destroyed
// while the instrument runs. With its two waveguide lines a slot is large, so
// it is never copied and never lives on a stack.
struct OndrelisVoice
{
    static constexpr int numAuxPhases = 12;
    static constexpr int numUnisonSlots = 16;
    static constexpr int waveguideLength = 4096;

    // Identity and flags
    int note = -1;                 // MIDI note; -1 marks an idle slot
    int channel = 1;               // MIDI channel 1..16
    float velocity = 0.0f;
    float velocityToAmp = 0.0f;
    float velocityToFilter = 0.0f;
    float glideTime = 0.0f;
    bool active = false;
    bool released = false;         // release() has run for this note
    bool gate = false;             // held by its key or by the sustain pedal
    bool keyDown = false;          // the key itself is still down
    bool sustained = false;        // the key is up but the pedal holds the note
    double age = 0.0;              // seconds since start
    double releaseAge = 0.0;       // seconds since release

    // Pitch and oscillators
    double glideFrequency = 440.0;
    double targetFrequency = 440.0;
    double frequency = 440.0;      // glideFrequency bent by the channel's pitch wheel
    std::array<double, numAuxPhases> auxPhases {};
    std::array<double, numUnisonSlots> osc1Phases {};
    std::array<double, numUnisonSlots> osc1Increments {};   // radians per sample
    std::array<double, numUnisonSlots> osc2Phases {};
    std::array<double, numUnisonSlots> osc2Increments {};
    std::array<float, numUnisonSlots> unisonOffsets {};     // drawn per note, read by nothing
    std::uint32_t noiseState = 1;  // the voice's own xorshift32 state, never 0

    // Layer states
    double airPhase = 0.0;
    double panWobblePhase = 0.0;
    float airWander = 0.0f;
    float exciterWobble = 0.0f;    // low-pass state of the voice's noise
    std::array<float, 2> airTextureState {};
    std::array<float, 2> textureState {};
    std::array<float, 2> morphAirState {};
    double texturePhase = 0.0;
    double grainPhase = 0.0;       // grain clock in cycles, 0..1
    float grainJitterA = 0.0f;
    float grainJitterB = 0.0f;
    float grainMorphA = 0.0f;
    float grainMorphB = 0.0f;
    float walkA = 0.0f;
    float walkTargetA = 0.0f;
    float walkB = 0.0f;
    float walkTargetB = 0.0f;
    float noteCharacter = 0.0f;    // per-note -1..1 phase and colour offset of the layers

    // Per-note tone state and humanise
    float pulseWidth = 0.5f;
    float cutoff = 2000.0f;
    float resonance = 0.7f;
    float slowMotion = 0.0f;
    float slowMotionTarget = 0.0f;
    float detuneCents = 0.0f;
    float panOffset = 0.0f;
    float levelOffset = 0.0f;
    float attackScale = 1.0f;
    float releaseScale = 1.0f;
    float toneOffset = 0.0f;
    float rateOffset = 0.0f;
    float pressure = 0.0f;         // smoothed larger of key and channel pressure

    // Envelope levels and output state
    float brightnessEnv = 0.0f;
    float bodySendEnv = 0.0f;
    float resonanceFollower = 0.0f;
    float ampEnvLevel = 0.0f;
    float filterEnvLevel = 0.0f;
    float resonanceEnvLevel = 0.0f;
    float amplitude = 0.0f;        // smoothed gain; stealing and voice end compare its magnitude
    float startRamp = 0.0f;
    float stealCarry = 0.0f;       // decaying last output of the note this one stole
    float sideSignal = 0.0f;
    float pan = 0.0f;
    float layerMix = 0.0f;
    float dcInput = 0.0f;
    float dcOutput = 0.0f;         // also the voice's last output sample
    float pathLevel = -1.0f;       // gain of the lighter render paths; < 0 until the first sample

    // Legacy ladder and ripple filter state
    std::array<float, 4> ladderStages {};
    std::array<float, 2> ladderCutoff { -1.0f, -1.0f };
    std::array<float, 2> ladderResonance { -1.0f, -1.0f };
    std::array<float, 2> ladderG {};
    std::array<float, 2> ladderK {};
    std::array<int, 2> ladderCountdown {};
    std::array<float, 4> rippleState {};
    float rippleFeedback = 0.0f;

    // Resonator state
    std::array<float, waveguideLength> lineA {};
    std::array<float, waveguideLength> lineB {};
    int writeA = 0;
    int writeB = 0;
    std::array<float, 3> stringLoopState {};   // feedback read-back, loop low-pass, slow follower
    float couplingState = 0.0f;
    std::array<float, 6> exciterState {};
    std::array<float, 5> bodyState {};         // input follower, wood, glass, metal, low
    std::array<float, 4> bodyModesA {};
    std::array<float, 4> bodyModesB {};
    engine::BodyModeCosines bodyModeCosines;

    // Envelopes and filters
    VoiceEnvelope ampEnvelope;
    VoiceEnvelope filterEnvelope;     // the sound's env2
    VoiceEnvelope resonanceEnvelope;  // the sound's env3
    juce::dsp::StateVariableTPTFilter<float> filterStageA;
    juce::dsp::StateVariableTPTFilter<float> filterStageB;
    // The first filter's latest cutoff and resonance, set on the filter only
    // when the filter is next used (its coefficients depend on nothing else).
    bool filterStageAPending = false;
    float filterStageACutoff = 0.0f;
    float filterStageAResonance = 0.0f;
    // 2^(x / 12) of the second oscillator's offset and of the filter's key tracking.
    ResultMemo<double> osc2Ratio;
    ResultMemo<float> keyTrackFactor;

    // Returns the slot to its idle values, lines and filter states included.
    // The envelopes go idle at level 0 but keep their parameters, rates,
    // sample rate and base settings.
    void reset() noexcept;

    // Starts the slot for a note. `sound` is the note's own copy of the
    // current sound; the envelopes' base settings must already be this note's.
    // Draws 85 values from `random`, always in the same order.
    void start (int noteNumber, int midiChannel, float noteVelocity, double sampleRate,
                juce::Random& random, const PresetData& sound) noexcept;

    // Note-off: the envelopes that are running enter their release stages.
    void release() noexcept;
};
} // namespace ondrelis
