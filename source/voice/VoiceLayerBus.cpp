/*
 * Builds each voice's secondary layers and smooths their sum into `layerMix`, in two halves so
 * that per-voice work can be batched between them. `beginVoiceLayerBus` advances the layers'
 * phases and computes the sub-octave, shimmer and motion factor. It queues each layer's sine
 * arguments in a `LayerBusWork`, keeping the index where each layer's sines start.
 * `saturateHarmonicLayers` then runs the harmonic layers' two tanh rounds across a batch and fills
 * in `harmonicSaturation`. `finishVoiceLayerBus` reads the computed sines and aura waves by those
 * indices, weights and normalises the layers, and smooths the result into `layerMix`. Below full
 * rate, both halves skip the layers and `layerMix` only decays.
 */
#include "processor/PluginProcessor.h"

#include "engine/EngineMath.h"
#include "engine/LibmBatch.h"
#include "voice/VoicePath.h"
#include "voice/layers/AuraGlowLayers.h"
#include "voice/layers/MorphLayers.h"
#include "voice/layers/WaveShapes.h"
#include "voice/modulation/DeterministicRandom.h"
#include "voice/modulation/FastSine.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
using ondrelis::engine::clamp;

constexpr double twoPi = 6.283185307179586;
constexpr double pi = 3.141592653589793;

// Wraps with a single subtraction of 2π, so the increment must stay below 2π; e.g. 6.2 + 0.1 gives
// about 0.0168.
void advancePhase (double& phase, double increment) noexcept
{
    phase += increment;
    if (phase >= twoPi)
        phase -= twoPi;
}
} // namespace

