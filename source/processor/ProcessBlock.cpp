/*
 * Renders one host block: copies parameters into the current sound, handles a panic or sound
 * change signalled through atomic flags, renders voices between MIDI events, feeds the block peak
 * to the effects, applies output gain, publishes telemetry and empties the MIDI buffer so no input
 * events pass through.
 */
#include "processor/PluginProcessor.h"
#include "processor/BlockWalk.h"

void OndrelisQuorinXAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    juce::ScopedNoDenormals noDenormals;

    syncParametersToCurrentSound();

    if (panicRequested.exchange (false))
        panicOndrelisVoices();

    // Reseeding comes before the panic and the engine resync so both work from the new seed.
    if (soundChanged.exchange (false))
    {
        const auto seed = soundSeed.load();
        currentSound.seed = seed;
        voiceRandom = juce::Random (seed);
        resetDeterministicRandomState (seed);
        panicOndrelisVoices();
        syncLegacyEngineFromSound();
    }

    buffer.clear();

    ondrelis::walkBlockMidi (buffer, midi,
                             [this] (juce::AudioBuffer<float>& view) { renderOndrelisVoices (view); },
                             [this] (const juce::MidiMessage& message) { handleMidiMessage (message); });

    const int numSamples = buffer.getNumSamples();
    const int numChannels = buffer.getNumChannels();

    float blockPeak = 0.0f;
    if (numChannels > 0 && ! buffer.hasBeenCleared())
        for (int channel = 0; channel < numChannels; ++channel)
            blockPeak = juce::jmax (blockPeak, buffer.getMagnitude (channel, 0, numSamples));

    processOndrelisEffects (buffer, blockPeak);

    if (std::abs (outputGain - 1.0f) > 1.0e-6f && ! buffer.hasBeenCleared())
        buffer.applyGain (outputGain);

    publishEnvelopeTelemetry();
    publishLfoPhaseTelemetry();
    publishMatrixSourceTelemetry();

    midi.clear();
}

void OndrelisQuorinXAudioProcessor::panic() noexcept
{
    // Only raises a flag; the next processBlock consumes it and silences the voices.
    panicRequested.store (true);
}
