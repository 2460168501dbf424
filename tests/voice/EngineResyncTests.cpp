/*
 * Tests how the processor pushes its current sound into the engine's reverb, chorus, noise filter
 * and per-voice filters, through prepareToPlay, syncLegacyEngineFromSound and the next processed
 * block. Each test builds a ProcessorHarness and sets values either through host parameters or
 * directly on the sound via EngineProbe. It then triggers a resync and reads the engine state back
 * through EngineProbe. The chorus keeps its settings private, so it is checked by comparing its
 * output with that of a freshly prepared reference chorus.
 */
#include "support/AllocationCounter.h"
#include "support/EngineProbe.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <vector>

using namespace quorin::test;

namespace
{
using Processor = OndrelisQuorinXAudioProcessor;
using FilterType = juce::dsp::StateVariableTPTFilterType;

constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

// ASSERT_NE returns only from this helper. With an unknown id the failure is recorded and the
// parameter is left unset, but the calling test carries on.
void setValue (Processor& processor, const char* parameterId, float plainValue)
{
    ASSERT_NE (processor.parameterState.getParameter (parameterId), nullptr) << parameterId;
    processor.setFloatParameter (parameterId, plainValue);
}

// Checks both the reverb parameters the processor holds and those the reverb itself reports, so
// the two must agree. Wet 1, dry 0 and freeze 0 are expected for every style.
void expectReverb (const Processor& processor, float roomSize, float damping, float width, const char* context)
{
    for (const auto& parameters : { EngineProbe::reverbParameters (processor), EngineProbe::reverb (processor).getParameters() })
    {
        EXPECT_FLOAT_EQ (parameters.roomSize, roomSize) << context;
        EXPECT_FLOAT_EQ (parameters.damping, damping) << context;
        EXPECT_EQ (parameters.wetLevel, 1.0f) << context;
        EXPECT_EQ (parameters.dryLevel, 0.0f) << context;
        EXPECT_EQ (parameters.width, width) << context;
        EXPECT_EQ (parameters.freezeMode, 0.0f) << context;
    }
}

// Walks every voice slot, idle or sounding, and both filter stages of each, so a resync must reach
// idle voices too.
void expectVoiceFilters (Processor& processor, FilterType type, float cutoff, float resonance, const char* context)
{
    for (int slot = 0; slot < Processor::numVoiceSlots; ++slot)
    {
        auto& voice = EngineProbe::voice (processor, slot);
        for (const auto* stage : { &voice.filterStageA, &voice.filterStageB })
        {
            EXPECT_EQ (stage->getType(), type) << context << ", slot " << slot;
            EXPECT_EQ (stage->getCutoffFrequency(), cutoff) << context << ", slot " << slot;
            EXPECT_EQ (stage->getResonance(), resonance) << context << ", slot " << slot;
        }
    }
}

void expectNoiseFilter (const Processor& processor, float cutoff, const char* context)
{
    const auto& filter = EngineProbe::noiseFilter (processor);
    EXPECT_EQ (filter.getType(), FilterType::lowpass) << context;
    EXPECT_EQ (filter.getCutoffFrequency(), cutoff) << context;
    EXPECT_EQ (filter.getResonance(), 0.7f) << context;
}

// The chorus keeps its settings privately; two choruses agree on them when,
// after a reset settles their smoothing, they turn the same input into the
// same output. Runs the given chorus, so its state is used up.
std::vector<float> chorusOutput (juce::dsp::Chorus<float>& chorus)
{
    chorus.reset();
    // Four blocks of 512 samples give 2048 samples per channel. The two channels carry sines of
    // different frequency and phase.
    juce::AudioBuffer<float> buffer (2, 4 * blockSize);
    for (int i = 0; i < buffer.getNumSamples(); ++i)
    {
        buffer.setSample (0, i, 0.5f * std::sin (0.031f * static_cast<float> (i)));
        buffer.setSample (1, i, 0.5f * std::sin (0.017f * static_cast<float> (i) + 1.0f));
    }

    // Each AudioBlock views one 512-sample slice of both channels starting at start, so the chorus
    // is called once per block size.
    for (int start = 0; start < buffer.getNumSamples(); start += blockSize)
    {
        juce::dsp::AudioBlock<float> block (buffer.getArrayOfWritePointers(), 2, static_cast<size_t> (start),
                                            static_cast<size_t> (blockSize));
        chorus.process (juce::dsp::ProcessContextReplacing<float> (block));
    }

    // The left channel comes first and then the right, in one vector, so EXPECT_EQ compares all
    // 4096 samples exactly.
    std::vector<float> samples;
    for (int channel = 0; channel < 2; ++channel)
        samples.insert (samples.end(), buffer.getReadPointer (channel), buffer.getReadPointer (channel) + buffer.getNumSamples());
    return samples;
}

// Builds a fresh chorus at the same sample rate and block size as the engine. The tests pass mix 1
// to match the engine's chorus.
std::vector<float> referenceChorusOutput (float rate, float depth, float mix)
{
    juce::dsp::Chorus<float> chorus;
    chorus.prepare ({ sampleRate, static_cast<juce::uint32> (blockSize), 2 });
    chorus.setRate (rate);
    chorus.setDepth (depth);
    chorus.setMix (mix);
    return chorusOutput (chorus);
}
} // namespace

