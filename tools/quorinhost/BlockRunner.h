#pragma once

#include "MidiSchedule.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace quorinhost
{
struct RenderSettings
{
    double sampleRate = 48000.0;
    int blockSize = 512;
    int outputChannels = 2;
    bool realtime = false;
};

// Drives a prepared instance block by block as a DAW's audio callback does:
// clear the buffer, hand over the block's MIDI at its sample offsets, process.
// Preparing happens in the constructor and releasing in the destructor.
class BlockRunner
{
public:
    // Sets the main output to mono or stereo (throws HostError when the
    // plug-in refuses it) and prepares the instance.
    BlockRunner (juce::AudioPluginInstance& instance, const RenderSettings& settings,
                 const std::vector<TimedMessage>& messages);
    ~BlockRunner();

    // Processes the next numSamples (at most the block size) and returns the
    // plug-in's output channels for them.
    const juce::AudioBuffer<float>& processNext (int numSamples);

    juce::int64 getPosition() const noexcept { return position; }
    int getNumOutputChannels() const noexcept { return outputChannels; }
    int getNumMidiEventsSent() const noexcept { return midiEventsSent; }

private:
    juce::AudioPluginInstance& instance;
    RenderSettings settings;
    MidiSchedule schedule;
    juce::AudioBuffer<float> buffer;
    juce::AudioBuffer<float> outputView;
    juce::MidiBuffer midi;
    juce::int64 position = 0;
    int outputChannels = 0;
    int midiEventsSent = 0;
};

// Counts what matters in rendered audio: its level and any sample that is not
// a normal finite number.
struct SampleStats
{
    void add (const float* samples, int numSamples) noexcept;
    double getRms() const noexcept;

    double peak = 0.0;
    double sumOfSquares = 0.0;
    juce::int64 finiteSamples = 0;
    juce::int64 nanSamples = 0;
    juce::int64 infiniteSamples = 0;
    juce::int64 subnormalSamples = 0;
};
} // namespace quorinhost
