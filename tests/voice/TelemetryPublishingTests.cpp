/*
 * Tests how the processor copies voice state, LFO phases and matrix source values into the
 * snapshots read by its get…Snapshot methods. Some tests render through ProcessorHarness and read
 * what the block loop published; others write voice and modulation state directly through
 * EngineProbe and call the publish methods themselves before reading. isIdle checks an entry
 * against the idle row, expectMirrorsVoice compares an entry field by field with the live voice,
 * and slotOf finds the slot holding a note.
 */
#include "support/EngineProbe.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace quorin::test;
using ondrelis::VoiceTelemetry;

namespace
{
using Processor = OndrelisQuorinXAudioProcessor;

::testing::AssertionResult isIdle (const VoiceTelemetry& entry)
{
    // The idle row: all flags false, note −1, and every time and level at zero.
    const bool idle = ! entry.active && ! entry.keyDown && ! entry.released && entry.note == -1
                      && entry.age == 0.0f && entry.releaseAge == 0.0f && entry.ampEnv == 0.0f
                      && entry.filterEnv == 0.0f && entry.resonanceEnv == 0.0f && entry.brightnessEnv == 0.0f
                      && entry.bodySendEnv == 0.0f && entry.velocity == 0.0f && entry.drift == 0.0f;
    if (idle)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "active " << entry.active << ", note " << entry.note << ", amp " << entry.ampEnv;
}

// Returns the first active slot playing the note, or −1; a released voice that is still active
// counts.
int slotOf (const Processor& processor, int note)
{
    for (int slot = 0; slot < Processor::numVoiceSlots; ++slot)
        if (processor.getVoice (slot).active && processor.getVoice (slot).note == note)
            return slot;
    return -1;
}

// The entry must show the voice's own state: flags, note, times, and its
// levels limited to 0..1, whatever the render loop has made of them so far.
void expectMirrorsVoice (const VoiceTelemetry& entry, const ondrelis::OndrelisVoice& voice)
{
    EXPECT_EQ (entry.active, voice.active);
    EXPECT_EQ (entry.keyDown, voice.keyDown);
    EXPECT_EQ (entry.released, voice.released);
    EXPECT_EQ (entry.note, voice.note);
    // Voice times are published as float, so the comparison casts them the same way.
    EXPECT_EQ (entry.age, static_cast<float> (voice.age));
    EXPECT_EQ (entry.releaseAge, static_cast<float> (voice.releaseAge));
    EXPECT_EQ (entry.ampEnv, juce::jlimit (0.0f, 1.0f, voice.ampEnvLevel));
    EXPECT_EQ (entry.filterEnv, juce::jlimit (0.0f, 1.0f, voice.filterEnvLevel));
    EXPECT_EQ (entry.resonanceEnv, juce::jlimit (0.0f, 1.0f, voice.resonanceEnvLevel));
    EXPECT_EQ (entry.brightnessEnv, juce::jlimit (0.0f, 1.0f, voice.brightnessEnv));
    EXPECT_EQ (entry.bodySendEnv, juce::jlimit (0.0f, 1.0f, voice.bodySendEnv));
    EXPECT_EQ (entry.velocity, juce::jlimit (0.0f, 1.0f, voice.velocity));
}
} // namespace

TEST (TelemetryPublishing, EverySlotReadsIdleUntilANoteSounds)
{
    // A processor that was only constructed, never prepared, already reads idle with all LFO
    // phases and source values at zero.
    auto fresh = std::make_unique<Processor>();
    for (const auto& entry : fresh->getEnvelopeTelemetrySnapshot().voices)
        EXPECT_TRUE (isIdle (entry));
    for (float phase : fresh->getLfoPhaseSnapshot().phases)
        EXPECT_EQ (phase, 0.0f);
    for (float value : fresh->getMatrixSourceSnapshot().values)
        EXPECT_EQ (value, 0.0f);

    // A default harness rendering 1024 samples with no MIDI must leave every row idle too.
    ProcessorHarness harness;
    harness.render (1024);
    for (const auto& entry : harness.processor().getEnvelopeTelemetrySnapshot().voices)
        EXPECT_TRUE (isIdle (entry));
}

