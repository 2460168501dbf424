#include "processor/PluginProcessor.h"

void OndrelisQuorinXAudioProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    currentSampleRate = sampleRate > 0.0 ? sampleRate : 44100.0;
    const auto maximumBlockSize = static_cast<juce::uint32> (juce::jmax (1, samplesPerBlock));

    syncParametersToCurrentSound();

    const auto seed = soundSeed.load();
    currentSound.seed = seed;
    voiceRandom = juce::Random (seed);

    soundChanged.store (false);
    panicRequested.store (false);

    clearMidiControllerState();
    resetDeterministicRandomState (seed);
    clearLfoOutputs();
    effectiveUnisonCount = juce::jlimit (1, 16, currentSound.unisonVoices);

    for (auto& voice : voices)
        voice.reset();

    const juce::dsp::ProcessSpec stereoSpec { currentSampleRate, maximumBlockSize,
                                              static_cast<juce::uint32> (juce::jmax (1, getTotalNumOutputChannels())) };
    fxChorus.prepare (stereoSpec);
    fxChorus.reset();

    for (auto& line : fxDelayLines)
    {
        line.prepare (stereoSpec);
        line.reset();
    }

    noiseFilter.prepare ({ currentSampleRate, maximumBlockSize, 1 });
    noiseFilter.reset();

    if (fxScratchBuffer.getNumChannels() != 2 || fxScratchBuffer.getNumSamples() != static_cast<int> (maximumBlockSize))
        fxScratchBuffer.setSize (2, static_cast<int> (maximumBlockSize), false, false, true);

    fxReverb.reset();
    fxReverb.setSampleRate (currentSampleRate);

    syncLegacyEngineFromSound();
}

void OndrelisQuorinXAudioProcessor::releaseResources()
{
    clearMidiControllerState();

    for (auto& voice : voices)
        voice.reset();

    clearLfoOutputs();
    randomState.randomSourceValues.fill (0.0f);
    randomState.randomSourceTargets.fill (0.0f);

    fxChorus.reset();

    for (auto& line : fxDelayLines)
        line.reset();

    fxReverb.reset();

    for (auto* buffers : { fxState.ensembleBuffers, fxState.dimensionBuffers, fxState.reverbPreBuffers })
        for (int side = 0; side < 2; ++side)
            std::vector<float>().swap (buffers[side]);

    effectiveUnisonCount = 1;
}
