#include "support/EffectsProbe.h"

namespace quorin::test
{
void switchEffectsOff (ondrelis::PresetData& sound)
{
    sound.chorus = false;
    sound.ensemble = false;
    sound.dimension = false;
    sound.reverb = false;
    sound.sparkleGlowEnabled = false;
    sound.delayEnabled = false;
}

float peakOf (const juce::AudioBuffer<float>& buffer, int start, int length)
{
    if (length < 0)
        length = buffer.getNumSamples() - start;

    float peak = 0.0f;
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        peak = std::max (peak, buffer.getMagnitude (channel, start, length));
    return peak;
}

EffectsRig::EffectsRig (double sampleRate, int blockSize)
    : instance (std::make_unique<OndrelisQuorinXAudioProcessor>()), preparedBlockSize (blockSize)
{
    instance->setRateAndBufferSizeDetails (sampleRate, blockSize);
    instance->prepareToPlay (sampleRate, blockSize);
}

void EffectsRig::process (juce::AudioBuffer<float>& block)
{
    juce::ScopedNoDenormals noDenormals;
    instance->processOndrelisEffects (block, peakOf (block));
}

juce::AudioBuffer<float> EffectsRig::processInBlocks (const juce::AudioBuffer<float>& input)
{
    juce::AudioBuffer<float> output (input);
    juce::ScopedNoDenormals noDenormals;

    for (int start = 0; start < output.getNumSamples(); start += preparedBlockSize)
    {
        const int length = std::min (preparedBlockSize, output.getNumSamples() - start);
        juce::AudioBuffer<float> view (output.getArrayOfWritePointers(), output.getNumChannels(), start, length);
        instance->processOndrelisEffects (view, peakOf (view));
    }
    return output;
}
} // namespace quorin::test
