/*
 * Renders five per-sample morph layers for one voice: a morphing wavetable core, a tilted harmonic
 * series, a two-grain wavetable cloud, and two filtered-noise bands (texture and air). Each layer
 * first works out a level from the macros and sound settings. If that level is not audible it
 * returns 0 before touching any voice state; otherwise it advances only its own phase or filter
 * state and scales its sample by level, a clamped width factor and a fixed gain. The core, texture
 * and air layers each have a split form, so the caller can compute their one sine for many voices
 * at once. The harmonic layer runs as begin, spread, saturation and finish steps on one
 * MorphHarmonicWork, with the sines and tanh taken between steps. The texture, air and granular
 * layers all draw from voice.noiseState, so the order the caller runs them in decides which noise
 * values each one gets.
 */
#include "voice/layers/MorphLayers.h"

#include "engine/LibmSine.h"
#include "engine/LibmBatch.h"
#include "engine/LibmTanh.h"
#include "presets/PresetData.h"
#include "voice/LegacyLadderFilter.h"
#include "voice/layers/WaveShapes.h"

#include <cmath>

namespace ondrelis
{
using namespace layers;

namespace
{
// The body macro eased above 0.45, as the granular cloud hears it.
float easedBody (float body) noexcept
{
    // Passes body unchanged up to 0.45 and with a slope of only 0.2 above it, so the curve is
    // continuous but flattened: body 1.0 gives 0.45 + 0.2 * 0.55 = 0.56.
    return body <= 0.45f ? body : 0.45f + 0.2f * (body - 0.45f);
}

void refreshHarmonicWeights (MorphHarmonicWeights& memo, float exponent) noexcept
{
    // Compares bit patterns rather than values, so the memo's initial bits (0xFFFFFFFF, a NaN)
    // never match a real exponent and the first call always fills the tables.
    if (floatBits (exponent) == memo.exponentBits)
        return;

    memo.exponentBits = floatBits (exponent);
    float total = 0.0f;
    for (int k = 1; k <= MorphHarmonicWeights::maxPartials; ++k)
    {
        // With exponent 1 the weights are 1, 0.5, 0.333, and so on; with exponent 2.4, partial 2
        // already falls to about 0.19. Weight 1 for k = 1 means every total is at least 1.
        const float w = 1.0f / std::pow (static_cast<float> (k), exponent);
        total += w;
        memo.weights[static_cast<size_t> (k - 1)] = w;
        // Running sums let a layer with n partials normalise by totals[n - 1] without summing
        // again.
        memo.totals[static_cast<size_t> (k - 1)] = total;
    }
}
} // namespace

int morphHarmonicPartialCount (double f, double sampleRate) noexcept
{
    // The fundamental is floored at 30 Hz so the division never meets zero or negative f. Example
    // at 48 kHz: f = 440 gives 23040 / 440 ≈ 52.4, capped to 10; f = 3000 gives 7.68, truncated to
    // 7; f = 20000 gives 1.15, raised to 2.
    const double partials = 0.48f * sampleRate / std::max (f, 30.0);
    if (partials >= MorphHarmonicWeights::maxPartials)
        return MorphHarmonicWeights::maxPartials;
    // Written as a negated comparison so that a NaN result (from a NaN f or sample rate) also
    // falls through to 2 partials.
    if (! (partials >= 2.0))
        return 2;
    return static_cast<int> (partials);
}

float morphCoreWanderArgument (const OndrelisVoice& voice, const LayerContext& context) noexcept
{
    // auxPhases[7] is read but never advanced in this file. noteCharacter shifts the sine's
    // starting point so that voices wander apart.
    return (0.45f * context.sound.internalMotion2 + 0.7f) * static_cast<float> (voice.auxPhases[7]) + 1.5f * voice.noteCharacter;
}

float renderMorphWavetableCore (OndrelisVoice& voice, const MacroFrame& mf, const LayerContext& context,
                                float modulation) noexcept
{
    // One-voice form: takes the wander sine itself, then runs the same body as the batched form.
    return renderMorphWavetableCore (voice, mf, context, modulation, engine::libm::sinf (morphCoreWanderArgument (voice, context)));
}

float renderMorphWavetableCore (OndrelisVoice& voice, const MacroFrame& mf, const LayerContext& context,
                                float modulation, float wanderSine) noexcept
{
    const auto& sound = context.sound;
    const double sr = context.sampleRate;

    float level = 0.18f * mf[3] + 0.34f * mf[0] + 0.24f * sound.auraMorph + 0.12f * sound.internalMotion2
                + 0.12f * sound.harmonicGlowAmount;
    // Returns before advancePhase, so a silent core leaves auxPhases[4] where it was.
    if (! isAudible (level))
        return 0.0f;
    level = std::min (level, 1.0f);

    // The phase step in radians per sample is a pitch ratio times the voice frequency. With mf[2]
    // = mf[7] = 0 the ratio is 0.5; at 220 Hz and 48 kHz that gives 0.5 * 220 * 2π / 48000 ≈
    // 0.0144 rad, an octave below the note. Modulation and slow drift bend it by well under 1%.
    advancePhase (voice.auxPhases[4], (0.4f * mf[2] + 0.5f + 0.25f * mf[7]) * voice.frequency * twoPi / sr
                                          * (1.0f + 0.006f * modulation + 0.003f * voice.slowMotion * sound.slowDriftAmount));
    const double phase = voice.auxPhases[4];

    const float wander = wanderSine;
    // The wander sine is mapped from -1..1 onto 0..1 before it is weighted, so it only pushes the
    // table blend upward, by up to 0.2.
    const float morph = clampUnit (0.58f * mf[0] + 0.18f * mf[2] + 0.12f * mf[7] + 0.2f * (0.5f + 0.5f * wander)
                                   + 0.1f * modulation);
    float s = sampleMorphWavetableBank (phase, morph);

    // Two neighbours a small, body-dependent phase offset away thicken the voice.
    const float spread = clampUnit ((0.42f * mf[2] + 0.3f * mf[7] + 0.28f * mf[0] + 0.16f * sound.internalMotion2 - 0.34f) * 1.65f);
    if (spread > 0.0005f)
    {
        // The neighbour offset d is one phase step at a ratio of 0.35..0.57, so the neighbours sit
        // roughly one sample ahead of and behind the core's phase.
        const double d = (0.22f * mf[3] + 0.35f) * voice.frequency * twoPi / sr;
        const float m2 = clampUnit (morph + 0.08f * modulation);
        // Moves s toward the mean of itself and the two neighbours by the amount spread: spread 0
        // leaves s as it is, and spread 1 gives the plain three-way mean.
        s = s + ((sampleMorphWavetableBank (phase + d, m2) + s + sampleMorphWavetableBank (phase - d, m2)) * 0.33333334f - s) * spread;
    }

    const float w = clampTo (0.32f * mf[2] + 0.72f + 0.24f * mf[7] - 0.08f * mf[8], 0.45f, 1.35f);
    // Level is capped at 1 and width is clamped to 0.45..1.35, so the output never exceeds 0.26 *
    // 1.35 times the table peak.
    return s * level * w * 0.26f;
}

bool beginMorphHarmonicLayer (OndrelisVoice& voice, const MacroFrame& mf, const LayerContext& context, float modulation,
                              MorphHarmonicWeights& weights, MorphHarmonicWork& work, float* sineArguments) noexcept
{
    const auto& sound = context.sound;
    const double sr = context.sampleRate;

    float level = 0.28f * mf[0] + 0.2f * mf[2] + 0.12f * mf[4] + 0.26f * sound.harmonicGlowAmount + 0.1f * sound.internalMotion1;
    if (! isAudible (level))
        return false;
    // Level is tested before it is capped, and the partial count is settled only after the phase
    // moves; a false return leaves the voice untouched.
    work.level = std::min (level, 1.0f);

    // f is in Hz and feeds both the phase step and the partial count, so raising the ratio can cut
    // the number of partials.
    const double f = (0.35f * mf[2] + 0.75f + 0.22f * mf[0]) * voice.frequency;
    advancePhase (voice.auxPhases[5], (1.0f + 0.005f * modulation + 0.003f * voice.slowMotion * sound.slowDriftAmount) * f * twoPi / sr);
    const auto p = static_cast<float> (voice.auxPhases[5]);

    const float tilt = clampUnit (0.66f * sound.harmonicTilt + 0.24f * mf[7] + 0.1f * mf[2]);
    // tilt sets the exponent 1 + 1.4 * tilt, so higher partials fall off faster as tilt rises; the
    // memo recomputes only when this value changes.
    refreshHarmonicWeights (weights, 1.0f + 1.4f * tilt);
    const int count = morphHarmonicPartialCount (f, sr);

    // Each partial wobbles in level with the slow aura phase, at its own rate.
    const auto slowPhase = static_cast<float> (voice.auxPhases[7]);
    // Each partial's amplitude is multiplied by 1 + wobbleSine * wobbleDepth in the spread step.
    work.wobbleDepth = 0.1f + 0.18f * mf[3] + 0.08f * sound.internalMotion2;
    const auto wobbles = static_cast<size_t> (count);
    // Layout of sineArguments: entries 0..count-1 hold the partials (k times the phase plus
    // offsets), and count..2*count-1 hold the wobbles. The buffer must hold
    // MorphHarmonicWork::maxSines (22) floats.
    for (int k = 1; k <= count; ++k)
    {
        const auto kf = static_cast<float> (k);
        sineArguments[static_cast<size_t> (k - 1)] = (0.04f * kf + 0.18f) * modulation + kf * p + 0.6f * voice.toneOffset;
        sineArguments[wobbles + static_cast<size_t> (k - 1)] = (0.05f * kf + 0.25f) * slowPhase + 0.73f * kf + 1.2f * voice.noteCharacter;
    }
    work.sineCount = 2 * count;

    // Two neighbours a slow, drifting phase offset away widen the layer.
    work.spread = clampUnit ((0.22f * mf[0] + 0.34f * mf[2] + 0.34f * mf[7] + 0.12f * sound.internalMotion1 - 0.3f) * 1.55f);
    if (work.spread > 0.0005f)
    {
        const float o = 0.035f * voice.slowMotion * sound.slowDriftAmount + 0.055f * modulation;
        // The spread sines land at 2 * count and 2 * count + 1, exactly where
        // morphHarmonicSpreadArguments reads them.
        sineArguments[work.sineCount++] = p + o;
        sineArguments[work.sineCount++] = p - o;
    }

    work.width = clampTo (0.25f * mf[7] + 0.75f + 0.2f * mf[2] - 0.08f * mf[8], 0.55f, 1.35f);
    // Holds a pointer to the caller's memo, which must stay alive until the spread step has run.
    work.weights = &weights;
    work.partials = count;
    // Cleared here because the work is not initialised elsewhere; the spread step may set it.
    work.silent = false;
    return true;
}

int morphHarmonicSpreadArguments (MorphHarmonicWork& work, const float* sines, float* tangentArguments) noexcept
{
    const auto& weights = *work.weights;
    const auto count = static_cast<size_t> (work.partials);
    float sum = 0.0f;
    // A weighted sum over the partials, each scaled by its wobble. Dividing by totals[count - 1]
    // keeps |s| at most 1 + wobbleDepth whatever the tilt.
    for (size_t k = 0; k < count; ++k)
        sum += weights.weights[k] * sines[k] * (1.0f + sines[count + k] * work.wobbleDepth);
    // count is at least 2, so this index is always valid.
    const float total = weights.totals[count - 1];

    if (total <= 0.0001f)
    {
        // Marks the work silent; the render form and finishMorphHarmonicLayer then return 0
        // without taking any tangents.
        work.silent = true;
        return 0;
    }
    work.s = sum / total;

    // This is the same spread test as in begin, so the two extra sines exist exactly when this
    // step reads them.
    if (! (work.spread > 0.0005f))
        return 0;
    // Each neighbour is the harmonic sum pushed by 0.14 of a drifting sine, and the caller takes
    // tanh of these arguments.
    tangentArguments[0] = (0.14f * sines[2 * count] + work.s) * 1.08f;
    tangentArguments[1] = (0.14f * sines[2 * count + 1] + work.s) * 1.08f;
    return 2;
}

float morphHarmonicSaturationArgument (MorphHarmonicWork& work, const float* spreadTangents) noexcept
{
    if (work.spread > 0.0005f)
    {
        const float s = work.s;
        // Blends s toward the mean of the two tanh neighbours and itself. Example: spread 0.5, s =
        // 0.3, tangents 0.6 and 0.6 give a mean of 0.5, so s becomes 0.3 + 0.2 * 0.5 = 0.4.
        work.s = s + ((spreadTangents[0] + s + spreadTangents[1]) * 0.33333334f - s) * work.spread;
    }
    // The 1.1 drive goes into the final tanh the caller takes.
    return 1.1f * work.s;
}

float finishMorphHarmonicLayer (const OndrelisVoice& voice, const LayerContext& context, const MorphHarmonicWork& work,
                                float saturation) noexcept
{
    // Checked because a silent work never reached the saturation step.
    if (work.silent)
        return 0.0f;
    // The body-send envelope sets the loudness: with env3Amount 0 and bodySendEnv 1 the factor is
    // 0.42 + 0.2 = 0.62, and it never drops below 0.2.
    return ((0.34f * context.sound.env3Amount + 0.42f) * voice.bodySendEnv + 0.2f) * work.level * saturation * work.width * 0.22f;
}

float renderMorphHarmonicLayer (OndrelisVoice& voice, const MacroFrame& mf, const LayerContext& context,
                                float modulation, MorphHarmonicWeights& weights) noexcept
{
    // begin fills every field the later steps read, except s, which the spread step sets.
    MorphHarmonicWork work;
    std::array<float, MorphHarmonicWork::maxSines> sines;
    if (! beginMorphHarmonicLayer (voice, mf, context, modulation, weights, work, sines.data()))
        return 0.0f;
    // Turns the arguments into sines in place, over sineCount entries only.
    engine::libm::sinfBatch (sines.data(), sines.data(), work.sineCount);

    std::array<float, 2> tangents;
    const int spreadCount = morphHarmonicSpreadArguments (work, sines.data(), tangents.data());
    // Silence is checked before any tanh, so no tangent is taken for a silent layer.
    if (work.silent)
        return 0.0f;
    for (int t = 0; t < spreadCount; ++t)
        tangents[static_cast<size_t> (t)] = engine::libm::tanhf (tangents[static_cast<size_t> (t)]);
    return finishMorphHarmonicLayer (voice, context, work,
                                     engine::libm::tanhf (morphHarmonicSaturationArgument (work, tangents.data())));
}

float renderMorphGranularLayer (OndrelisVoice& voice, const MacroFrame& mf, const LayerContext& context,
                                float modulation) noexcept
{
    const auto& sound = context.sound;
    const double sr = context.sampleRate;
    // The eased body narrows how strongly the body macro drives the cloud's rate, span and spread.
    const float s3 = easedBody (mf[3]);

    float level = 0.22f * s3 + 0.22f * mf[7] + 0.2f * mf[0] + 0.12f * mf[6] + 0.18f * sound.auraMorph;
    if (! isAudible (level))
        return 0.0f;
    level = std::min (level, 1.0f);

    // Two overlapping grains half a cycle apart; each new grain takes the
    // last one's table position and draws its own jitter and morph.
    const float grainRate = clampTo (6.0f * s3 + 2.2f + 1.8f * mf[1] + 1.8f * sound.internalMotion2, 1.6f, 18.0f);
    voice.grainPhase += grainRate / sr;
    // At each wrap, grain A takes over grain B's morph and jitter and B draws fresh ones. The draw
    // order (jitter, then morph) decides which noise value goes to each.
    if (voice.grainPhase >= 1.0)
    {
        voice.grainMorphA = voice.grainMorphB;
        voice.grainPhase -= 1.0;
        voice.grainJitterA = voice.grainJitterB;
        voice.grainJitterB = 0.5f + 0.5f * noise (voice.noiseState);
        const float n = noise (voice.noiseState);
        voice.grainMorphB = clampUnit (0.22f * n + 0.58f * mf[0] + 0.16f * mf[2] + 0.12f * mf[7]);
    }

    const auto p = static_cast<float> (voice.grainPhase);
    // q trails p by half a cycle, so one grain starts as the other peaks.
    const float q = remainderOfOne (p + 0.5f);
    // u is the fraction of the table a grain sweeps across its cycle: u = 0.1 reads a tenth of the
    // table.
    const float u = clampTo (0.14f * mf[6] + 0.07f + 0.08f * mf[7] + 0.04f * s3, 0.04f, 0.28f);
    const float m = 0.08f * modulation + 0.1f * voice.slowMotion * sound.slowDriftAmount;

    const float posA = remainderOfOne (p * u + voice.grainJitterA + m + 1.0f);
    const float posB = remainderOfOne (u * q + voice.grainJitterB - m + 1.0f);
    // Since cos(2π(p + 0.5)) = -cos(2πp), the two Hann windows always add up to 1, which keeps the
    // overlapped grains at a steady level.
    const float winA = 0.5f - 0.5f * std::cos (waveTwoPi * p);
    const float winB = 0.5f - 0.5f * std::cos (waveTwoPi * q);
    const float morphA = voice.grainMorphA;
    const float morphB = voice.grainMorphB;

    // Table positions in 0..1 are turned into radians for the bank read.
    float j = 0.92f * (sampleMorphWavetableBank (twoPi * posB, morphB) * winB + sampleMorphWavetableBank (twoPi * posA, morphA) * winA);

    const float spread = clampUnit ((0.3f * mf[7] + 0.26f * mf[2] + 0.24f * s3 + 0.2f * sound.internalMotion2 - 0.33f) * 1.7f);
    if (spread > 0.0005f)
    {
        // k is a table-position offset, 0.014..0.054 of a cycle, for the neighbour reads of both
        // grains.
        const float k = 0.026f * mf[6] + 0.014f + 0.014f * s3;
        const float aPlus = remainderOfOne (posA + k);
        const float aMinus = remainderOfOne (posA - k + 1.0f);
        const float bPlus = remainderOfOne (posB + k);
        const float bMinus = remainderOfOne (posB - k + 1.0f);
        const float below = 0.92f * (sampleMorphWavetableBank (twoPi * bMinus, morphB) * winB + winA * sampleMorphWavetableBank (twoPi * aMinus, morphA));
        const float above = 0.92f * (sampleMorphWavetableBank (twoPi * bPlus, morphB) * winB + winA * sampleMorphWavetableBank (twoPi * aPlus, morphA));
        // The same three-way blend by spread as in the wavetable core.
        j = j + ((below + above + j) * 0.33333334f - j) * spread;
    }

    const float w = clampTo (0.2f * mf[7] + 0.74f + 0.18f * mf[2] - 0.06f * mf[8], 0.6f, 1.38f);
    // The brightness envelope sets the loudness, with a floor of 0.16.
    return ((0.32f + 0.22f * sound.env2Amount) * voice.brightnessEnv + 0.16f) * j * level * w * 0.3f;
}

namespace
{
float morphTextureLevel (const MacroFrame& mf, const PresetData& sound) noexcept
{
    // The sway step and the render both use this level, so they agree on whether the layer is
    // audible.
    return 0.28f * mf[7] + 0.18f * mf[3] + 0.12f * mf[4] + 0.26f * sound.airTextureAmount + 0.1f * sound.internalMotion3;
}
} // namespace

bool advanceMorphTextureSway (OndrelisVoice& voice, const MacroFrame& mf, const LayerContext& context, float modulation,
                              float& swayArgument) noexcept
{
    const auto& sound = context.sound;
    if (! isAudible (morphTextureLevel (mf, sound)))
        return false;

    // The sway phase rate does not depend on the voice frequency; it runs at a slow macro-set rate
    // in radians per sample.
    advancePhase (voice.texturePhase, (0.72f * mf[3] + 0.18f + 0.36f * sound.internalMotion2 + 0.08f * modulation) * twoPi / context.sampleRate);
    swayArgument = 2.4f * voice.noteCharacter + static_cast<float> (voice.texturePhase);
    return true;
}

float renderMorphTextureLayer (OndrelisVoice& voice, const MacroFrame& mf, const LayerContext& context,
                               float modulation) noexcept
{
    float swayArgument = 0.0f;
    if (! advanceMorphTextureSway (voice, mf, context, modulation, swayArgument))
        return 0.0f;
    return renderMorphTextureLayer (voice, mf, context, modulation, engine::libm::sinf (swayArgument));
}

float renderMorphTextureLayer (OndrelisVoice& voice, const MacroFrame& mf, const LayerContext& context,
                               float /* modulation: only the sway reads it */, float swaySine) noexcept
{
    // Given the same mf and sound as the sway step, this passes whenever that step returned true.
    float level = morphTextureLevel (mf, context.sound);
    if (! isAudible (level))
        return 0.0f;
    level = std::min (level, 1.0f);

    // A slow low-pass of the noise and a band above it.
    const float n = noise (voice.noiseState);
    auto& state = voice.textureState;
    // state[0] is a slow one-pole low-pass of the noise (coefficient about 0.002 to 0.016).
    state[0] += (n - state[0]) * (0.01f * mf[7] + 0.0018f + 0.004f * mf[3]);
    // state[1] smooths what the low-pass leaves out (n - state[0]) with a faster coefficient,
    // giving a band above state[0].
    state[1] += (n - state[0] - state[1]) * (0.018f * mf[2] + 0.01f + 0.008f * mf[7]);

    const float w = clampTo (0.24f * mf[7] + 0.22f * mf[2] + 0.74f - 0.1f * mf[8], 0.5f, 1.38f);
    // The sway sine in -1..1 sets an amplitude factor of 0.52..1.0.
    return (0.24f * swaySine + 0.76f) * (0.38f * state[0] + 0.62f * state[1]) * level * w * 0.2f;
}

float morphAirSwayArgument (const OndrelisVoice& voice, const MacroFrame& mf, float modulation) noexcept
{
    // airPhase is read here but never advanced in this file.
    return (0.18f * mf[3] + 0.33f) * static_cast<float> (voice.airPhase) + 3.1f * voice.noteCharacter + 1.3f * modulation;
}

float renderMorphAirLayer (OndrelisVoice& voice, const MacroFrame& mf, const LayerContext& context, float modulation) noexcept
{
    // One-voice form: takes its sway sine itself, then runs the shared body.
    return renderMorphAirLayer (voice, mf, context, modulation, engine::libm::sinf (morphAirSwayArgument (voice, mf, modulation)));
}

float renderMorphAirLayer (OndrelisVoice& voice, const MacroFrame& mf, const LayerContext& context,
                           float /* modulation: only the sway reads it */, float swaySine) noexcept
{
    const auto& sound = context.sound;

    float level = 0.34f * mf[7] + 0.18f * mf[6] + 0.12f * mf[3] + 0.14f * sound.airTextureColor + 0.1f * sound.env2Amount;
    if (! isAudible (level))
        return 0.0f;
    level = std::min (level, 1.0f);

    const float n = noise (voice.noiseState);
    auto& state = voice.morphAirState;
    // state[0] is a one-pole low-pass of the noise.
    state[0] += (n - state[0]) * (0.015f * mf[7] + 0.008f + 0.006f * mf[3]);
    // state[1] follows state[0], scaled by 0.55..1.28, at a much slower rate, leaving a soft,
    // slowly moving noise band.
    state[1] += ((0.35f * mf[7] + 0.55f + 0.18f * mf[6]) * state[0] - state[1]) * (0.0045f * mf[6] + 0.0016f + 0.002f * mf[3]);

    const float s = swaySine;

    const float v = clampTo (0.26f * mf[7] + 0.76f + 0.16f * mf[6] + 0.1f * mf[2], 0.6f, 1.36f);
    // The sway sine in -1..1 sets an amplitude factor of 0.48..1.0, and the brightness envelope
    // term never drops below 0.18.
    return state[1] * level * (0.26f * s + 0.74f) * ((0.3f * sound.env2Amount + 0.4f) * voice.brightnessEnv + 0.18f) * v * 0.24f;
}
} // namespace ondrelis
