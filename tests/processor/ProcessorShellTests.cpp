/*
 * Tests the processor's fixed answers to the host, its bus layout rules, its sample-rate fallback,
 * its buffer reuse across prepares and its editor size limits. It then drives the processor with a
 * scripted MIDI performance through ProcessorHarness. That run requires no heap calls in
 * processBlock and output with no NaN, infinite or subnormal samples. AllocationScope counts
 * allocator calls on the current thread from its construction on, so only the block processed
 * inside each scope is charged.
 */
#include "support/AllocationCounter.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

using namespace quorin::test;

namespace
{
// Builds a layout with a single output bus and no input buses.
OndrelisQuorinXAudioProcessor::BusesLayout layoutWithOutput (const juce::AudioChannelSet& output)
{
    OndrelisQuorinXAudioProcessor::BusesLayout layout;
    layout.outputBuses.add (output);
    return layout;
}
} // namespace

TEST (ProcessorShell, FixedHostAnswers)
{
    OndrelisQuorinXAudioProcessor processor;
    EXPECT_EQ (processor.getName(), "Ondrelis Quorin X");
    EXPECT_DOUBLE_EQ (processor.getTailLengthSeconds(), 30.0);
    EXPECT_TRUE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_FALSE (processor.isMidiEffect());
    EXPECT_TRUE (processor.hasEditor());
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    // Index 7 lies past the single program, yet it returns the same name as index 0.
    EXPECT_EQ (processor.getProgramName (7), processor.getProgramName (0));
    EXPECT_EQ (processor.getTotalNumInputChannels(), 0);
    EXPECT_EQ (processor.getTotalNumOutputChannels(), 2);
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
}

TEST (ProcessorShell, AcceptsMonoAndStereoOutputOnly)
{
    OndrelisQuorinXAudioProcessor processor;
    EXPECT_TRUE (processor.checkBusesLayoutSupported (layoutWithOutput (juce::AudioChannelSet::mono())));
    EXPECT_TRUE (processor.checkBusesLayoutSupported (layoutWithOutput (juce::AudioChannelSet::stereo())));
    EXPECT_FALSE (processor.checkBusesLayoutSupported (layoutWithOutput (juce::AudioChannelSet::create5point1())));

    // The input side does not decide support: a 5.1 input beside a stereo output still passes,
    // while an empty layout with no output bus fails.
    auto withInput = layoutWithOutput (juce::AudioChannelSet::stereo());
    withInput.inputBuses.add (juce::AudioChannelSet::create5point1());
    EXPECT_TRUE (processor.isBusesLayoutSupported (withInput));

    EXPECT_FALSE (processor.isBusesLayoutSupported ({}));
}

TEST (ProcessorShell, ZeroSampleRatePreparesForTheDefaultRate)
{
    OndrelisQuorinXAudioProcessor processor;
    // Zero and negative rates both fall back to 44100 Hz; a positive rate is taken as given.
    processor.prepareToPlay (0.0, 512);
    EXPECT_DOUBLE_EQ (processor.getCurrentSampleRate(), 44100.0);
    processor.prepareToPlay (-48000.0, 512);
    EXPECT_DOUBLE_EQ (processor.getCurrentSampleRate(), 44100.0);
    processor.prepareToPlay (96000.0, 256);
    EXPECT_DOUBLE_EQ (processor.getCurrentSampleRate(), 96000.0);
}

TEST (ProcessorShell, RepeatedPrepareKeepsTheScratchBufferMemory)
{
    OndrelisQuorinXAudioProcessor processor;
    processor.prepareToPlay (48000.0, 512);
    // If the pointer is unchanged after a second prepare with the same rate and size, the scratch
    // buffer was not reallocated.
    const float* before = processor.getFxScratchBuffer().getReadPointer (0);
    processor.prepareToPlay (48000.0, 512);
    EXPECT_EQ (processor.getFxScratchBuffer().getReadPointer (0), before);
    EXPECT_EQ (processor.getFxScratchBuffer().getNumChannels(), 2);
    EXPECT_EQ (processor.getFxScratchBuffer().getNumSamples(), 512);
}

TEST (ProcessorShell, EditorOpensAtItsDesignSize)
{
    OndrelisQuorinXAudioProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (editor->getWidth(), 1180);
    EXPECT_EQ (editor->getHeight(), 772);
    ASSERT_NE (editor->getConstrainer(), nullptr);
    // The minimum is 75% of the design size (885 = 0.75 × 1180, 579 = 0.75 × 772), and the maximum
    // is twice it.
    EXPECT_EQ (editor->getConstrainer()->getMinimumWidth(), 885);
    EXPECT_EQ (editor->getConstrainer()->getMinimumHeight(), 579);
    EXPECT_EQ (editor->getConstrainer()->getMaximumWidth(), 2360);
    EXPECT_EQ (editor->getConstrainer()->getMaximumHeight(), 1544);
}

