/*
 * Gives the processor its entry points for the voice's optional sound layers. Each entry point
 * first tests the layer's bit in mutedSoundLayers. If the bit is set, it returns 0 without calling
 * the layer, so the voice's state for that layer does not advance. Otherwise it forwards to the
 * ondrelis function of the same name, with a LayerContext built from currentSound and
 * currentSampleRate.
 */
#include "processor/PluginProcessor.h"

#include "voice/layers/AuraGlowLayers.h"
#include "voice/layers/MorphLayers.h"

// The voice's optional sound layers as the render loop calls them. A layer
// named in `mutedSoundLayers` is left out: silent, and its voice state stays
// where it was, exactly as if it were not there.

float OndrelisQuorinXAudioProcessor::renderHiddenHarmonicGlow (OndrelisVoice& voice, float c0, float c1, float c2, float c3,
                                                               float c4, float c5, float c6, float swaySine) noexcept
{
    // The bit test skips the layer call altogether, so a muted glow leaves its phases and noise
    // state untouched.
    if ((mutedSoundLayers & ondrelis::glowLayerBit) != 0)
        return 0.0f;
    // The context holds a reference to currentSound, so it is valid only for the duration of this
    // call.
    return ondrelis::renderHiddenHarmonicGlow (voice, { currentSound, currentSampleRate }, c0, c1, c2, c3, c4, c5, c6, swaySine);
}

float OndrelisQuorinXAudioProcessor::renderAirTextureLayer (OndrelisVoice& voice, float c0, float c1, float c2, float c3,
                                                            float c4, float c5, float c6) noexcept
{
    // Only the air texture bit is tested here. The morph air layer has its own bit.
    if ((mutedSoundLayers & ondrelis::airTextureLayerBit) != 0)
        return 0.0f;
    return ondrelis::renderAirTextureLayer (voice, { currentSound, currentSampleRate }, c0, c1, c2, c3, c4, c5, c6);
}

float OndrelisQuorinXAudioProcessor::renderMorphWavetableCore (OndrelisVoice& voice, const ondrelis::MacroFrame& macros,
                                                               float modulation, float wanderSine) noexcept
{
    // Muting the core stops its phase from advancing, so when it is unmuted it resumes where it
    // left off.
    if ((mutedSoundLayers & ondrelis::morphCoreLayerBit) != 0)
        return 0.0f;
    return ondrelis::renderMorphWavetableCore (voice, macros, { currentSound, currentSampleRate }, modulation, wanderSine);
}

float OndrelisQuorinXAudioProcessor::renderMorphGranularLayer (OndrelisVoice& voice, const ondrelis::MacroFrame& macros,
                                                               float modulation) noexcept
{
    // The granular layer's state stays frozen while its bit is set.
    if ((mutedSoundLayers & ondrelis::morphGranularLayerBit) != 0)
        return 0.0f;
    return ondrelis::renderMorphGranularLayer (voice, macros, { currentSound, currentSampleRate }, modulation);
}

float OndrelisQuorinXAudioProcessor::renderMorphTextureLayer (OndrelisVoice& voice, const ondrelis::MacroFrame& macros,
                                                              float modulation, float swaySine) noexcept
{
    // The texture layer follows the same rule: it returns 0 and leaves its state unchanged while
    // muted.
    if ((mutedSoundLayers & ondrelis::morphTextureLayerBit) != 0)
        return 0.0f;
    return ondrelis::renderMorphTextureLayer (voice, macros, { currentSound, currentSampleRate }, modulation, swaySine);
}

float OndrelisQuorinXAudioProcessor::renderMorphAirLayer (OndrelisVoice& voice, const ondrelis::MacroFrame& macros,
                                                          float modulation, float swaySine) noexcept
{
    // The morph air layer follows the same rule: it returns 0 and leaves its state unchanged while
    // muted.
    if ((mutedSoundLayers & ondrelis::morphAirLayerBit) != 0)
        return 0.0f;
    return ondrelis::renderMorphAirLayer (voice, macros, { currentSound, currentSampleRate }, modulation, swaySine);
}