TEST (TelemetryPublishing, HeldAndReleasedNoteShowInItsSlot)
{
    ProcessorHarness harness (48000.0, 512);
    auto& processor = harness.processor();

    // The note starts at sample 100 of a 512-sample block.
    harness.render (512, { { 100, noteOn (64, 1.0f) } });
    const int slot = slotOf (processor, 64);
    ASSERT_GE (slot, 0);

    auto snapshot = processor.getEnvelopeTelemetrySnapshot();
    const auto& held = snapshot.voices[static_cast<size_t> (slot)];
    EXPECT_TRUE (held.active);
    EXPECT_TRUE (held.keyDown);
    EXPECT_FALSE (held.released);
    EXPECT_EQ (held.note, 64);
    EXPECT_EQ (held.velocity, 1.0f);
    expectMirrorsVoice (held, processor.getVoice (slot));

    // Every other slot stays idle, so one note occupies exactly one row.
    for (int other = 0; other < Processor::numVoiceSlots; ++other)
    {
        if (other != slot)
        {
            EXPECT_TRUE (isIdle (snapshot.voices[static_cast<size_t> (other)])) << "slot " << other;
        }
    }

    // Released late in the block: the release stage is still running at its end.
    harness.render (512, { { 1000, noteOff (64) } });
    snapshot = processor.getEnvelopeTelemetrySnapshot();
    const auto& released = snapshot.voices[static_cast<size_t> (slot)];
    ASSERT_TRUE (processor.getVoice (slot).active);
    EXPECT_TRUE (released.active);
    EXPECT_FALSE (released.keyDown);
    EXPECT_TRUE (released.released);
    EXPECT_EQ (released.note, 64);
    expectMirrorsVoice (released, processor.getVoice (slot));
}

TEST (TelemetryPublishing, EndedVoicesReadIdleAgain)
{
    struct Ending
    {
        const char* name;
        std::function<void (ProcessorHarness&)> end;
    };

    // Three ways of ending notes: panic followed by a block, All Sound Off at the current
    // position, and preparing again followed by a block; each must leave every row idle.
    const Ending endings[] = {
        { "panic", [] (ProcessorHarness& h) { h.processor().panic(); h.render (512); } },
        { "all sound off", [] (ProcessorHarness& h) { h.render (512, { { h.samplesRendered(), juce::MidiMessage::allSoundOff (1) } }); } },
        { "prepare", [] (ProcessorHarness& h) { h.processor().prepareToPlay (48000.0, 512); h.render (512); } },
    };

    for (const auto& ending : endings)
    {
        ProcessorHarness harness (48000.0, 512);
        // Two notes at once, so more than one slot is in use before the ending.
        harness.render (512, { { 0, noteOn (60) }, { 0, noteOn (67) } });
        ASSERT_NE (slotOf (harness.processor(), 60), -1) << ending.name;

        ending.end (harness);

        for (const auto& entry : harness.processor().getEnvelopeTelemetrySnapshot().voices)
            EXPECT_TRUE (isIdle (entry)) << ending.name;
    }
}

