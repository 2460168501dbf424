/*
 * Brings the processor's audio state up to the host's sample rate and block size before playback,
 * and clears it again afterwards. prepareToPlay first copies the host parameters into currentSound
 * and seeds every random generator from one stored seed. It then resets each voice and prepares
 * the voice filters, effect buffers, chorus, delay lines, noise filter and reverb for that rate
 * and block size. It ends by syncing the legacy engine from the refreshed sound. releaseResources
 * clears the same state: voices, LFO and random outputs, the ensemble, dimension and reverb
 * pre-filter buffers, and the delay and reverb tails.
 */
#include "processor/PluginProcessor.h"
#include "effects/EffectResets.h"

void OndrelisQuorinXAudioProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    // A host that reports a rate of zero or less gets 44100 Hz, so every prepare call below
    // receives a positive rate.
    currentSampleRate = sampleRate > 0.0 ? sampleRate : 44100.0;
    // The block size is clamped to at least one sample; for example, a reported size of 0 becomes
    // 1, so no buffer below is sized to zero.
    const auto maximumBlockSize = static_cast<juce::uint32> (juce::jmax (1, samplesPerBlock));

    // This runs first so that currentSound holds the host's current values before the unison
    // clamp, the effect restarts and the legacy sync below read it.
    syncParametersToCurrentSound();

    // A single read of the seed feeds the sound, the voice random generator and the deterministic
    // random state, so all three start from the same seed after each prepare.
    const auto seed = soundSeed.load();
    currentSound.seed = seed;
    voiceRandom = juce::Random (seed);

    // Discards any sound-change or panic request that was raised before this prepare.
    soundChanged.store (false);
    panicRequested.store (false);

    clearMidiControllerState();
    fxState.chain.colourFilterState = {};
    resetDeterministicRandomState (seed);
    clearLfoOutputs();
    clearRenderLoopOutput();
    // The unison voice count is clamped to 1..16: a sound value of 0 gives 1, and 20 gives 16.
    effectiveUnisonCount = juce::jlimit (1, 16, currentSound.unisonVoices);

    // Each voice filter stage processes one channel, at the prepared rate and the maximum block
    // size.
    const juce::dsp::ProcessSpec voiceFilterSpec { currentSampleRate, maximumBlockSize, 1 };
    for (auto& voice : voices)
    {
        // Each voice is reset before its envelopes and filters are set up for the new rate.
        voice.reset();
        for (auto* envelope : { &voice.ampEnvelope, &voice.filterEnvelope, &voice.resonanceEnvelope })
            envelope->setSampleRate (currentSampleRate);
        voice.filterStageA.prepare (voiceFilterSpec);
        voice.filterStageB.prepare (voiceFilterSpec);
    }

    // The ensemble, dimension and delay buffers are sized for the largest block the host may send.
    prepareEnsembleBuffers (static_cast<int> (maximumBlockSize));
    prepareDimensionBuffers (static_cast<int> (maximumBlockSize));
    prepareDelayBuffers (static_cast<int> (maximumBlockSize));

    // The stereo effects get one channel per output, and at least one even when there are no
    // outputs; chorusChannels records that count.
    const juce::dsp::ProcessSpec stereoSpec { currentSampleRate, maximumBlockSize,
                                              static_cast<juce::uint32> (juce::jmax (1, getTotalNumOutputChannels())) };
    fxChorus.prepare (stereoSpec);
    fxChorus.reset();
    fxState.chain.chorusChannels = static_cast<int> (stereoSpec.numChannels);

    // Here the ensemble and dimension restart with their second-phase offsets, while
    // releaseResources restarts them with phase 0.0.
    ondrelis::effects::restartEnsemble (fxState.ensemble, currentSound, ondrelis::effects::ensembleSecondPhase);
    ondrelis::effects::restartDimension (fxState.dimension, currentSound, ondrelis::effects::dimensionSecondPhase);
    ondrelis::effects::restartGlassGlow (fxState.glassGlow, currentSound);

    // The delay lines must be prepared before clearDelayLines empties them and the delay is marked
    // inactive.
    for (auto& line : fxDelayLines)
        line.prepare (stereoSpec);
    ondrelis::effects::clearDelayLines (fxState.delay, fxDelayLines);
    fxState.chain.delayActive = false;

    noiseFilter.prepare ({ currentSampleRate, maximumBlockSize, 1 });
    noiseFilter.reset();

    // The scratch buffer is reallocated only when its shape is not two channels by the block size.
    // When the shape already matches, its memory and contents are left as they are.
    if (fxScratchBuffer.getNumChannels() != 2 || fxScratchBuffer.getNumSamples() != static_cast<int> (maximumBlockSize))
        fxScratchBuffer.setSize (2, static_cast<int> (maximumBlockSize), false, false, true);

    // The reverb pre-filters, the reverb itself and the tail windows are cleared, so no tail from
    // before this prepare carries into playback.
    ondrelis::effects::clearReverbPreFilters (fxState.reverbPre);
    fxState.chain.reverbActive = false;
    fxReverb.reset();
    fxReverb.setSampleRate (currentSampleRate);
    ondrelis::effects::restartTailWindows (fxState.chain);

    // This comes last because the legacy engine is synced from currentSound, which is only
    // complete once it has been refreshed and seeded above.
    syncLegacyEngineFromSound();
}

void OndrelisQuorinXAudioProcessor::releaseResources()
{
    clearMidiControllerState();

    for (auto& voice : voices)
        voice.reset();

    clearLfoOutputs();
    clearRenderLoopOutput();
    randomState.randomSourceValues.fill (0.0f);
    randomState.randomSourceTargets.fill (0.0f);
    fxState.chain.colourFilterState = {};

    fxChorus.reset();

    // Each buffer pair is emptied before its effect restarts. The restart uses phase 0.0 instead
    // of the second-phase offsets that prepareToPlay passes.
    ondrelis::effects::emptyBufferPair (fxState.ensemble.ensembleBuffers);
    ondrelis::effects::restartEnsemble (fxState.ensemble, currentSound, 0.0);
    ondrelis::effects::emptyBufferPair (fxState.dimension.dimensionBuffers);
    ondrelis::effects::restartDimension (fxState.dimension, currentSound, 0.0);

    ondrelis::effects::clearDelayLines (fxState.delay, fxDelayLines);
    fxState.chain.delayActive = false;
    // The delay tail level and its window are zeroed directly, in addition to the restart of all
    // tail windows below.
    fxState.chain.delayTailLevel = 0.0f;
    fxState.chain.delayTailWindow = {};
    ondrelis::effects::restartTailWindows (fxState.chain);

    fxReverb.reset();
    ondrelis::effects::clearReverbPreFilters (fxState.reverbPre);
    fxState.chain.reverbActive = false;

    // Only this method empties the reverb pre-filter buffers; prepareToPlay clears the pre-filter
    // state but leaves these buffers alone.
    ondrelis::effects::emptyBufferPair (fxState.reverbPre.reverbPreBuffers);

    // The unison count falls back to one until prepareToPlay recomputes it from the sound.
    effectiveUnisonCount = 1;
}
