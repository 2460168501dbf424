/*
 * Checks that restoring a saved host state from another thread while blocks are being processed
 * keeps the audio path running, free of heap calls and free of non-finite samples. The test plays
 * one preset with notes and saves, then switches to another preset and other notes. It then starts
 * an audio thread that renders blocks while the main thread loads the saved state thirty times.
 * Finally one more load and one block are compared with a fresh harness that loaded the same
 * state. The restored sound, seed and noise state must match what a clean load gives.
 */
#include <gtest/gtest.h>

#include "support/AllocationCounter.h"
#include "support/HostStateFixtures.h"
#include "support/RecordDescription.h"
#include "support/ProcessorHarness.h"
#include "support/ProcessorTestAccess.h"

#include <atomic>
#include <cmath>
#include <thread>

namespace
{
using quorin::test::loadState;
using quorin::test::noteOn;
using quorin::test::ProcessorHarness;
using quorin::test::saveState;

constexpr int blockSize = 256;

// A host saves while notes play, moves on to another sound and other notes,
// then restores the saved state from its message thread while the audio
// thread keeps processing.
TEST (HostStateWhilePlaying, RestoringNeverStopsOrAllocatesOnTheAudioThread)
{
    ProcessorHarness harness (48000.0, blockSize);
    auto& processor = harness.processor();

    processor.loadFactoryPreset (21);
    harness.render (blockSize * 4, { { 0, noteOn (48) }, { 100, noteOn (55) }, { 300, noteOn (60) } });
    const auto saved = saveState (processor);
    const auto savedSeed = processor.getSoundSeed();

    processor.loadFactoryPreset (130);
    harness.render (blockSize * 2, { { 0, noteOn (67) }, { 10, noteOn (72) } });
    // Guards the final seed checks: if both presets had the same seed, those checks would pass
    // without any restore taking effect.
    ASSERT_NE (processor.getSoundSeed(), savedSeed);

    std::atomic<bool> stop { false };
    std::atomic<int> blocks { 0 };
    std::atomic<size_t> heapCalls { 0 };
    std::atomic<int> nonFiniteSamples { 0 };

    std::thread audioThread ([&]
    {
        juce::AudioBuffer<float> block (2, blockSize);
        juce::MidiBuffer midi;
        // Reserves room up front, so the per-block addEvent need not grow the buffer.
        midi.ensureSize (256);
        int note = 0;

        // Runs until stop is set and at least 20 blocks are done, so the block-count check cannot
        // fail just because the loads finished quickly.
        while (! stop.load() || blocks.load() < 20)
        {
            midi.clear();
            // Cycles through notes 40 to 79, one per block at sample 5, so voices keep starting
            // while the restores happen.
            midi.addEvent (noteOn (40 + (note++ % 40)), 5);

            // Only processOneBlock runs inside the counting scope; the MIDI setup above is not
            // counted.
            quorin::test::AllocationScope scope;
            harness.processOneBlock (block, midi);
            heapCalls += scope.heapCalls();

            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < blockSize; ++i)
                    if (! std::isfinite (block.getSample (channel, i)))
                        ++nonFiniteSamples;

            ++blocks;
        }
    });

    // Thirty loads 1 ms apart overlap many blocks on the audio thread.
    for (int i = 0; i < 30; ++i)
    {
        loadState (processor, saved);
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }

    stop = true;
    audioThread.join();

    EXPECT_GE (blocks.load(), 20);
    EXPECT_EQ (heapCalls.load(), 0u);
    EXPECT_EQ (nonFiniteSamples.load(), 0);

    // The next block after a restore starts from the restored sound: its seed
    // reseeds the engine and the refresh reads the restored parameters.
    loadState (processor, saved);
    juce::AudioBuffer<float> block (2, blockSize);
    juce::MidiBuffer midi;
    harness.processOneBlock (block, midi);

    // The reference loads the saved state on a fresh instance, with no blocks running at the same
    // time.
    ProcessorHarness reference (48000.0, blockSize);
    loadState (reference.processor(), saved);
    reference.render (blockSize);

    EXPECT_EQ (processor.getSoundSeed(), savedSeed);
    EXPECT_EQ (processor.getCurrentSound().seed, savedSeed);
    EXPECT_EQ (quorin::test::describeRecord (processor.getCurrentSound()),
               quorin::test::describeRecord (reference.processor().getCurrentSound()));
    EXPECT_EQ (processor.getDeterministicRandomState().engineNoiseState,
               reference.processor().getDeterministicRandomState().engineNoiseState);
}
} // namespace
