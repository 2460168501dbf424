#include "processor/PluginProcessor.h"

#include <algorithm>

void OndrelisQuorinXAudioProcessor::renderOndrelisVoices (juce::AudioBuffer<float>& buffer) noexcept
{
    const int numSamples = buffer.getNumSamples();
    if (numSamples < 1 || buffer.getNumChannels() < 1)
        return;

    const auto numActive = std::count_if (voices.begin(), voices.end(), [] (const OndrelisVoice& v) { return v.active; });

    // With nothing sounding the modulation sources still run, so that the
    // next note meets them where they would have been.
    if (numActive == 0)
    {
        advanceIdleModulationSources (numSamples);
        return;
    }
}
