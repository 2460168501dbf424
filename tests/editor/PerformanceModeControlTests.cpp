#include <gtest/gtest.h>

#include "editor/PerformanceModeControl.h"

namespace
{
using ondrelis::editor::readPerformanceMode;
using ondrelis::editor::setPerformanceMode;

// A processor whose tree has only the legacy `cpuSaver` switch, as an older
// layout would, or also `performanceMode`.
class PerformanceTreeProcessor final : public juce::AudioProcessor
{
public:
    explicit PerformanceTreeProcessor (bool withPerformanceMode) : tree (*this, nullptr, "Parameters", layout (withPerformanceMode)) {}

    const juce::String getName() const override { return "fixture"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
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

    juce::AudioProcessorValueTreeState tree;

private:
    static juce::AudioProcessorValueTreeState::ParameterLayout layout (bool withPerformanceMode)
    {
        juce::AudioProcessorValueTreeState::ParameterLayout result;
        if (withPerformanceMode)
            result.add (std::make_unique<juce::AudioParameterChoice> (
                juce::ParameterID { "performanceMode", 1 }, "Performance Mode",
                juce::StringArray { "Full", "Optimal", "CPU Saver", "Ultra Saver" }, 1));
        result.add (std::make_unique<juce::AudioParameterBool> (juce::ParameterID { "cpuSaver", 1 }, "CPU Saver", false));
        return result;
    }
};

// Counts the change gestures a processor reports.
struct GestureCounter final : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int) override { ++begun; }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int) override { ++ended; }
    int begun = 0, ended = 0;
};

TEST (PerformanceModeControl, WithoutAModeParameterTheLegacySwitchReadsAsCpuSaverOrOptimal)
{
    PerformanceTreeProcessor legacy (false);
    EXPECT_EQ (readPerformanceMode (legacy.tree), 1);

    setPerformanceMode (legacy.tree, 3);
    EXPECT_EQ (legacy.tree.getRawParameterValue ("cpuSaver")->load(), 1.0f);
    EXPECT_EQ (readPerformanceMode (legacy.tree), 2);

    setPerformanceMode (legacy.tree, 1);
    EXPECT_EQ (readPerformanceMode (legacy.tree), 1);
}

TEST (PerformanceModeControl, TheModeIsWrittenInOneGestureAndTheLegacySwitchFollowsWithout)
{
    PerformanceTreeProcessor current (true);
    GestureCounter gestures;
    current.addListener (&gestures);

    struct Case
    {
        int requested, stored;
        float cpuSaver;
    };
    for (const auto& c : { Case { 2, 2, 1.0f }, Case { 1, 1, 0.0f }, Case { 7, 3, 1.0f }, Case { -4, 0, 0.0f } })
    {
        const auto before = gestures.begun;
        setPerformanceMode (current.tree, c.requested);
        EXPECT_EQ (readPerformanceMode (current.tree), c.stored) << c.requested;
        EXPECT_EQ (current.tree.getRawParameterValue ("cpuSaver")->load(), c.cpuSaver) << c.requested;
        EXPECT_EQ (gestures.begun - before, 1) << c.requested;
        EXPECT_EQ (gestures.ended, gestures.begun);
    }

    current.removeListener (&gestures);
}
} // namespace