TEST (TelemetryPublishing, RowsCarryTheVoiceFieldsLimitedToTheirRanges)
{
    ProcessorHarness harness;
    auto& processor = harness.processor();
    // Drift is published as slowMotion × slowDriftAmount limited to −1..1: 0.8 × 0.5 = 0.4 for
    // slot 5, and −3 × 0.5 = −1.5 read as −1 for slot 31.
    EngineProbe::sound (processor).slowDriftAmount = 0.5f;

    // Slot 5 is filled by hand with levels outside 0..1; nothing renders, and publishing is called
    // directly.
    auto& voice = EngineProbe::voice (processor, 5);
    voice.active = true;
    voice.keyDown = false;
    voice.released = true;
    voice.note = 70;
    voice.age = 1.25;
    voice.releaseAge = 0.5;
    // 1.3 and −0.2 test both ends of the 0..1 limit.
    voice.ampEnvLevel = 1.3f;
    voice.filterEnvLevel = -0.2f;
    voice.resonanceEnvLevel = 0.4f;
    voice.brightnessEnv = 0.6f;
    voice.bodySendEnv = 0.7f;
    voice.velocity = 0.9f;
    voice.slowMotion = 0.8f;

    auto& wild = EngineProbe::voice (processor, 31);
    wild.active = true;
    wild.keyDown = true;
    wild.note = 12;
    wild.slowMotion = -3.0f;

    processor.publishEnvelopeTelemetry();
    auto snapshot = processor.getEnvelopeTelemetrySnapshot();

    const auto& entry = snapshot.voices[5];
    EXPECT_TRUE (entry.active);
    EXPECT_FALSE (entry.keyDown);
    EXPECT_TRUE (entry.released);
    EXPECT_EQ (entry.note, 70);
    EXPECT_EQ (entry.age, 1.25f);
    EXPECT_EQ (entry.releaseAge, 0.5f);
    EXPECT_EQ (entry.ampEnv, 1.0f);
    EXPECT_EQ (entry.filterEnv, 0.0f);
    EXPECT_EQ (entry.resonanceEnv, 0.4f);
    EXPECT_EQ (entry.brightnessEnv, 0.6f);
    EXPECT_EQ (entry.bodySendEnv, 0.7f);
    EXPECT_EQ (entry.velocity, 0.9f);
    EXPECT_EQ (entry.drift, 0.8f * 0.5f);

    EXPECT_TRUE (snapshot.voices[31].keyDown);
    EXPECT_EQ (snapshot.voices[31].note, 12);
    EXPECT_EQ (snapshot.voices[31].drift, -1.0f);

    // A slot that stops sounding goes back to an idle row, whatever it held.
    voice.active = false;
    processor.publishEnvelopeTelemetry();
    EXPECT_TRUE (isIdle (processor.getEnvelopeTelemetrySnapshot().voices[5]));
}

TEST (TelemetryPublishing, LfoPhasesAsFractionsOfAPeriod)
{
    constexpr double pi = juce::MathConstants<double>::pi;
    struct Case
    {
        double radians;
        float published;
    };
    // The published phase is radians / 2π wrapped into [0, 1): 2π reads 0 and −π/2 reads 0.75.
    const Case cases[] = { { pi, 0.5f }, { 0.0, 0.0f }, { 0.5 * pi, 0.25f }, { 1.5 * pi, 0.75f }, { 2.0 * pi, 0.0f }, { -0.5 * pi, 0.75f } };

    ProcessorHarness harness;
    auto& processor = harness.processor();
    for (const auto& c : cases)
    {
        // LFO 2 stays at 0 while LFOs 1 and 3 move, showing that each index is published from its
        // own phase.
        EngineProbe::modulation (processor).lfoPhases = { c.radians, 0.0, c.radians };
        processor.publishLfoPhaseTelemetry();
        const auto snapshot = processor.getLfoPhaseSnapshot();
        EXPECT_FLOAT_EQ (snapshot.phases[0], c.published) << c.radians;
        EXPECT_EQ (snapshot.phases[1], 0.0f);
        EXPECT_FLOAT_EQ (snapshot.phases[2], c.published) << c.radians;
    }
}

TEST (TelemetryPublishing, SourceValuesLimitedToPlusMinusOne)
{
    ProcessorHarness harness;
    auto& processor = harness.processor();
    // Eight values written straight into the source table; publishing limits each to −1..1 and
    // leaves 0.25, ±1 and 0.999 unchanged.
    EngineProbe::sourceValues (processor) = { 1.5f, -2.0f, 0.25f, -0.75f, 0.0f, 1.0f, -1.0f, 0.999f };
    processor.publishMatrixSourceTelemetry();

    const std::array<float, 8> expected { 1.0f, -1.0f, 0.25f, -0.75f, 0.0f, 1.0f, -1.0f, 0.999f };
    EXPECT_EQ (processor.getMatrixSourceSnapshot().values, expected);
}
