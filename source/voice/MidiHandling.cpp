#include "processor/PluginProcessor.h"

void OndrelisQuorinXAudioProcessor::handleMidiMessage (const juce::MidiMessage&) noexcept {}

void OndrelisQuorinXAudioProcessor::panicOndrelisVoices() noexcept
{
    for (auto& voice : voices)
        voice.reset();

    restartModulationSourcePhases();
}

void OndrelisQuorinXAudioProcessor::clearMidiControllerState() noexcept
{
    midiState.clear();
}
