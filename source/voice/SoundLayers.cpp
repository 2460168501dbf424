#include "processor/PluginProcessor.h"

// The aura, glow and air texture layers and the five morph layers are not
// built yet: each returns silence and leaves the voice as it is.

float OndrelisQuorinXAudioProcessor::renderHiddenWavetableAura (OndrelisVoice&, float, float, float, float, float, float, float) noexcept
{
    return 0.0f;
}

float OndrelisQuorinXAudioProcessor::renderHiddenHarmonicGlow (OndrelisVoice&, float, float, float, float, float, float, float) noexcept
{
    return 0.0f;
}

float OndrelisQuorinXAudioProcessor::renderAirTextureLayer (OndrelisVoice&, float, float, float, float, float, float, float) noexcept
{
    return 0.0f;
}

float OndrelisQuorinXAudioProcessor::renderMorphWavetableCore (OndrelisVoice&, const ondrelis::MacroFrame&, float) noexcept
{
    return 0.0f;
}

float OndrelisQuorinXAudioProcessor::renderMorphHarmonicLayer (OndrelisVoice&, const ondrelis::MacroFrame&, float) noexcept
{
    return 0.0f;
}

float OndrelisQuorinXAudioProcessor::renderMorphGranularLayer (OndrelisVoice&, const ondrelis::MacroFrame&, float) noexcept
{
    return 0.0f;
}

float OndrelisQuorinXAudioProcessor::renderMorphTextureLayer (OndrelisVoice&, const ondrelis::MacroFrame&, float) noexcept
{
    return 0.0f;
}

float OndrelisQuorinXAudioProcessor::renderMorphAirLayer (OndrelisVoice&, const ondrelis::MacroFrame&, float) noexcept
{
    return 0.0f;
}
