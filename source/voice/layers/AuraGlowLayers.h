#pragma once

#include "voice/Voice.h"
#include "voice/layers/SoundLayerCommon.h"
#include "voice/layers/WaveShapes.h"

// Three colouring layers of a voice: the aura (two wave-shape partials at an
// interval set by the sound's resonance character), the glow (five sine
// partials on odd and even harmonics) and the air texture (a band of filtered
// noise). Each moves only its own voice state and returns one mono sample; a
// layer whose level is 0.0005 or less returns 0 and moves nothing.
//
// c0..c6 are the render loop's per-voice controls: for the aura and the glow
// the exciter and string macros, tone, air, the glow macro, motion and the
// drift; for the air texture the exciter macro, tone, air, the glow macro,
// motion, the squared air macro and the drift.
namespace ondrelis
{
// The aura characters ("Resonance Character").
enum AuraCharacter
{
    octaveBodyAura = 0,
    subharmonicBodyAura = 1,
    glassThirdAura = 2,
    metalFifthAura = 3
};

float renderHiddenWavetableAura (OndrelisVoice& voice, const LayerContext& context, float c0, float c1, float c2,
                                 float c3, float c4, float c5, float c6) noexcept;

// The aura in two parts, for many voices side by side: beginWavetableAura
// moves the voice's phases and leaves the two wave shapes to take in
// `requests` and the level they are mixed at in `scale` (it returns false,
// having moved nothing, when the layer is silent); finishWavetableAura mixes
// the two shapes' values.
bool beginWavetableAura (OndrelisVoice& voice, const LayerContext& context, float c0, float c1, float c2, float c3,
                         float c4, float c5, float c6, WaveRequest requests[2], float& scale) noexcept;
float finishWavetableAura (float scale, const float waves[2]) noexcept;
// The glow; `swaySine` is the sine of glowSwayArgument (the slow sway of its
// upper partials), which the render takes for all the voices together. The
// form without it takes the sine itself.
float renderHiddenHarmonicGlow (OndrelisVoice& voice, const LayerContext& context, float c0, float c1, float c2,
                                float c3, float c4, float c5, float c6, float swaySine) noexcept;
float renderHiddenHarmonicGlow (OndrelisVoice& voice, const LayerContext& context, float c0, float c1, float c2,
                                float c3, float c4, float c5, float c6) noexcept;
float glowSwayArgument (const OndrelisVoice& voice, const LayerContext& context) noexcept;
float renderAirTextureLayer (OndrelisVoice& voice, const LayerContext& context, float c0, float c1, float c2,
                             float c3, float c4, float c5, float c6) noexcept;
} // namespace ondrelis
