/*
 * Produces a voice's raw sources: two unison oscillators, three engines mixed from shared
 * sub-layers, and coloured noise and breath. The engines run in two halves around a batched sine.
 * weighVoiceEngines picks weights, modes and a bitmask of the sub-layers needed. beginVoiceEngines
 * advances those layers' phases, samples the wavetable and queues modal and utility sine arguments
 * in EngineWork. finishVoiceEngines reads the computed sines back in the same order and applies
 * each engine's formula. The noise calls draw from the shared DeterministicRandomState, so the
 * order of calls decides the values.
 */
#include "voice/VoicePath.h"

#include "engine/EngineMath.h"
#include "engine/LibmSine.h"
#include "presets/PresetData.h"
#include "voice/layers/UnisonOscillator.h"
#include "voice/layers/WaveShapes.h"
#include "voice/modulation/DeterministicRandom.h"

#include <algorithm>
#include <cmath>

namespace ondrelis
{
namespace
{
using engine::clamp;
using engine::clamp01;

constexpr double twoPi = 6.283185307179586;

// The single subtraction keeps the phase in [0, twoPi) only if it starts there and the increment
// is in [0, twoPi). For example, 6.0 + 0.5 wraps to about 0.217.
void advancePhase (double& phase, double increment) noexcept
{
    phase += increment;
    if (phase >= twoPi)
        phase -= twoPi;
}

float sineOf (double phase) noexcept { return engine::libm::sinf (static_cast<float> (phase)); }

// The engines' shared sub-layers: a wavetable voice, a three-partial modal
// core and a detuned utility sine.
enum SubLayer
{
    // These are distinct bits, so several engines' needs can be OR'd together. oscillatorLayer is
    // not a sub-layer; it marks a formula that reads the oscillator input o.
    tableLayer = 1,
    modalLayer = 2,
    utilityLayer = 4,
    oscillatorLayer = 8
};

struct SubLayers
{
    float table = 0.0f;
    float modal = 0.0f;
    float utility = 0.0f;
};

// Which sub-layers each engine's formula reads, by engine and mode 0..4.
constexpr int engineNeeds[3][5] = {
    { oscillatorLayer, tableLayer, modalLayer, tableLayer | utilityLayer, oscillatorLayer | tableLayer | modalLayer },
    { oscillatorLayer, modalLayer, modalLayer | utilityLayer, modalLayer | tableLayer, modalLayer },
    { utilityLayer, utilityLayer | tableLayer, utilityLayer | tableLayer, utilityLayer | modalLayer,
      utilityLayer | tableLayer | modalLayer },
};

// The case is engine * 5 + mode, so engine 1 mode 3 is case 8 (0.82 modal + 0.28 table), and
// engine 2 mode 4 falls to default. Each case reads only the inputs its engineNeeds entry names,
// so sub-layers that were never computed stay 0 and are never read.
float engineFormula (int engine, int mode, float o, const SubLayers& s, double subOctavePhase) noexcept
{
    const float t = s.table, mo = s.modal, ut = s.utility;
    switch (engine * 5 + mode)
    {
        case 0:  return 0.9f * o;
        case 1:  return 1.05f * t;
        case 2:  return 0.95f * mo;
        case 3:  return 0.92f * (0.45f * t + ut);
        case 4:  return 0.38f * o + 0.52f * t + 0.2f * mo;
        case 5:  return 0.72f * o;
        case 6:  return 1.1f * mo;
        case 7:  return 1.02f * (0.64f * mo + 0.36f * ut);
        case 8:  return 0.82f * mo + 0.28f * t;
        // Reads the sub-octave phase passed in rather than a sub-layer, so it adds no sine to the
        // batch.
        case 9:  return 0.26f * sineOf (subOctavePhase) + 0.72f * mo;
        case 10: return 1.16f * ut;
        case 11: return 0.56f * ut + 0.16f * t;
        case 12: return 0.52f * ut + 0.32f * t;
        case 13: return 0.48f * ut + 0.26f * mo;
        default: return 0.44f * ut + 0.22f * t + 0.18f * mo;
    }
}

// An engine's mix: 0 outright when the sound has the engine off.
float engineMix (float soundMix, float modulated) noexcept
{
    // The gate tests the sound's own setting, not the modulated value. With soundMix 0.0003 the
    // engine stays silent however far modulation pushes it; otherwise the modulated sum is clamped
    // to 0..1.
    return clamp01 (soundMix) <= 0.0005f ? 0.0f : clamp01 (modulated);
}
} // namespace

float renderVoiceOscillators (OndrelisVoice& voice, const VoicePathContext& context, const VoiceModulation& m,
                              bool heard) noexcept
{
    const auto& frame = context.frame;
    const auto& sound = context.sound;

    // The lighter path runs only one sine, at cheapPathRatio times the note frequency, on
    // auxPhases[0].
    if (! frame.load.fullRate)
    {
        advancePhase (voice.auxPhases[0], frame.cheapPathRatio * voice.frequency * twoPi * frame.inverseSampleRate);
        return heard ? 0.42f * sineOf (voice.auxPhases[0]) : 0.0f;
    }

    const auto& mf = frame.macros;
    const auto& off = m.offsets;
    const float mix = 0.45f * off (131) + mf[29];
    const float pulseTarget = clamp (0.35f * off (132) + sound.pulseWidth, 0.05f, 0.95f);

    // When no engine reads the oscillator, the unison phases are still advanced but not summed,
    // and 0 is returned.
    if (! heard)
    {
        // An oscillator is skipped only when the mix leaves it under half a percent: mix 0.999
        // advances osc2 alone.
        if (mix < 0.995f)
            advanceUnisonCopies (voice.osc1Phases.data(), voice.osc1Increments.data(), frame.unison, sound.waveType,
                                 voice.pulseWidth, pulseTarget);
        if (mix > 0.005f)
            advanceUnisonCopies (voice.osc2Phases.data(), voice.osc2Increments.data(), frame.unison, sound.osc2WaveType,
                                 voice.pulseWidth, pulseTarget);
        return 0.0f;
    }

    const OscillatorShape shape { mf[33], mf[34], mf[35] };
    float osc1 = 0.0f;
    float osc2 = 0.0f;
    if (mix < 0.995f)
        osc1 = sumUnisonCopies (voice.osc1Phases.data(), voice.osc1Increments.data(), frame.unison, sound.waveType,
                                shape, voice.pulseWidth, pulseTarget) * frame.unisonScale;
    if (mix > 0.005f)
        osc2 = sumUnisonCopies (voice.osc2Phases.data(), voice.osc2Increments.data(), frame.unison, sound.osc2WaveType,
                                shape, voice.pulseWidth, pulseTarget) * frame.unisonScale;

    // mix is clamped only here, so a mix of 1.3 skips osc1 and gives osc2 full weight.
    const float x = clamp01 (mix);
    return 0.85f * ((1.0f - x) * osc1 + x * osc2);
}

EngineWeights weighVoiceEngines (const OndrelisVoice& voice, const VoicePathContext& context, const VoiceModulation& m) noexcept
{
    const auto& controls = context.controls;
    const auto& sound = context.sound;
    const auto& off = m.offsets;
    const float r = resonanceFollowerLevel (voice);

    const float m1 = engineMix (sound.engine1Mix, 0.08f * controls.rnd1 + 0.03f * controls.lfo1 + sound.engine1Mix + 0.02f * r + 0.35f * off (133));
    const float m2 = engineMix (sound.engine2Mix, 0.35f * off (134) + 0.03f * controls.lfo2 + sound.engine2Mix + 0.072f * controls.rnd2 + 0.016f * r);
    const float m3 = engineMix (sound.engine3Mix, 0.03f * controls.filterWobble + sound.engine3Mix + 0.072f * controls.rnd3 + 0.02f * r + 0.35f * off (135));
    const float total = std::max (m1 + m2 + m3, 0.0001f);

    EngineWeights w;
    w.weights = { m1 / total, m2 / total, m3 / total };
    w.modes = { std::min (std::max (sound.engine1Mode, 0), 4), std::min (std::max (sound.engine2Mode, 0), 4),
                std::min (std::max (sound.engine3Mode, 0), 4) };
    for (size_t k = 0; k < 3; ++k)
        if (w.weights[k] > 0.0008f)
            w.needs |= engineNeeds[k][w.modes[k]];
    w.oscillatorHeard = (w.needs & oscillatorLayer) != 0;
    return w;
}

namespace
{
// E1 + E2 + E3: each engine's formula over the oscillator and the sub-layers, weighted.
float weighEngines (const OndrelisVoice& voice, const EngineWeights& engine, float oscillator, const SubLayers& s) noexcept
{
    float sum = 0.0f;
    for (size_t k = 0; k < 3; ++k)
    {
        const float weight = engine.weights[k];
        // Uses the same 0.0008 threshold as weighVoiceEngines, so an engine whose sub-layers were
        // not computed is never evaluated.
        const float e = weight > 0.0008f ? engineFormula (static_cast<int> (k), engine.modes[k], oscillator, s, voice.auxPhases[3]) * weight : 0.0f;
        sum = k == 0 ? e : sum + e;
    }
    return sum;
}
} // namespace

// Only the sub-layers in needs are advanced, so an unused layer's phase stands still. The table is
// sampled here. Modal and utility only advance phases and push them in a fixed order: modal
// fundamental, second modal partial, third modal partial at full quality, then utility.
// finishVoiceEngines depends on that order.
void beginVoiceEngines (OndrelisVoice& voice, const VoicePathContext& context, const EngineWeights& engine,
                        EngineWork& work) noexcept
{
    const auto& frame = context.frame;
    const auto& controls = context.controls;
    const auto& mf = frame.macros;
    const float w3 = controls.filterWobble;
    const float s3 = frame.easedBody;
    const int needs = engine.needs;
    work.table = 0.0f;
    work.sineCount = 0;

    if ((needs & tableLayer) != 0)
    {
        advancePhase (voice.auxPhases[4], controls.tableRatio
                                              * (0.36f * mf[2] + 0.5f + 0.24f * mf[7]) * voice.frequency * twoPi
                                              * frame.inverseSampleRate);
        const float position = clamp01 ((0.08f * s3 + 0.14f) * w3 + 0.62f * mf[36] + 0.11f * controls.lfo1 * controls.lfo1Depth
                                        + 0.1f * voice.velocity * voice.velocityToFilter + 0.22f);
        work.table = sampleMorphWavetableBank (voice.auxPhases[4], position) * frame.tableLevel * 0.42f;
    }

    const auto addSine = [&work] (double phase) { work.sineArguments[work.sineCount++] = static_cast<float> (phase); };

    if ((needs & modalLayer) != 0)
    {
        // mf[38] moves the modal fundamental up to 7 semitones either way. With mf[38] at 1 and
        // walkA and w3 at 0, fm is 2^(7/12) ≈ 1.498 times the note.
        const double fm = std::pow (2.0, static_cast<double> ((14.0f * (mf[38] - 0.5f) + 2.4f * voice.walkA + (0.08f * s3 + 0.06f) * w3) / 12.0f))
                        * voice.frequency;
        advancePhase (voice.auxPhases[8], fm * twoPi * frame.inverseSampleRate);
        advancePhase (voice.auxPhases[9], (0.022f * voice.walkA + 1.507f) * fm * twoPi * frame.inverseSampleRate);
        addSine (voice.auxPhases[8]);
        addSine (voice.auxPhases[9]);
        if (frame.load.fullQuality)
        {
            advancePhase (voice.auxPhases[10], (0.028f * voice.walkB + 2.273f) * fm * twoPi * frame.inverseSampleRate);
            addSine (voice.auxPhases[10]);
        }
    }

    if ((needs & utilityLayer) != 0)
    {
        // This detune is in cents (divided by 1200). mf[38] at 1 alone gives +17 cents.
        advancePhase (voice.auxPhases[11], std::pow (2.0, static_cast<double> (((6.0f * s3 + 9.0f) * w3 + 34.0f * (mf[38] - 0.5f) + 18.0f * voice.walkB) / 1200.0f))
                                               * voice.frequency * twoPi * frame.inverseSampleRate);
        addSine (voice.auxPhases[11]);
    }
}

// sines is this voice's slice of the batch. next steps past the two or three modal sines, so the
// utility reads the last one. When only the utility layer is needed, next stays 0.
float finishVoiceEngines (OndrelisVoice& voice, const VoicePathContext& context, const EngineWeights& engine, float oscillator,
                          const EngineWork& work, const float* sines) noexcept
{
    const auto& frame = context.frame;
    const int needs = engine.needs;
    SubLayers s;
    s.table = work.table;
    int next = 0;

    if ((needs & modalLayer) != 0)
    {
        if (frame.load.fullQuality)
            s.modal = (0.64f * sines[0] + 0.24f * sines[1] + 0.16f * sines[2]) * frame.modalLevel * 0.54f;
        else
            s.modal = (0.74f * sines[0] + 0.24f * sines[1]) * frame.modalLevel * 0.52f;
        next = frame.load.fullQuality ? 3 : 2;
    }

    if ((needs & utilityLayer) != 0)
        s.utility = 0.4f * frame.utilityLevel * sines[next];

    return weighEngines (voice, engine, oscillator, s);
}

// White and pink both draw from engineNoiseState, each only when its mix is above 0.00001. Turning
// one off therefore changes the values the other draws.
float renderVoiceNoise (OndrelisVoice& voice, const VoicePathContext& context, const VoiceModulation& m,
                        DeterministicRandomState& random) noexcept
{
    const auto& sound = context.sound;
    const auto& off = m.offsets;
    const float white = clamp01 (sound.whiteNoiseMix + 0.12f * off (140));
    const float pink = clamp01 (sound.pinkNoiseMix + 0.12f * off (141));

    float n = 0.0f;
    if (white > 0.00001f)
        n += white * nextUniform (random.engineNoiseState);
    if (pink > 0.00001f)
        n += pink * nextPinkNoise (random.engineNoiseState, random.pinkState);

    // A near-silent input returns early without touching exciterWobble, so the smoother keeps its
    // last value.
    if (std::abs (n) <= 0.000001f)
        return 0.0f;

    const float colour = clamp01 (sound.noiseColor + 0.35f * off (142));
    float coefficient = context.frame.noiseFilterCoefficient;
    // With the cutoff routed, the coefficient is recomputed every sample from cutoff ×
    // 2^(4·offset), clamped to 20..20000 Hz. An offset of 0.25 doubles the cutoff.
    if (context.frame.routes.noiseFilterModulated)
    {
        const float cutoff = clamp (sound.noiseFilterCutoff * std::pow (2.0f, 4.0f * off (143)), 20.0f, 20000.0f);
        coefficient = noiseFilterCoefficient (cutoff, context.frame.sampleRate);
    }

    // A one-pole low-pass moves exciterWobble toward the coloured input by the coefficient's
    // fraction. Colour 1 drives it with 1.75 times the raw noise.
    voice.exciterWobble += ((0.25f + 1.5f * colour) * n - voice.exciterWobble) * coefficient;
    return 0.09f * clamp (voice.exciterWobble, -1.0f, 1.0f);
}

// Every call draws two uniforms from the shared stream, and u2 also steps the pinkState that
// renderVoiceNoise uses.
float renderBreathNoise (const VoicePathContext& context, DeterministicRandomState& random) noexcept
{
    const float u1 = nextUniform (random.engineNoiseState);
    const float u2 = nextUniform (random.engineNoiseState);
    const float pink = stepPinkNoiseFilter (random.pinkState, u2);
    return context.frame.gates.breathLevel * (0.56f * u1 + 0.44f * clamp (pink, -1.0f, 1.0f));
}
} // namespace ondrelis
