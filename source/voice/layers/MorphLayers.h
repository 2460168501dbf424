#pragma once

#include "voice/modulation/MacroFrame.h"
#include "voice/Voice.h"
#include "voice/layers/SoundLayerCommon.h"

#include <array>
#include <cstdint>

// The five morph layers of a voice: a morphing wavetable voice, a tilted
// harmonic series, a two-grain wavetable cloud, a filtered noise texture and an
// airy noise band. Each reads the macros as the voice sees them, the sound and
// the voice, moves only its own voice state and returns one mono sample; a
// layer whose level is 0.0005 or less returns 0 and moves nothing.
// `modulation` is the drift the render loop hands on for this sample.
namespace ondrelis
{
// The harmonic layer's partial weights 1 / k^e and their running sums, kept
// for the exponent they were made with: the exponent only moves with the
// tilt, so the powers are rarely recomputed.
struct MorphHarmonicWeights
{
    static constexpr int maxPartials = 10;

    std::uint32_t exponentBits = 0xFFFFFFFFu; // a NaN: no exponent yet
    std::array<float, maxPartials> weights {};
    std::array<float, maxPartials> totals {};  // totals[k - 1] = w1 + ... + wk, summed in that order
};

// Partials the harmonic layer plays at fundamental f (Hz): as many as stay
// below about 0.48 of the sample rate, 2 to 10.
int morphHarmonicPartialCount (double f, double sampleRate) noexcept;

// The core and the air layer each read one slow sine: the forms with
// `wanderSine` and `swaySine` take it from the caller (the render takes them
// for all the voices together), the sine of morphCoreWanderArgument and
// morphAirSwayArgument; the others take it themselves.
float renderMorphWavetableCore (OndrelisVoice& voice, const MacroFrame& mf, const LayerContext& context,
                                float modulation, float wanderSine) noexcept;
float renderMorphWavetableCore (OndrelisVoice& voice, const MacroFrame& mf, const LayerContext& context,
                                float modulation) noexcept;
float morphCoreWanderArgument (const OndrelisVoice& voice, const LayerContext& context) noexcept;
float renderMorphHarmonicLayer (OndrelisVoice& voice, const MacroFrame& mf, const LayerContext& context,
                                float modulation, MorphHarmonicWeights& weights) noexcept;

// The harmonic layer in four parts, so that the sines and tangents of many
// voices can be taken together (renderMorphHarmonicLayer runs them in turn
// for one voice):
//  - beginMorphHarmonicLayer moves the phase and leaves the arguments of the
//    sines in `sineArguments` (each partial's, each partial's wobble, then
//    the two spread sines where the layer spreads), their count in the work;
//    it returns false, having moved nothing, when the layer is silent;
//  - morphHarmonicSpreadArguments takes the sines' values and leaves the two
//    spread tangents' arguments, returning how many (0 without spread, or
//    when the partials' weights leave the layer silent);
//  - morphHarmonicSaturationArgument takes those tangents and returns the
//    final saturation's argument;
//  - finishMorphHarmonicLayer takes its tangent and returns the sample.
struct MorphHarmonicWork
{
    static constexpr int maxSines = 2 * MorphHarmonicWeights::maxPartials + 2;

    const MorphHarmonicWeights* weights;
    int partials, sineCount;
    float level, wobbleDepth, spread, width, s;
    bool silent;
};

bool beginMorphHarmonicLayer (OndrelisVoice& voice, const MacroFrame& mf, const LayerContext& context, float modulation,
                              MorphHarmonicWeights& weights, MorphHarmonicWork& work, float* sineArguments) noexcept;
int morphHarmonicSpreadArguments (MorphHarmonicWork& work, const float* sines, float* tangentArguments) noexcept;
float morphHarmonicSaturationArgument (MorphHarmonicWork& work, const float* spreadTangents) noexcept;
float finishMorphHarmonicLayer (const OndrelisVoice& voice, const LayerContext& context, const MorphHarmonicWork& work,
                                float saturation) noexcept;
float renderMorphGranularLayer (OndrelisVoice& voice, const MacroFrame& mf, const LayerContext& context,
                                float modulation) noexcept;
// The texture's sway phase moves ahead of the rest of the layer, so that its
// sine can be taken with the other voices': advanceMorphTextureSway moves it
// and leaves the sine's argument (it returns false, having moved nothing,
// when the layer is silent); the form with `swaySine` runs the rest. The form
// without it does both.
bool advanceMorphTextureSway (OndrelisVoice& voice, const MacroFrame& mf, const LayerContext& context, float modulation,
                              float& swayArgument) noexcept;
float renderMorphTextureLayer (OndrelisVoice& voice, const MacroFrame& mf, const LayerContext& context,
                               float modulation, float swaySine) noexcept;
float renderMorphTextureLayer (OndrelisVoice& voice, const MacroFrame& mf, const LayerContext& context,
                               float modulation) noexcept;
float renderMorphAirLayer (OndrelisVoice& voice, const MacroFrame& mf, const LayerContext& context,
                           float modulation, float swaySine) noexcept;
float renderMorphAirLayer (OndrelisVoice& voice, const MacroFrame& mf, const LayerContext& context,
                           float modulation) noexcept;
float morphAirSwayArgument (const OndrelisVoice& voice, const MacroFrame& mf, float modulation) noexcept;
} // namespace ondrelis
