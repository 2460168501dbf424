/*
 * Stands in for a host in tests. It owns one processor and prepares it once, then feeds audio in
 * fixed-size blocks. Each timed MIDI event goes into the block that holds its sample, and rendered
 * samples are counted. censusOf sorts a buffer's samples into NaN, infinite and subnormal counts
 * and finds the largest finite magnitude.
 */
#include "support/ProcessorHarness.h"

#include <cmath>

namespace quorin::test
{
ProcessorHarness::ProcessorHarness (double sampleRate, int blockSizeToUse)
    : instance (std::make_unique<OndrelisQuorinXAudioProcessor>()), blockSize (blockSizeToUse)
{
    instance->setRateAndBufferSizeDetails (sampleRate, blockSize);
    instance->prepareToPlay (sampleRate, blockSize);
}

void ProcessorHarness::processOneBlock (juce::AudioBuffer<float>& block, juce::MidiBuffer& midi)
{
    instance->processBlock (block, midi);
    position += block.getNumSamples();
}

void ProcessorHarness::handleWithoutRendering (const std::vector<juce::MidiMessage>& messages)
{
    // A zero-sample buffer with every event at offset 0; position is not advanced.
    juce::AudioBuffer<float> empty (2, 0);
    juce::MidiBuffer midi;
    for (const auto& message : messages)
        midi.addEvent (message, 0);
    instance->processBlock (empty, midi);
}

juce::AudioBuffer<float> ProcessorHarness::render (int numSamples, const std::vector<TimedMidi>& events)
{
    juce::AudioBuffer<float> output (2, numSamples);
    juce::AudioBuffer<float> block (2, blockSize);
    juce::MidiBuffer midi;
    const int start = position;

    for (int done = 0; done < numSamples;)
    {
        const int length = juce::jmin (blockSize, numSamples - done);
        block.setSize (2, length, false, false, true);
        midi.clear();

        for (const auto& event : events)
        {
            // Event times are absolute: with 512-sample blocks from position 0, an event at sample
            // 700 lands in the second block at offset 188. Events before the render's start or
            // past its end are dropped.
            const int offset = event.sample - (start + done);
            if (offset >= 0 && offset < length)
                midi.addEvent (event.message, offset);
        }

        processOneBlock (block, midi);

        for (int channel = 0; channel < 2; ++channel)
            output.copyFrom (channel, done, block, channel, 0, length);
        done += length;
    }
    return output;
}

SampleCensus censusOf (const juce::AudioBuffer<float>& buffer)
{
    SampleCensus census;
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
    {
        const float* samples = buffer.getReadPointer (channel);
        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            const float value = samples[i];
            if (std::isnan (value))
                ++census.nans;
            else if (std::isinf (value))
                ++census.infinities;
            else
            {
                // Subnormals are counted and still count towards the peak; NaN and infinity never
                // do.
                if (std::fpclassify (value) == FP_SUBNORMAL)
                    ++census.subnormals;
                census.peak = std::max (census.peak, std::abs (value));
            }
        }
    }
    return census;
}

juce::MidiMessage noteOn (int note, float velocity, int channel)
{
    // Reorders the arguments to JUCE's (channel, note, velocity); channels start at 1.
    return juce::MidiMessage::noteOn (channel, note, velocity);
}

juce::MidiMessage noteOff (int note, int channel)
{
    return juce::MidiMessage::noteOff (channel, note);
}
} // namespace quorin::test
