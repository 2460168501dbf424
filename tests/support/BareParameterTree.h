/*
 * Supplies an AudioProcessor that exists only to own a parameter tree built from a test's layout.
 * Every processor hook is a no-op or returns a fixed answer, so nothing runs but the tree, which
 * tests read and write through the public member.
 */
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace quorin::test
{
// A value tree that holds only the parameters a test gives it, so readers can
// be checked against missing parameters and their fallbacks.
class BareParameterTree final : public juce::AudioProcessor
{
public:
    // The default empty layout gives a tree with no parameters at all, so a reader meets only
    // missing IDs.
    explicit BareParameterTree (juce::AudioProcessorValueTreeState::ParameterLayout layout = {})
        : tree (*this, nullptr, "Parameters", std::move (layout))
    {
    }

    // Attached to this processor with no undo manager, under the tree type name Parameters.
    juce::AudioProcessorValueTreeState tree;

    const juce::String getName() const override { return "bare"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    using juce::AudioProcessor::processBlock;
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}
};
} // namespace quorin::test