// A performance of notes, bends, controllers and a panic, repeated each block.
static std::vector<TimedMidi> busyPerformance (int numSamples, int blockSize)
{
    std::vector<TimedMidi> events;
    for (int start = 0, step = 0; start < numSamples; start += blockSize, ++step)
    {
        // In each block a note-on comes at offset 3, with note 36 + 7·step mod 48 (36..83) and a
        // velocity from 0.3 to 0.75 that cycles over ten blocks.
        const int note = 36 + (step * 7) % 48;
        events.push_back ({ start + 3, noteOn (note, 0.3f + 0.05f * static_cast<float> (step % 10)) });
        // The pitch wheel walks the 14-bit 0..16383 range, CC1 follows step mod 128, and CC64
        // stays at 127 for two blocks and then at 0 for the next two.
        events.push_back ({ start + blockSize / 3, juce::MidiMessage::pitchWheel (1, (step * 997) % 16384) });
        events.push_back ({ start + blockSize / 2, juce::MidiMessage::controllerEvent (1, 1, step % 128) });
        events.push_back ({ start + blockSize / 2, juce::MidiMessage::controllerEvent (1, 64, (step % 4) < 2 ? 127 : 0) });
        // The note-off releases the note that block step + 3 will start, so note 57, started at
        // step 3, is released at step 48, 45 blocks later.
        events.push_back ({ start + blockSize - 2, noteOff (36 + ((step + 3) * 7) % 48) });
    }
    return events;
}

TEST (ProcessorShell, ProcessBlockNeverTouchesTheHeap)
{
    QUORIN_SKIP_WITHOUT_ALLOCATION_COUNTER();
    constexpr int blockSize = 256;
    const int numBlocks = 200;
    const auto events = busyPerformance (numBlocks * blockSize, blockSize);

    // Optimal (the default) and Full, where every voice plays all its layers.
    for (int mode : { 1, 0 })
    {
        ProcessorHarness harness (48000.0, blockSize);
        // The mode is set before the warm-up block, so the counted blocks already run in that
        // mode.
        harness.processor().setFloatParameter ("performanceMode", static_cast<float> (mode));
        harness.render (blockSize); // first block after prepare, with no key down

        // The first counted block starts the first note, so anything the voices
        // would set up on first use (tables, layers) shows up here.

        // Build every block's MIDI buffer beforehand: only processBlock is counted.
        std::vector<juce::MidiBuffer> midiBlocks (numBlocks);
        // Each event goes to block sample / blockSize at offset sample % blockSize; with
        // 256-sample blocks, sample 700 lands in block 2 at offset 188.
        for (const auto& event : events)
            midiBlocks[static_cast<size_t> (event.sample / blockSize)].addEvent (event.message, event.sample % blockSize);
        for (auto& midi : midiBlocks)
            midi.ensureSize (1024);

        juce::AudioBuffer<float> block (2, blockSize);
        for (int i = 0; i < numBlocks; ++i)
        {
            // panic() runs outside any scope, so its own heap calls are not counted; only the
            // blocks that follow it are.
            if (i == numBlocks / 2)
                harness.processor().panic();

            // A fresh scope for each block makes heapCalls() count exactly that block, and the
            // assert stops at the first block that allocates.
            AllocationScope scope;
            harness.processOneBlock (block, midiBlocks[static_cast<size_t> (i)]);
            ASSERT_EQ (scope.heapCalls(), 0u) << "mode " << mode << ", block " << i;
            // The block's MIDI buffer must also come back empty.
            ASSERT_TRUE (midiBlocks[static_cast<size_t> (i)].isEmpty()) << "mode " << mode << ", block " << i;
        }
    }
}

TEST (ProcessorShell, OutputIsAlwaysFiniteAndNormal)
{
    // Fifteen runs, three rates by five block sizes, including 100, which is not a power of two;
    // each run renders half a second, or 22050 samples at 44100 Hz.
    for (double rate : { 44100.0, 48000.0, 96000.0 })
        for (int blockSize : { 64, 100, 256, 512, 1024 })
        {
            ProcessorHarness harness (rate, blockSize);
            const int length = static_cast<int> (rate * 0.5);
            const auto output = harness.render (length, busyPerformance (length, blockSize));
            const auto census = censusOf (output);
            EXPECT_EQ (census.nans, 0) << rate << " Hz, " << blockSize;
            EXPECT_EQ (census.infinities, 0) << rate << " Hz, " << blockSize;
            EXPECT_EQ (census.subnormals, 0) << rate << " Hz, " << blockSize;
        }
}

TEST (ProcessorShell, AllocationCounterSeesHeapCalls)
{
    QUORIN_SKIP_WITHOUT_ALLOCATION_COUNTER();
    AllocationScope scope;
    // volatile keeps each allocate-and-release pair from being removed; the expected 4 is new,
    // delete, malloc and free, counted once each.
    auto* volatile pointer = new int (3);
    delete pointer;
    void* volatile block = std::malloc (16);
    std::free (block);
    EXPECT_EQ (scope.heapCalls(), 4u);
}