// The voice's secondary layers, mixed, normalised and smoothed into its
// `layerMix`, in two parts so that the aura's wave shapes of all the voices
// can be taken together between them: the first runs the layers up to the
// aura and leaves the aura's shapes in `work`; the second takes their values
// and runs the rest, returning the motion factor that wobbles the main signal.
void OndrelisQuorinXAudioProcessor::beginVoiceLayerBus (OndrelisVoice& voice, const ondrelis::RenderFrame& frame,
                                                        const ondrelis::SampleControls& controls,
                                                        const ondrelis::VoiceModulation& m, ondrelis::LayerBusWork& work) noexcept
{
    // Copied so that `finishVoiceLayerBus` can take the same early exit without the frame's load.
    work.full = frame.load.fullRate;
    work.auraSounding = false;
    work.sineCount = 0;
    // -1 marks a layer that queued no sine. Finish reads the other indices only under their gates,
    // but it checks `textureSine` against -1 because a gated texture may still queue nothing.
    work.bellSines = work.glowSine = work.wanderSine = work.airSine = work.textureSine = work.harmonicSines = -1;
    work.harmonicSounding = false;
    if (! work.full)
    {
        // Below full rate the layers fade by 4% a sample, e.g. to about 0.017 of their level after
        // 100 samples. A motion factor of 1 leaves the main signal unwobbled.
        voice.layerMix = 0.96f * voice.layerMix;
        work.motionFactor = 1.0f;
        return;
    }

    const auto& gates = frame.gates;
    const auto& mf = frame.macros;
    const float s1 = frame.easedString;
    const float s3 = frame.easedBody;
    const float dv = controls.driftAmount;
    const double step = frame.inverseSampleRate;

    float subOctave = 0.0f;
    if (gates.subOctave)
    {
        // The phase advances at frequency·π per second, half the 2π rate, so the triangle sounds
        // an octave below the voice.
        advancePhase (voice.auxPhases[3], voice.frequency * pi * step);
        subOctave = gates.subOctaveLevel * ondrelis::triangleWave (static_cast<float> (voice.auxPhases[3]));
    }

    // Appends one argument and returns its index, which the layer keeps to find its sine's value
    // in finish.
    const auto addSine = [&work] (float argument) { work.sineArguments[work.sineCount] = argument; return work.sineCount++; };

    if (gates.bell)
    {
        // r blends macros 7 and 0 within 0..1 and sets the bell's pitch at 1.5 to 2 times the
        // voice frequency; the drift amount raises it by 0.6% per unit.
        const float r = clamp (0.55f * mf[7] + 0.45f * mf[0], 0.0f, 1.0f);
        advancePhase (voice.auxPhases[2], (1.5f + 0.5f * r) * voice.frequency * twoPi * step * (1.0f + 0.006f * dv));
        const auto p = static_cast<float> (voice.auxPhases[2]);
        const float q = 0.503f * p + 0.9f;
        // The five sines must stay contiguous in this order (p, then q to 4q), since finish reads
        // them as s[0] to s[4] from `bellSines`.
        work.bellSines = addSine (p);
        addSine (q);
        addSine (2.0f * q);
        addSine (3.0f * q);
        addSine (4.0f * q);
        work.bellTriangle = ondrelis::triangleWave (2.01f * p + 1.7f);
    }

    // The air phase rate rises with body, string and the motion values and is scaled by the
    // voice's `rateOffset`. The phase feeds both the motion factor and the shimmer.
    if (gates.airPhaseRunning)
        advancePhase (voice.airPhase, (0.012f * s3 + 0.005f + 0.02f * s1 + 0.009f * m.internalMotion3 + 0.006f * m.auraRate
                                       + 0.005f * m.internalMotion2)
                                          * twoPi * step * (1.0f + 0.35f * voice.rateOffset));

    // A one-pole low-pass of uniform noise that moves 0.35% of the way each sample. It advances
    // only while air texture or shimmer plays.
    if (gates.airTexture || gates.shimmer)
        voice.airWander = 0.9965f * voice.airWander + 0.0035f * ondrelis::nextUniform (voice.noiseState);

    // Computed whatever the gates are. With s3, s1 and `internalMotion1` at 0 the depth is 0.01,
    // so the factor swings around 1 by at most 0.01 times the sine.
    const float motionFactor = 1.0f + (0.014f * s3 + 0.01f + 0.012f * s1 + 0.01f * m.internalMotion1)
                                          * ondrelis::fastSine (voice.noteCharacter + voice.airPhase);

    const float shimmer = gates.shimmer
                            ? (0.3f * ondrelis::fastSine (0.43f * voice.airPhase + 2.0f) + 0.7f) * gates.shimmerLevel * voice.airWander
                            : 0.0f;

    work.subOctave = subOctave;
    work.shimmer = shimmer;
    work.motionFactor = motionFactor;

    const auto& mv = m.macros;
    // A muted or ungated aura leaves `auraSounding` false, and finish then takes 0 for its wave.
    if (gates.aura && (mutedSoundLayers & ondrelis::auraLayerBit) == 0)
        work.auraSounding = ondrelis::beginWavetableAura (voice, { currentSound, currentSampleRate }, mv[0], mv[1], m.tone, m.air,
                                                          mf[10], m.motion, dv, work.auraShapes, work.auraScale);

    // After the aura, which moves the slow phase these read.
    const ondrelis::LayerContext context { currentSound, currentSampleRate };
    if (gates.glow)
        work.glowSine = addSine (ondrelis::glowSwayArgument (voice, context));
    if (gates.morphCore)
        work.wanderSine = addSine (ondrelis::morphCoreWanderArgument (voice, context));
    if (gates.morphAir)
        work.airSine = addSine (ondrelis::morphAirSwayArgument (voice, mv, dv));
    float textureArgument = 0.0f;
    // The texture queues a sine only when its sway call returns true; otherwise `textureSine`
    // stays -1.
    if (gates.morphTexture && (mutedSoundLayers & ondrelis::morphTextureLayerBit) == 0
        && ondrelis::advanceMorphTextureSway (voice, mv, context, dv, textureArgument))
        work.textureSine = addSine (textureArgument);

    if (gates.morphHarmonic && (mutedSoundLayers & ondrelis::morphHarmonicLayerBit) == 0)
    {
        // The slot is the voice's index in `voices`, so `voice` must be an element of that array
        // for the per-slot harmonic weights to match.
        const auto slot = static_cast<size_t> (&voice - voices.data());
        // The harmonic layer writes its arguments straight after those already queued. `sineCount`
        // takes them on only if the layer sounds, so a silent layer's arguments are later
        // overwritten or ignored.
        work.harmonicSounding = ondrelis::beginMorphHarmonicLayer (voice, mv, context, dv, morphHarmonicWeights[slot], work.harmonic,
                                                                   work.sineArguments + work.sineCount);
        if (work.harmonicSounding)
        {
            work.harmonicSines = work.sineCount;
            work.sineCount += work.harmonic.sineCount;
        }
    }
}