TEST (EngineResync, PrepareSetsTheReverbOfTheSoundsStyle)
{
    struct Case
    {
        const char* style;
        int type;
        float size;
        float damp;
        float roomSize;
        float damping;
        float width;
    };
    // Each style maps size and damp linearly into its own range. For Plate, size 0.25 gives 0.52 +
    // 0.38 × 0.25 = 0.615, and damp 0.75 gives 0.08 + 0.44 × 0.75 = 0.41.
    const Case cases[] = {
        { "Room", 0, 0.0f, 0.5f, 0.18f, 0.65f, 0.72f },
        { "Chamber", 1, 0.5f, 0.0f, 0.58f, 0.32f, 0.9f },
        { "Hall", 2, 1.0f, 1.0f, 0.98f, 0.72f, 1.0f },
        { "Plate", 3, 0.25f, 0.75f, 0.615f, 0.41f, 0.94f },
        { "Cathedral", 4, 1.0f, 0.0f, 0.995f, 0.38f, 1.0f },
        { "Cloud", 5, 0.5f, 1.0f, 0.8675f, 0.62f, 1.0f },
    };

    // One harness serves all cases, so each prepareToPlay must overwrite the previous style's
    // settings completely.
    ProcessorHarness harness (sampleRate, blockSize);
    auto& processor = harness.processor();
    for (const auto& c : cases)
    {
        setValue (processor, "reverbType", static_cast<float> (c.type));
        setValue (processor, "reverbSize", c.size);
        setValue (processor, "reverbDamp", c.damp);
        processor.prepareToPlay (sampleRate, blockSize);
        expectReverb (processor, c.roomSize, c.damping, c.width, c.style);
    }
}

TEST (EngineResync, ControlsOutsideTheirRangesAreLimited)
{
    ProcessorHarness harness (sampleRate, blockSize);
    auto& processor = harness.processor();
    auto& sound = EngineProbe::sound (processor);

    // These values are written straight into the sound, past the parameter ranges, and the sync
    // must clamp them. Size 1.4 pins at Hall's top of 0.98, damp -0.3 at its bottom of 0.25, a 5
    // Hz noise cutoff rises to 20 Hz, and resonance 0 becomes 0.01.
    sound.reverbType = 2; // Hall: size 0.62..0.98, damping 0.25..0.72
    sound.reverbSize = 1.4f;
    sound.reverbDamp = -0.3f;
    sound.noiseFilterCutoff = 5.0f;
    sound.resonance = 0.0f;
    sound.cutoff = 1500.0f;
    sound.filterMode = 0;
    sound.filterModel = 0;
    processor.syncLegacyEngineFromSound();

    expectReverb (processor, 0.98f, 0.25f, 1.0f, "size 1.4, damp -0.3");
    expectNoiseFilter (processor, 20.0f, "5 Hz");
    expectVoiceFilters (processor, FilterType::lowpass, 1500.0f, 0.01f, "resonance 0");

    // The opposite extremes: size -0.5 gives 0.62, damp 2 gives 0.72, and a 30 kHz noise cutoff
    // drops to 20 kHz at 48 kHz.
    sound.reverbSize = -0.5f;
    sound.reverbDamp = 2.0f;
    sound.noiseFilterCutoff = 30000.0f;
    processor.syncLegacyEngineFromSound();
    expectReverb (processor, 0.62f, 0.72f, 1.0f, "size -0.5, damp 2");
    expectNoiseFilter (processor, 20000.0f, "30 kHz");
}

