/*
 * Implements the effects rig: a processor prepared at construction, parameter setters that fail
 * the test on an unknown ID, and calls that refresh the sound from the parameters before running
 * only the effect chain on a caller's block. processInBlocks cuts a whole signal into
 * prepared-size views.
 */
#include "support/EffectsProbe.h"

#include <gtest/gtest.h>

namespace quorin::test
{
float peakOf (const juce::AudioBuffer<float>& buffer, int start, int length)
{
    // A negative length means up to the end: start 100 in a 512-sample buffer measures 412
    // samples.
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

void EffectsRig::setValue (const char* parameterId, float plainValue)
{
    // ASSERT_NE returns from this function on failure, so an unknown ID is reported and never set.
    ASSERT_NE (instance->parameterState.getParameter (parameterId), nullptr) << parameterId;
    instance->setFloatParameter (parameterId, plainValue);
}

void EffectsRig::setSwitch (const char* parameterId, bool on)
{
    ASSERT_NE (instance->parameterState.getParameter (parameterId), nullptr) << parameterId;
    instance->setBoolParameter (parameterId, on);
}

void EffectsRig::setMode (int performanceMode)
{
    setValue ("performanceMode", static_cast<float> (performanceMode));
}

void EffectsRig::setRoute (int route, int source, int target, float amount)
{
    // Route 3 gives the IDs matrix3Source, matrix3Target and matrix3Amount.
    const auto prefix = "matrix" + juce::String (route);
    setValue ((prefix + "Source").toRawUTF8(), static_cast<float> (source));
    setValue ((prefix + "Target").toRawUTF8(), static_cast<float> (target));
    setValue ((prefix + "Amount").toRawUTF8(), amount);
}

void EffectsRig::switchEffectsOff()
{
    for (const char* id : { "chorus", "ensemble", "dimension", "reverb", "sparkleGlowEnabled", "delayEnabled" })
        setSwitch (id, false);
}

void EffectsRig::process (juce::AudioBuffer<float>& block)
{
    process (block, peakOf (block));
}

void EffectsRig::process (juce::AudioBuffer<float>& block, float blockPeak)
{
    juce::ScopedNoDenormals noDenormals;
    // The sync comes first so the chain reads the settings made since the last block.
    instance->syncParametersToCurrentSound();
    instance->processOndrelisEffects (block, blockPeak);
}

juce::AudioBuffer<float> EffectsRig::processInBlocks (const juce::AudioBuffer<float>& input)
{
    juce::AudioBuffer<float> output (input);

    for (int start = 0; start < output.getNumSamples(); start += preparedBlockSize)
    {
        const int length = std::min (preparedBlockSize, output.getNumSamples() - start);
        // The view shares the output's memory, so processing it writes into output in place; 1200
        // samples at 512 run as 512, 512 and 176.
        juce::AudioBuffer<float> view (output.getArrayOfWritePointers(), output.getNumChannels(), start, length);
        process (view);
    }
    return output;
}
} // namespace quorin::test
