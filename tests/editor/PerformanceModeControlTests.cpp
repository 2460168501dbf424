/*
 * Checks how readPerformanceMode and setPerformanceMode map a four-step mode onto a parameter tree
 * that holds either only the legacy `cpuSaver` switch or also a `performanceMode` choice. Each
 * test builds a bare tree from performanceLayout. The second test attaches a GestureCounter to
 * confirm that each write opens and closes exactly one change gesture while the legacy switch is
 * set to match.
 */
#include <gtest/gtest.h>

#include "editor/PerformanceModeControl.h"
#include "support/BareParameterTree.h"

namespace
{
using ondrelis::editor::readPerformanceMode;
using ondrelis::editor::setPerformanceMode;

// A tree with only the legacy `cpuSaver` switch, as an older layout would
// have, or also `performanceMode`.
juce::AudioProcessorValueTreeState::ParameterLayout performanceLayout (bool withPerformanceMode)
{
    juce::AudioProcessorValueTreeState::ParameterLayout result;
    // The mode choice defaults to index 1, "Optimal", and the bool is added to both layouts.
    if (withPerformanceMode)
        result.add (std::make_unique<juce::AudioParameterChoice> (juce::ParameterID { "performanceMode", 1 }, "Performance Mode",
                                                                  juce::StringArray { "Full", "Optimal", "CPU Saver", "Ultra Saver" }, 1));
    result.add (std::make_unique<juce::AudioParameterBool> (juce::ParameterID { "cpuSaver", 1 }, "CPU Saver", false));
    return result;
}

// Counts the change gestures a processor reports.
struct GestureCounter final : juce::AudioProcessorListener
{
    // Only the two gesture callbacks count anything, because the tests compare begin and end
    // counts alone.
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int) override { ++begun; }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int) override { ++ended; }
    int begun = 0, ended = 0;
};

TEST (PerformanceModeControl, WithoutAModeParameterTheLegacySwitchReadsAsCpuSaverOrOptimal)
{
    quorin::test::BareParameterTree legacy (performanceLayout (false));
    // With the switch off by default, a legacy tree reads as mode 1. Mode 3 turns the switch on
    // and reads back as 2, so a legacy tree can hold only two of the four modes.
    EXPECT_EQ (readPerformanceMode (legacy.tree), 1);

    setPerformanceMode (legacy.tree, 3);
    EXPECT_EQ (legacy.tree.getRawParameterValue ("cpuSaver")->load(), 1.0f);
    EXPECT_EQ (readPerformanceMode (legacy.tree), 2);

    setPerformanceMode (legacy.tree, 1);
    EXPECT_EQ (readPerformanceMode (legacy.tree), 1);
}

TEST (PerformanceModeControl, TheModeIsWrittenInOneGestureAndTheLegacySwitchFollowsWithout)
{
    quorin::test::BareParameterTree current (performanceLayout (true));
    GestureCounter gestures;
    current.addListener (&gestures);

    struct Case
    {
        int requested, stored;
        float cpuSaver;
    };
    // Each case is requested, stored and cpuSaver: 7 is held to the top mode 3 and -4 to 0, and
    // the switch is on only for modes 2 and 3.
    for (const auto& c : { Case { 2, 2, 1.0f }, Case { 1, 1, 0.0f }, Case { 7, 3, 1.0f }, Case { -4, 0, 0.0f } })
    {
        const auto before = gestures.begun;
        setPerformanceMode (current.tree, c.requested);
        EXPECT_EQ (readPerformanceMode (current.tree), c.stored) << c.requested;
        EXPECT_EQ (current.tree.getRawParameterValue ("cpuSaver")->load(), c.cpuSaver) << c.requested;
        // One begin per call means the cpuSaver write opened no gesture of its own, and ended
        // equal to begun means every gesture was closed.
        EXPECT_EQ (gestures.begun - before, 1) << c.requested;
        EXPECT_EQ (gestures.ended, gestures.begun);
    }

    // Removed here so the tree keeps no pointer to the counter once this test ends.
    current.removeListener (&gestures);
}
} // namespace