TEST (EngineResync, VoiceFiltersTakeTheSoundsModeCutoffAndResonance)
{
    struct Case
    {
        int filterMode;
        int filterModel;
        FilterType type;
        const char* name;
    };
    // Only the SVF model follows modes 0, 1 and 2 as lowpass, bandpass and highpass. With the
    // ladder model both stages stay lowpass whatever the mode.
    const Case cases[] = {
        { 0, 0, FilterType::lowpass, "SVF LP" },
        { 1, 0, FilterType::bandpass, "SVF BP" },
        { 2, 0, FilterType::highpass, "SVF HP" },
        { 0, 1, FilterType::lowpass, "Ladder LP" },
        { 1, 1, FilterType::lowpass, "Ladder BP" },
        { 2, 1, FilterType::lowpass, "Ladder HP" },
    };

    ProcessorHarness harness (sampleRate, blockSize);
    auto& processor = harness.processor();
    setValue (processor, "cutoff", 1234.0f);
    setValue (processor, "resonance", 0.85f);
    setValue (processor, "noiseFilterCutoff", 4321.0f);

    for (const auto& c : cases)
    {
        setValue (processor, "filterMode", static_cast<float> (c.filterMode));
        setValue (processor, "filterModel", static_cast<float> (c.filterModel));
        processor.prepareToPlay (sampleRate, blockSize);
        // Resonance is read back from the sound rather than written as a constant, so the check
        // does not depend on how the parameter maps onto it. The last check confirms the sound
        // still holds 0.85.
        expectVoiceFilters (processor, c.type, 1234.0f, processor.getCurrentSound().resonance, c.name);
        expectNoiseFilter (processor, 4321.0f, c.name);
    }
    EXPECT_FLOAT_EQ (processor.getCurrentSound().resonance, 0.85f);
}

TEST (EngineResync, PrepareSetsTheChorusFromTheSound)
{
    ProcessorHarness harness (sampleRate, blockSize);
    auto& processor = harness.processor();
    setValue (processor, "chorusRate", 0.37f);
    setValue (processor, "chorusDepth", 0.62f);
    processor.prepareToPlay (sampleRate, blockSize);

    const float rate = processor.getCurrentSound().chorusRate;
    const float depth = processor.getCurrentSound().chorusDepth;
    const auto output = chorusOutput (EngineProbe::chorus (processor));

    // The output must match a reference at the sound's rate and depth with mix 1 exactly. Changing
    // rate by +0.2, depth by -0.2 or mix to 0.5 must each change the output.
    EXPECT_EQ (output, referenceChorusOutput (rate, depth, 1.0f));
    // The comparison notices each setting.
    EXPECT_NE (output, referenceChorusOutput (rate + 0.2f, depth, 1.0f));
    EXPECT_NE (output, referenceChorusOutput (rate, depth - 0.2f, 1.0f));
    EXPECT_NE (output, referenceChorusOutput (rate, depth, 0.5f));
}

