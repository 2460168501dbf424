#pragma once

#include "voice/EngineState.h"
#include "voice/OndrelisVoice.h"
#include "voice/RenderFrame.h"
#include "voice/SampleControls.h"
#include "voice/VoiceModulation.h"

// The steps of one voice's sample in the render loop, in the order the loop
// runs them: controls and envelopes, modulation, pitch and filter targets,
// source oscillators and engines, noise, voice filters, amplitude, and the
// voice's stereo output. The processor strings them together with the
// resonator and the sound layers in `renderVoiceSample`.
namespace ondrelis
{
struct PresetData;

struct VoicePathContext
{
    const RenderFrame& frame;
    const SampleControls& controls;
    const PresetData& sound;
};

// Pitch bend, slow-motion walk, gate followers, envelopes, the early end,
// the resonance follower, the walks and key pressure. Returns false when the
// voice has ended. `globalSlowMotion` keeps the largest voice Slow Motion value.
bool advanceVoiceControls (OndrelisVoice& voice, const VoicePathContext& context, const MidiControllerState& midi,
                           float& globalSlowMotion) noexcept;

// The voice's values of the matrix sources (envelopes, velocity, keys, Slow Motion).
void setVoiceSourceValues (RouteSourceValues& sources, const OndrelisVoice& voice, const PresetData& sound) noexcept;

// Lf: LFO 2 and RND 2 on the cutoff, 0.65..1.5.
float filterLfoFactor (const SampleControls& controls, const VoiceModulation& m) noexcept;

// Control tick: unison increments, cutoff and resonance targets and smoothing.
void updateVoicePitchAndFilter (OndrelisVoice& voice, const VoicePathContext& context, const VoiceModulation& m) noexcept;

// The oscillator sample O: the unison bank, or one sine on the cheap path.
float renderVoiceOscillators (OndrelisVoice& voice, const VoicePathContext& context, const VoiceModulation& m) noexcept;

// The three weighted engines E1 + E2 + E3 around the oscillator sample.
float renderVoiceEngines (OndrelisVoice& voice, const VoicePathContext& context, const VoiceModulation& m,
                          float oscillator) noexcept;

// The voice's white and pink noise through its low-pass.
float renderVoiceNoise (OndrelisVoice& voice, const VoicePathContext& context, const VoiceModulation& m,
                        DeterministicRandomState& random) noexcept;

// The breath layer: white noise with a share of pink.
float renderBreathNoise (const VoicePathContext& context, DeterministicRandomState& random) noexcept;

// Drive, the three voice filters and the final saturation.
float processVoiceFilters (OndrelisVoice& voice, const VoicePathContext& context, const VoiceModulation& m, float x) noexcept;

// Smoothed amplitude; returns false when the voice has ended. Sets `audible`
// when the voice still sounds for the glint.
bool updateVoiceAmplitude (OndrelisVoice& voice, const VoicePathContext& context, bool& audible) noexcept;

// Start ramp, steal carry, DC blocker, pan and side signal; adds the voice to
// `sum`. Returns false when the voice has ended (after adding its sample).
bool finishVoiceSample (OndrelisVoice& voice, const VoicePathContext& context, const VoiceModulation& m, float x,
                        float motionFactor, StereoSample& sum) noexcept;

inline float resonanceFollowerLevel (const OndrelisVoice& voice) noexcept
{
    return std::min (std::max (voice.resonanceFollower, 0.0f), 1.0f);
}
} // namespace ondrelis