// Two batched tanh rounds over a batch of up to `VoiceBatch::capacity` voices. First, every
// sounding harmonic layer's spread arguments are packed into one array, each voice's start kept in
// `firstSpread`, and all are taken together. Second, each non-silent layer builds one saturation
// argument from its own tanh'd spreads, and the results are taken together and scattered back. The
// `spreads` array has room for two arguments per voice.
void ondrelis::saturateHarmonicLayers (LayerBusWork* layers, const float* sines, const int* firstSine, int count) noexcept
{
    constexpr int capacity = VoiceBatch::capacity;
    std::array<float, 2 * capacity> spreads;
    std::array<int, capacity> firstSpread;
    int spreadCount = 0;
    for (int n = 0; n < count; ++n)
    {
        auto& work = layers[n];
        if (! work.harmonicSounding)
            continue;
        // Set only for sounding voices, and read only for them below.
        firstSpread[static_cast<size_t> (n)] = spreadCount;
        // `firstSine[n]` locates this voice's sines in the batch array, and `harmonicSines` its
        // harmonic layer's sines within them.
        spreadCount += morphHarmonicSpreadArguments (work.harmonic, sines + firstSine[n] + work.harmonicSines,
                                                     spreads.data() + spreadCount);
    }
    engine::libm::tanhfBatch (spreads.data(), spreads.data(), spreadCount);

    std::array<float, capacity> saturations;
    std::array<int, capacity> saturationOf;
    int saturationCount = 0;
    for (int n = 0; n < count; ++n)
    {
        auto& work = layers[n];
        // A silent layer gets no saturation argument and its `harmonicSaturation` is left
        // unwritten.
        if (! work.harmonicSounding || work.harmonic.silent)
            continue;
        saturationOf[static_cast<size_t> (n)] = saturationCount;
        saturations[static_cast<size_t> (saturationCount++)]
            = morphHarmonicSaturationArgument (work.harmonic, spreads.data() + firstSpread[static_cast<size_t> (n)]);
    }
    engine::libm::tanhfBatch (saturations.data(), saturations.data(), saturationCount);

    for (int n = 0; n < count; ++n)
    {
        auto& work = layers[n];
        if (work.harmonicSounding && ! work.harmonic.silent)
            work.harmonicSaturation = saturations[static_cast<size_t> (saturationOf[static_cast<size_t> (n)])];
    }
}