TEST (EngineResync, ASoundChangeIsPushedAtTheNextBlock)
{
    ProcessorHarness harness (sampleRate, blockSize);
    auto& processor = harness.processor();
    // One block is rendered first, so the sound change is taken up by a later block rather than
    // the first.
    harness.render (blockSize);

    auto sound = processor.getCurrentSound();
    sound.name = "Resync";
    sound.reverbType = 3; // Plate: size 0.52..0.9, damping 0.08..0.52, width 0.94
    sound.reverbSize = 0.5f;
    sound.reverbDamp = 0.5f;
    sound.chorusRate = 0.55f;
    sound.chorusDepth = 0.3f;
    sound.noiseFilterCutoff = 2500.0f;
    sound.filterMode = 2;
    sound.filterModel = 0;
    sound.cutoff = 880.0f;
    sound.resonance = 0.5f;
    // The test expects applyPresetData to leave the engine untouched until the next processed
    // block.
    processor.applyPresetData (sound);

    // Nothing moves before the block that consumes the change.
    EXPECT_NE (EngineProbe::noiseFilter (processor).getCutoffFrequency(), 2500.0f);

    juce::AudioBuffer<float> block (2, blockSize);
    juce::MidiBuffer midi;
    {
        // The resync inside the block is expected to make no heap calls while the AllocationScope
        // is counting.
        AllocationScope scope;
        harness.processOneBlock (block, midi);
        EXPECT_EQ (scope.heapCalls(), 0u);
    }

    // Plate at size 0.5 and damp 0.5 gives 0.52 + 0.19 = 0.71 and 0.08 + 0.22 = 0.30.
    expectReverb (processor, 0.52f + 0.38f * 0.5f, 0.08f + 0.44f * 0.5f, 0.94f, "Plate");
    expectNoiseFilter (processor, 2500.0f, "sound change");
    expectVoiceFilters (processor, FilterType::highpass, 880.0f, 0.5f, "sound change");

    // No signal reached the chorus stage, so it still holds the pushed
    // settings.
    const auto& current = processor.getCurrentSound();
    EXPECT_EQ (chorusOutput (EngineProbe::chorus (processor)),
               referenceChorusOutput (current.chorusRate, current.chorusDepth, 1.0f));
}

TEST (EngineResync, SoundingVoicesGetTheirPhaseIncrements)
{
    ProcessorHarness harness (sampleRate, blockSize);
    auto& processor = harness.processor();

    // Both voices are at 440 Hz, but only slot 2 is marked active. After the sync, only the active
    // voice may have nonzero oscillator increments.
    auto& sounding = EngineProbe::voice (processor, 2);
    sounding.active = true;
    sounding.frequency = 440.0;
    auto& idle = EngineProbe::voice (processor, 3);
    idle.frequency = 440.0;

    processor.syncLegacyEngineFromSound();

    EXPECT_GT (sounding.osc1Increments[0], 0.0);
    EXPECT_GT (sounding.osc2Increments[0], 0.0);
    EXPECT_EQ (idle.osc1Increments[0], 0.0);
    EXPECT_EQ (idle.osc2Increments[0], 0.0);
}

// At low sample rates a 20 kHz cutoff lies above half the sample rate, where the
// filters blow up; the resync keeps every filter just below it.
TEST (EngineResync, FilterCutoffsStayBelowHalfTheSampleRate)
{
    // At 22.05 kHz the cutoff is held at 0.49 × 22050 = 10804.5 Hz, just below 11025 Hz.
    ProcessorHarness harness (22050.0, blockSize);
    auto& processor = harness.processor();
    setValue (processor, "cutoff", 20000.0f);
    setValue (processor, "noiseFilterCutoff", 20000.0f);
    processor.prepareToPlay (22050.0, blockSize);
    expectVoiceFilters (processor, FilterType::lowpass, 0.49f * 22050.0f, processor.getCurrentSound().resonance, "22.05 kHz");
    expectNoiseFilter (processor, 0.49f * 22050.0f, "22.05 kHz");

    // At 48 kHz the limit is 0.49 × 48000 = 23520 Hz, so 20 kHz passes unchanged. This shows the
    // limit is worked out afresh from the sound at each prepare rather than kept from the earlier
    // one.
    processor.prepareToPlay (48000.0, blockSize);
    expectVoiceFilters (processor, FilterType::lowpass, 20000.0f, processor.getCurrentSound().resonance, "48 kHz");
}
