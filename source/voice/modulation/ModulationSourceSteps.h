#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "voice/modulation/EngineState.h"

// Per-sample building blocks of the global modulation sources: the LFO waves
// and their shaping, one LFO step, one step of the three random sources, the
// Resonance Drift and the per-voice Slow Motion walk. The idle advance and the
// render loop both drive the sources through these, so a note meets the
// sources exactly where they would have been without it.
namespace ondrelis
{
// The shapes of `lfo1Shape` .. `lfo3Shape`.
enum LfoShape { lfoSine = 0, lfoTriangle = 1, lfoSaw = 2, lfoStepped = 3 };

// An LFO's settings, as the sound stores them or as the motion routes moved
// them (rate in Hz, the rest 0..1).
struct LfoSettings
{
    float rate = 0.0f;
    float depth = 0.0f;
    float phase = 0.0f;
    float smooth = 0.0f;
    float bend = 0.5f;
    float bias = 0.5f;
};

// A random source's settings, as limited from the sound or as the motion
// routes moved them (all 0..1).
struct RandomSourceSettings
{
    float rate = 0.0f;
    float depth = 0.0f;
    float smooth = 0.0f;
    float bias = 0.5f;
};

// The raw wave at an angle in radians: sine (0 and any unknown shape),
// triangle (1, -1 at the start of the period), saw (2) or a sine held in 16
// steps per period (3 and above).
float lfoWaveByShape (double angle, int shape) noexcept;

// Bends the wave's unipolar form by a power curve (bend 0.5 is straight) and
// offsets it by the bias (0.5 is none, 0 and 1 shift by -0.6 and +0.6).
float shapeLfoOutput (float wave, float bend, float bias) noexcept;

// One-pole coefficient of an LFO's output smoothing: 1.5 ms at smooth 0 up to
// 70 ms at smooth 1.
float lfoSmoothingCoefficient (float smooth, double sampleRate) noexcept;

// Advances LFO `lfoIndex` (0..2) by one sample with the given settings (the
// depth is not used here) and returns its new smoothed output, before depth.
float advanceLfo (ModulationSourceState& state, int lfoIndex, int shape, const LfoSettings& settings,
                  double sampleRate) noexcept;

// Advances RND 1..3 by one sample, each towards a target drawn from its own
// generator, and returns their source values (bias applied, times depth).
std::array<float, 3> advanceRandomSources (DeterministicRandomState& random,
                                           const std::array<RandomSourceSettings, 3>& settings) noexcept;

// Rate of the Resonance Drift in Hz from the body and string macro slots,
// each eased above its knee so that high settings do not race.
float resonanceDriftRate (float bodySlot, float stringSlot) noexcept;

// Advances the drift phase at the given rate; wraps once at 2 pi.
void advanceDriftPhase (double& driftPhase, float rate, double sampleRate) noexcept;

// The drift value at a phase: two incommensurate parabolic sines.
float resonanceDriftValue (double driftPhase) noexcept;

// One step of a voice's Slow Motion walk towards a target drawn from the
// voice's own generator, at a pace set by the sound's `slowDriftAmount`.
void advanceSlowMotionWalk (float& slowMotion, float& slowMotionTarget, std::uint32_t& noiseState,
                            float slowDriftAmount) noexcept;

// A voice's Slow Motion value: its walk scaled by `slowDriftAmount` (0..1).
inline float slowMotionValue (float slowMotion, float slowDriftAmount) noexcept
{
    return slowMotion * std::clamp (slowDriftAmount, 0.0f, 1.0f);
}

// The global Slow Motion source keeps the voice value of largest magnitude:
// start it at 0 each sample and offer every active voice's value in slot order.
inline void offerSlowMotionValue (float& globalSlowMotion, float voiceValue) noexcept
{
    if (std::abs (voiceValue) > std::abs (globalSlowMotion))
        globalSlowMotion = voiceValue;
}
} // namespace ondrelis
