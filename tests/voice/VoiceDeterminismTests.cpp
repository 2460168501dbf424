/*
 * Checks that voice allocation and per-note randomness depend only on the preset seed, the mode
 * and the MIDI input. performance() builds one fixed event list, and playWithSeed makes a
 * processor with a given seed and mode. The first test renders two such processors block by block
 * and compares every voice slot after each block. The second test checks that changing the seed
 * changes the values drawn for a note.
 */
#include "support/ProcessorHarness.h"
#include "support/VoiceInspection.h"

#include <gtest/gtest.h>

#include <memory>

using namespace quorin::test;

namespace
{
// Overlapping notes on two channels with pedal, wheel, pressure and the
// channel-mode controllers, spread over several blocks.
std::vector<TimedMidi> performance()
{
    // 40 steps 37 samples apart; the last event is at 39 * 37 + 11 = 1454, inside the 16 blocks of
    // 100 samples rendered below.
    std::vector<TimedMidi> events;
    for (int step = 0; step < 40; ++step)
    {
        const int at = step * 37;
        // Channels alternate between 1 and 2.
        const int channel = 1 + step % 2;
        // Pitches run over 36..85 and velocities rise from 0.2 to 0.98.
        events.push_back ({ at, noteOn (36 + (step * 5) % 50, 0.2f + 0.02f * static_cast<float> (step), channel) });
        if (step % 3 == 0)
            events.push_back ({ at + 11, noteOff (36 + ((step + 2) * 5) % 50, channel) });
        if (step % 7 == 0)
            events.push_back ({ at + 5, juce::MidiMessage::controllerEvent (channel, 64, step % 14 == 0 ? 127 : 0) });
        if (step % 5 == 0)
            events.push_back ({ at + 2, juce::MidiMessage::pitchWheel (channel, step * 400) });
        if (step == 25)
            events.push_back ({ at + 3, juce::MidiMessage::controllerEvent (1, 123, 0) });
    }
    return events;
}

std::unique_ptr<ProcessorHarness> playWithSeed (juce::int64 seed, int blockSize, int mode)
{
    auto harness = std::make_unique<ProcessorHarness> (44100.0, blockSize);
    ondrelis::PresetData sound;
    sound.seed = seed;
    // The seed is applied through the preset before the mode is set.
    harness->processor().applyPresetData (sound);
    setPerformanceMode (harness->processor(), mode);
    return harness;
}
} // namespace

TEST (VoiceDeterminism, SameSeedAndMidiGiveIdenticalVoices)
{
    for (int mode : { 0, 3 })
    {
        SCOPED_TRACE (mode);
        auto first = playWithSeed (9876543210LL, 100, mode);
        auto second = playWithSeed (9876543210LL, 100, mode);
        const auto events = performance();

        for (int block = 0; block < 16; ++block)
        {
            std::vector<TimedMidi> blockEvents;
            // Event times are absolute, so sample / 100 picks the block; for example 1454 falls in
            // block 14.
            for (const auto& event : events)
                if (event.sample / 100 == block)
                    blockEvents.push_back (event);

            first->render (100, blockEvents);
            second->render (100, blockEvents);

            // Every slot is compared after every block, so the first difference is reported with
            // its block and slot.
            for (int slot = 0; slot < OndrelisQuorinXAudioProcessor::numVoiceSlots; ++slot)
                ASSERT_TRUE (sameVoiceState (first->processor().getVoice (slot), second->processor().getVoice (slot)))
                    << "block " << block << ", slot " << slot;
        }

        // Without any active voice the comparison above would pass trivially.
        EXPECT_GT (countActiveVoices (first->processor()), 0);
        const auto& a = first->processor().getMidiControllerState();
        const auto& b = second->processor().getMidiControllerState();
        EXPECT_EQ (a.heldNoteCounts, b.heldNoteCounts);
        EXPECT_EQ (a.sustainDown, b.sustainDown);
        EXPECT_EQ (a.pitchWheel, b.pitchWheel);
    }
}

TEST (VoiceDeterminism, AnotherSeedGivesOtherPerNoteValues)
{
    auto first = playWithSeed (1, 128, 1);
    auto second = playWithSeed (2, 128, 1);
    first->render (128, { { 0, noteOn (60) } });
    second->render (128, { { 0, noteOn (60) } });

    const auto& a = first->processor().getVoice (0);
    const auto& b = second->processor().getVoice (0);
    // All three come from the per-note random draws, so seeds 1 and 2 must give different values.
    EXPECT_NE (a.auxPhases, b.auxPhases);
    EXPECT_NE (a.noiseState, b.noiseState);
    EXPECT_NE (a.detuneCents, b.detuneCents);
}