float OndrelisQuorinXAudioProcessor::finishVoiceLayerBus (OndrelisVoice& voice, const ondrelis::RenderFrame& frame,
                                                          const ondrelis::SampleControls& controls,
                                                          const ondrelis::VoiceModulation& m,
                                                          const ondrelis::LayerBusWork& work, const float* auraWaves,
                                                          const float* layerSines) noexcept
{
    using ondrelis::MacroFrame;

    // Mirrors begin's early exit; `layerMix` has already been faded there.
    if (! work.full)
        return work.motionFactor;

    const auto& gates = frame.gates;
    const auto& mf = frame.macros;
    const auto& sound = currentSound;
    const float dv = controls.driftAmount;
    const float subOctave = work.subOctave;
    float bell = 0.0f;
    if (gates.bell)
    {
        // The bell is 0.62 of the fundamental sine, 0.22 of the blend of the four partials and 0.1
        // of the triangle, times the bell level.
        const float* s = layerSines + work.bellSines;
        bell = gates.bellLevel * (0.62f * s[0] + 0.22f * ondrelis::harmonicBlendOf (s[1], s[2], s[3], s[4]) + 0.1f * work.bellTriangle);
    }
    const float shimmer = work.shimmer;

    const auto& mv = m.macros;
    float aura = 0.0f;
    // The aura's gain is 1 plus the boost and the modulated values' distance from the preset's,
    // clamped to 0..2.4; with no boost and no modulation it is exactly 1.
    if (gates.aura)
        aura = (work.auraSounding ? ondrelis::finishWavetableAura (work.auraScale, auraWaves) : 0.0f)
             * clamp (1.2f * m.auraBoost + 1.0f + 0.8f * (m.auraAmount - sound.auraAmount) + 0.45f * (m.auraMorph - sound.auraMorph)
                          + 1.6f * (m.auraRate - sound.auraRate),
                      0.0f, 2.4f);

    float glow = 0.0f;
    // The glow's gain is built the same way, clamped to 0..2.2.
    if (gates.glow)
        glow = renderHiddenHarmonicGlow (voice, mv[0], mv[1], m.tone, m.air, mf[10], m.motion, dv, layerSines[work.glowSine])
             * clamp (1.1f * m.glowBoost + 1.0f + 0.8f * (m.harmonicGlowAmount - sound.harmonicGlowAmount)
                          + 0.45f * (m.harmonicTilt - sound.harmonicTilt),
                      0.0f, 2.2f);

    float airTexture = 0.0f;
    if (gates.airTexture)
        airTexture = renderAirTextureLayer (voice, mv[0], m.tone, m.air, mf[10], m.motion, mf[32], dv)
                   * clamp (1.1f * m.airBoost + 1.0f + 0.8f * (m.airTextureAmount - sound.airTextureAmount)
                                + 0.42f * (m.airTextureColor - sound.airTextureColor) + 0.22f * (m.env3Amount - sound.env3Amount),
                            0.0f, 2.2f);

    const float core = gates.morphCore ? renderMorphWavetableCore (voice, mv, dv, layerSines[work.wanderSine]) : 0.0f;
    const float harmonic = work.harmonicSounding ? ondrelis::finishMorphHarmonicLayer (voice, { currentSound, currentSampleRate },
                                                                                       work.harmonic, work.harmonicSaturation)
                                                 : 0.0f;
    const float granular = gates.morphGranular ? renderMorphGranularLayer (voice, mv, dv) : 0.0f;
    // A silent texture returns before it reads its sine.
    const float texture = gates.morphTexture
                            ? renderMorphTextureLayer (voice, mv, dv, work.textureSine >= 0 ? layerSines[work.textureSine] : 0.0f)
                            : 0.0f;
    const float morphAir = gates.morphAir ? renderMorphAirLayer (voice, mv, dv, layerSines[work.airSine]) : 0.0f;

    // The morph core, harmonic, granular and texture layers and the bell, sub-octave and shimmer
    // follow the amplitude envelope. Morph air, aura, glow and air texture are added unscaled.
    const float morphSum = (core + harmonic + granular + texture) * voice.ampEnvLevel + morphAir;
    const float hiddenSum = (0.82f * bell + subOctave + 0.68f * shimmer) * voice.ampEnvLevel + aura + glow + airTexture;
    // The sum is softened by 1/(1 + k·level), clamped to 0.48..1. E.g. morphSum 1, hiddenSum 0,
    // and macros 4 and 31 at 0 give k·level 0.0888 and a normaliser of about 0.918.
    const float normaliser = clamp (1.0f / ((0.74f * std::abs (morphSum) + 0.62f * std::abs (hiddenSum))
                                                * (0.1f * mf[4] + 0.12f + 0.06f * mf[31])
                                            + 1.0f),
                                    0.48f, 1.0f);
    const float gain = clamp (0.85f * m.layerBoost + 1.0f + 0.25f * (m.depth - mf[MacroFrame::damp]), 0.0f, 2.0f);
    // A one-pole move toward the new mix at `layerSmoothing` per sample, so layer changes never
    // step.
    voice.layerMix += ((morphSum + hiddenSum) * normaliser * gain - voice.layerMix) * frame.layerSmoothing;

    return work.motionFactor;
}
