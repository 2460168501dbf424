/*
 * Sizes the stereo delay-line pairs used by the ensemble, dimension and reverb pre-delay stages,
 * and silences the effect chain in one call. Each prepare method reads currentSampleRate, so that
 * must be set before it runs, and takes the larger of a time-based length and four blocks.
 * panicOndrelisEffects clears the colour filter, chorus, delay and reverb state, zeroes the line
 * pairs and restarts the modulated stages from currentSound.
 */
#include "effects/EffectResets.h"
#include "processor/PluginProcessor.h"

using namespace ondrelis::effects;

// The modulation stages need room for their longest tap (plus a margin) and at
// least four blocks.
void OndrelisQuorinXAudioProcessor::prepareEnsembleBuffers (int samplesPerBlock)
{
    // At 48 kHz with 512-sample blocks: 0.08 × 48000 + 8 = 3848 against 4 × 512 = 2048, so the
    // lines get 3848 samples.
    const int length = std::max (static_cast<int> (0.08 * currentSampleRate) + 8, 4 * samplesPerBlock);
    // The write index goes back to 0 only when sizeBufferPair returns true; otherwise the existing
    // position is kept.
    if (sizeBufferPair (fxState.ensemble.ensembleBuffers, length))
        fxState.ensemble.ensembleWriteIndex = 0;
}

void OndrelisQuorinXAudioProcessor::prepareDimensionBuffers (int samplesPerBlock)
{
    const int length = std::max (static_cast<int> (0.09 * currentSampleRate) + 8, 4 * samplesPerBlock);
    if (sizeBufferPair (fxState.dimension.dimensionBuffers, length))
        fxState.dimension.dimensionWriteIndex = 0;
}

void OndrelisQuorinXAudioProcessor::prepareDelayBuffers (int samplesPerBlock)
{
    // At 48 kHz this is 1.2 × 48000 = 57600 samples, with no extra margin.
    const int length = std::max (static_cast<int> (1.2 * currentSampleRate), 4 * samplesPerBlock);
    if (sizeBufferPair (fxState.reverbPre.reverbPreBuffers, length))
        fxState.reverbPre.reverbPreWriteIndex = 0;
}

void OndrelisQuorinXAudioProcessor::resetGlassGlowEngine() noexcept
{
    resetGlassGlow (fxState.glassGlow);
}

void OndrelisQuorinXAudioProcessor::panicOndrelisEffects() noexcept
{
    auto& chain = fxState.chain;
    chain.colourFilterState = {};
    fxChorus.reset();

    zeroBufferPair (fxState.ensemble.ensembleBuffers);
    restartEnsemble (fxState.ensemble, currentSound, ensembleSecondPhase);
    zeroBufferPair (fxState.dimension.dimensionBuffers);
    restartDimension (fxState.dimension, currentSound, dimensionSecondPhase);
    restartGlassGlow (fxState.glassGlow, currentSound);

    clearDelayLines (fxState.delay, fxDelayLines);
    chain.delayActive = false;

    zeroBufferPair (fxState.reverbPre.reverbPreBuffers);
    fxState.reverbPre.reverbPreWriteIndex = 0;
    clearReverbPreFilters (fxState.reverbPre);
    fxReverb.reset();
    chain.reverbActive = false;
    restartTailWindows (chain);
}
