/*
 * Renders the aura, glow and air-texture layers from the per-voice controls c0..c6. Each layer
 * returns before moving any state when its level is not audible. The aura is split into begin and
 * finish halves so its two wave shapes can be batched across voices; renderHiddenWavetableAura
 * runs both halves for one voice. The aura's slow phase auxPhases[7] also drives the glow's sway
 * through glowSwayArgument.
 */
#include "voice/layers/AuraGlowLayers.h"

#include "engine/LibmBatch.h"
#include "engine/LibmSine.h"
#include "presets/PresetData.h"
#include "voice/layers/WaveShapes.h"

#include <array>
#include <cmath>

namespace ondrelis
{
using namespace layers;

namespace
{
// The aura's two partials for one character: wave shape and frequency ratio
// base + morph x m of each.
struct AuraVoicing
{
    int firstShape;
    float firstRatio, firstRatioMorph;
    int secondShape;
    float secondRatio, secondRatioMorph;
};

// Indexed by AuraCharacter. For example, Glass Third plays shape 0 at 1.25 + 0.18·m times the note
// and shape 4 at 2 + 0.26·m times the note.
constexpr std::array<AuraVoicing, 4> auraVoicings { {
    { 4, 2.0f, 0.3f, 0, 1.0f, 0.12f },    // "Octave Body"
    { 2, 1.0f, 0.1f, 1, 0.5f, 0.08f },    // "Subharmonic Body"
    { 0, 1.25f, 0.18f, 4, 2.0f, 0.26f },  // "Glass Third"
    { 1, 1.5f, 0.22f, 2, 2.0f, 0.16f },   // "Metal Fifth"
} };

// Characters out of range clamp to the nearest end: -1 plays Octave Body and 7 plays Metal Fifth.
const AuraVoicing& auraVoicingFor (int character) noexcept
{
    return auraVoicings[static_cast<size_t> (std::min (std::max (character, static_cast<int> (octaveBodyAura)),
                                                       static_cast<int> (metalFifthAura)))];
}
} // namespace

bool beginWavetableAura (OndrelisVoice& voice, const LayerContext& context, float c0, float c1, float c2, float c3,
                         float c4, float c5, float c6, WaveRequest requests[2], float& scale) noexcept
{
    const auto& sound = context.sound;
    const double sr = context.sampleRate;

    float level = 0.26f * c0 + sound.auraAmount + 0.08f * c3 + 0.24f * c4 + 0.08f * voice.toneOffset;
    // Returning here, before any advancePhase, leaves all aura phases still while the layer is
    // silent.
    if (! isAudible (level))
        return false;
    level = std::min (level, 1.0f);

    // The slow aura phase (cycles per second) that also sways the glow and the morph layers.
    const float rate = clampTo ((0.18f * c5 + 1.3f * sound.internalMotion2 + 0.65f + 0.4f * c1) * sound.auraRate
                                    * (1.0f + 0.2f * voice.rateOffset),
                                0.004f, 0.45f);
    advancePhase (voice.auxPhases[7], twoPi * rate / sr);

    // b follows the slow phase within 0..1. It feeds both the morph m and the second partial's
    // first shape parameter, which ranges from 0.86j to j.
    const float b = 0.5f + 0.5f * engine::libm::sinf (0.9f * voice.slowMotion + static_cast<float> (voice.auxPhases[7]));
    const float m = (0.08f * c1 + 0.22f * b + 0.1f + 0.12f * c6) * sound.auraMorph;

    const auto& voicing = auraVoicingFor (sound.auraCharacter);
    const float r1 = voicing.firstRatio + voicing.firstRatioMorph * m;
    const float r2 = voicing.secondRatio + voicing.secondRatioMorph * m;
    advancePhase (voice.auxPhases[0], r1 * voice.frequency * twoPi / sr);
    advancePhase (voice.auxPhases[6], r2 * voice.frequency * twoPi / sr);

    const float j = clampUnit (0.22f * c0 + 0.44f * c3 + 0.3f * c2 + 0.3f * c4);
    const float k = clampUnit (0.62f * (1.0f - c2) + 0.1f * c0);
    requests[0] = { voicing.firstShape, voice.auxPhases[0], j, k, c0 };
    // The second partial is offset by pi times toneOffset, so toneOffset 1 shifts it by half a
    // cycle.
    requests[1] = { voicing.secondShape, pi * voice.toneOffset + voice.auxPhases[6], (0.14f * b + 0.86f) * j, k, c0 };
    // With env3Amount 0, bodySendEnv 1, auraMorph 0 and c4 0, the scale is (0.48 + 0.16) × level ×
    // 0.08 = 0.0512 × level.
    scale = ((0.42f * sound.env3Amount + 0.48f) * voice.bodySendEnv + 0.16f) * level * (0.07f * sound.auraMorph + 0.08f + 0.05f * c4);
    return true;
}

// waves must be in request order: the first shape is weighted 0.68 and the second 0.32, both times
// scale.
float finishWavetableAura (float scale, const float waves[2]) noexcept
{
    const float first = waves[0];
    const float second = 0.32f * waves[1];
    return scale * (0.68f * first + second);
}

// Runs both halves for one voice, sending its two shapes through a single batched call.
float renderHiddenWavetableAura (OndrelisVoice& voice, const LayerContext& context, float c0, float c1, float c2,
                                 float c3, float c4, float c5, float c6) noexcept
{
    WaveRequest requests[2];
    float scale;
    if (! beginWavetableAura (voice, context, c0, c1, c2, c3, c4, c5, c6, requests, scale))
        return 0.0f;
    float waves[2];
    waveByTypeBatch (requests, 2, waves);
    return finishWavetableAura (scale, waves);
}

float glowSwayArgument (const OndrelisVoice& voice, const LayerContext& context) noexcept
{
    return (0.22f * context.sound.internalMotion2 + 0.34f) * static_cast<float> (voice.auxPhases[7]) + 1.7f * voice.noteCharacter;
}

float renderHiddenHarmonicGlow (OndrelisVoice& voice, const LayerContext& context, float c0, float c1, float c2,
                                float c3, float c4, float c5, float c6) noexcept
{
    return renderHiddenHarmonicGlow (voice, context, c0, c1, c2, c3, c4, c5, c6,
                                     engine::libm::sinf (glowSwayArgument (voice, context)));
}

// The glow keeps its own phase, auxPhases[1], at the note frequency and takes partials 1, 2, 3, 5
// and 7 of it with fixed offsets. The sway f moves partials 2 and 3 in opposite directions, and r
// moves partials 5 and 7.
float renderHiddenHarmonicGlow (OndrelisVoice& voice, const LayerContext& context, float c0, float c1, float c2,
                                float c3, float c4, float c5, float c6, float swaySine) noexcept
{
    const auto& sound = context.sound;

    float level = 0.2f * c0 + sound.harmonicGlowAmount + 0.1f * c3 + 0.34f * c4;
    if (! isAudible (level))
        return 0.0f;
    level = std::min (level, 1.0f);

    advancePhase (voice.auxPhases[1], voice.frequency * twoPi / context.sampleRate);
    const auto theta = static_cast<float> (voice.auxPhases[1]);

    // r mixes c6 with the voice's slow motion, scaled by the drift amount, and is clamped to
    // -1..1.
    const float r = clampTo (0.85f * c6 + (0.45f * sound.slowDriftAmount + 0.55f) * voice.slowMotion, -1.0f, 1.0f);
    const float tilt = clampUnit (0.58f * sound.harmonicTilt + 0.26f * c3 + 0.1f * c1 + 0.08f * r);
    const float f = (0.04f * c5 + 0.04f + 0.04f * c1) * swaySine;

    float partials[5] { theta, 2.0f * theta + 0.12f + f, 3.0f * theta + 0.58f - 0.8f * f, 5.0f * theta + 1.04f + 0.2f * r,
                        7.0f * theta + 1.77f - 0.14f * r };
    // Computes all five sines in one batched call, overwriting the arguments in place.
    engine::libm::sinfBatch (partials, partials, 5);
    const float sum = (0.03f * (1.0f - c2) + 0.03f) * partials[0]
                    + (0.24f - 0.06f * tilt + 0.04f * c0) * partials[1]
                    + (0.08f * c0 + 0.16f + 0.2f * f) * partials[2]
                    + (0.12f * c3 + 0.08f + 0.06f * tilt) * partials[3]
                    + (0.04f * c3 + 0.01f + 0.02f * c1) * partials[4];

    return ((0.3f * sound.env3Amount + 0.56f) * voice.bodySendEnv + 0.1f) * level * (0.06f * c4 + 0.08f * tilt + 0.18f) * sum;
}

// Draws from the voice's own noiseState on each audible sample. airPhase and airWander are read
// here but not advanced.
float renderAirTextureLayer (OndrelisVoice& voice, const LayerContext& context, float c0, float c1, float c2,
                             float c3, float c4, float c5, float c6) noexcept
{
    const auto& sound = context.sound;

    float level = 0.6f * sound.airTextureAmount + 0.55f * c5 + 0.2f * c2 + 0.05f * c0 + 0.08f * c3;
    if (! isAudible (level))
        return 0.0f;
    level = std::min (level, 1.0f);

    const float color = clampUnit (0.22f * c3 + 0.08f * c1 + 0.52f * sound.airTextureColor + 0.3f * c2);
    // With colour and c4 at 0, the two stages' coefficients are 0.0018 and 0.004, which gives a
    // low, slowly moving band. Colour 1 raises them to 0.0138 and 0.014.
    const float k1 = 0.012f * color + 0.0018f + 0.0025f * c4;
    const float k2 = 0.01f * color + 0.004f;
    const float g = 0.05f * color + 0.06f;

    // Two cascaded low-passes of the voice's noise make the band.
    const float n = noise (voice.noiseState);
    auto& state = voice.airTextureState;
    state[0] += (n - state[0]) * k1;
    state[1] += (state[0] - state[1]) * k2;

    const float band = (0.82f * state[1] + 0.18f * voice.airWander)
                     * (0.72f + 0.28f * engine::libm::sinf (0.47f * static_cast<float> (voice.airPhase) + 2.1f * voice.noteCharacter + 5.0f * c6));

    return ((0.26f * sound.env2Amount + 0.44f) * voice.brightnessEnv + 0.14f) * level * g * band;
}
} // namespace ondrelis
