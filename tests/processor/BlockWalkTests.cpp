/*
 * Checks how walkBlockMidi splits one audio block around its MIDI events. It renders the stretch
 * of samples up to each event, then handles the event, then renders whatever is left. Events at
 * sample 0 or earlier are handled before any rendering, and events at or after the end are handled
 * after the final render. A block with no channels or no samples still handles its events but
 * renders nothing.
 */
#include "processor/BlockWalk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
struct WalkCase
{
    const char* label;
    std::vector<int> eventPositions;
    std::vector<std::string> expected;
};

// Records the walk as a list of "render a-b" and "event at p" steps.
std::vector<std::string> walk (int numSamples, const std::vector<int>& positions)
{
    juce::AudioBuffer<float> buffer (2, numSamples);
    juce::MidiBuffer midi;
    for (int position : positions)
        midi.addEvent (juce::MidiMessage::noteOn (1, 60, 0.5f), position);

    std::vector<std::string> steps;
    // The render callback receives a view into this buffer, so its start is found as an offset
    // from the first channel's start.
    float* const channelStart = buffer.getWritePointer (0);
    ondrelis::walkBlockMidi (buffer, midi,
        [&] (juce::AudioBuffer<float>& view)
        {
            // A view of samples 100 to 512 points 100 floats past channelStart, which gives the
            // "render 100-512" step.
            const auto first = static_cast<int> (view.getReadPointer (0) - channelStart);
            steps.push_back ("render " + std::to_string (first) + "-" + std::to_string (first + view.getNumSamples()));
            EXPECT_EQ (view.getNumChannels(), 2);
        },
        [&] (const juce::MidiMessage& message)
        {
            steps.push_back ("event at " + std::to_string (static_cast<int> (message.getTimeStamp())));
        });
    return steps;
}
} // namespace

TEST (BlockWalk, RendersUpToEachEventThenTheRest)
{
    // Two events at the same sample give no empty render between them, and an event at 511 leaves
    // a one-sample render after it.
    const std::vector<WalkCase> cases {
        { "no events", {}, { "render 0-512" } },
        { "note at 100", { 100 }, { "render 0-100", "event at 100", "render 100-512" } },
        { "two events at 100", { 100, 100 }, { "render 0-100", "event at 100", "event at 100", "render 100-512" } },
        { "event beyond the block", { 700 }, { "render 0-512", "event at 700" } },
        { "event before the block", { -5 }, { "event at -5", "render 0-512" } },
        { "event at 0", { 0 }, { "event at 0", "render 0-512" } },
        { "event at the last sample", { 511 }, { "render 0-511", "event at 511", "render 511-512" } },
        { "event at the end", { 512 }, { "render 0-512", "event at 512" } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (walk (512, c.eventPositions), c.expected) << c.label;
}

TEST (BlockWalk, BufferWithoutChannelsStillHandlesEvents)
{
    // No channels means no render call at all, but the note at sample 10 must still reach the
    // event callback.
    juce::AudioBuffer<float> buffer (0, 256);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, 0.5f), 10);
    int renders = 0, events = 0;
    ondrelis::walkBlockMidi (buffer, midi, [&] (auto&) { ++renders; }, [&] (const auto&) { ++events; });
    EXPECT_EQ (renders, 0);
    EXPECT_EQ (events, 1);
}

TEST (BlockWalk, EmptyBlockHandlesItsEventsWithoutRendering)
{
    // Zero samples means no render at all, but both events are still handled in order of their
    // positions.
    EXPECT_EQ (walk (0, { 0, 3 }), (std::vector<std::string> { "event at 0", "event at 3" }));
}
