#pragma once

#include "processor/PluginProcessor.h"

#include <memory>
#include <vector>

namespace quorin::test
{
struct TimedMidi
{
    int sample; // position in the whole render, in samples
    juce::MidiMessage message;
};

// Drives the real processor the way a host does: prepare, then blocks of a fixed
// size with the MIDI events that fall into each block at their offsets.
class ProcessorHarness
{
public:
    explicit ProcessorHarness (double sampleRate = 48000.0, int blockSize = 512);

    OndrelisQuorinXAudioProcessor& processor() noexcept { return *instance; }

    // Renders numSamples more samples and returns them (2 channels).
    juce::AudioBuffer<float> render (int numSamples, const std::vector<TimedMidi>& events = {});

    // Renders one block of the given length, MIDI offsets relative to the block.
    void processOneBlock (juce::AudioBuffer<float>& block, juce::MidiBuffer& midi);

    // Hands the messages to the processor in a block of no samples: they are
    // handled, and no voice advances.
    void handleWithoutRendering (const std::vector<juce::MidiMessage>& messages);

    int samplesRendered() const noexcept { return position; }

private:
    std::unique_ptr<OndrelisQuorinXAudioProcessor> instance;
    int blockSize;
    int position = 0;
};

struct SampleCensus
{
    int nans = 0;
    int infinities = 0;
    int subnormals = 0;
    float peak = 0.0f;
};

SampleCensus censusOf (const juce::AudioBuffer<float>& buffer);

juce::MidiMessage noteOn (int note, float velocity = 0.8f, int channel = 1);
juce::MidiMessage noteOff (int note, int channel = 1);
} // namespace quorin::test
