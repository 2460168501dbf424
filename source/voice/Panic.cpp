#include "processor/PluginProcessor.h"

// Silences everything and returns the engine's running state to the start of
// the current sound: nothing that sounded before can be heard afterwards, and
// the sound's randomness starts over from its seed. The wheel and pressure
// values stay where the controllers left them.
void OndrelisQuorinXAudioProcessor::panicOndrelisVoices() noexcept
{
    for (auto& counts : midiState.heldNoteCounts)
        counts.fill (0);
    midiState.sustainDown.fill (false);

    for (auto& voice : voices)
        voice.reset();

    panicOndrelisEffects();

    restartModulationSourcePhases();
    resetDeterministicRandomState (currentSound.seed);

    resetRenderLoopState();
    effectiveUnisonCount = juce::jlimit (1, 16, currentSound.unisonVoices);

    noiseFilter.reset();
}
