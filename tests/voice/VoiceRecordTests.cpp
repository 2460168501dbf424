/*
 * Tests the voice record itself: what start draws and sets, what it keeps, and what reset and
 * release change. StartedVoice starts one voice directly with a fixed random generator.
 * StartedNote plays note 60 through a processor whose preset seed is known, so the test can replay
 * the processor's draws with its own generator and check each value in order. The remaining tests
 * call start, reset and release on bare voices and check field by field which state is cleared or
 * kept.
 */
#include "support/ProcessorHarness.h"
#include "support/VoiceInspection.h"

#include "voice/NoteOnModulation.h"

#include <gtest/gtest.h>

#include <memory>

using namespace quorin::test;
using ondrelis::OndrelisVoice;

namespace
{
constexpr double twoPi = juce::MathConstants<double>::twoPi;

// A voice slot on the heap, started once with the record's default sound.
struct StartedVoice
{
    // The voice lives on the heap, like the 32 slots in makeSlots.
    std::unique_ptr<OndrelisVoice> voice = std::make_unique<OndrelisVoice>();
    juce::Random random { 77 };
    ondrelis::PresetData sound;

    StartedVoice()
    {
        // Denormals are flushed while start runs, as the other direct calls to start do.
        juce::ScopedNoDenormals noDenormals;
        voice->start (64, 1, 0.7f, 48000.0, random, sound);
    }
};

// Exact comparison of all four fields, since each side is computed by the same code.
bool sameParameters (const juce::ADSR::Parameters& a, const juce::ADSR::Parameters& b)
{
    return a.attack == b.attack && a.decay == b.decay && a.sustain == b.sustain && a.release == b.release;
}

// A fresh processor playing the default sound with a known seed.
class StartedNote : public ::testing::Test
{
protected:
    // The replica generator in DrawsItsPerNoteValuesInAFixedOrder uses this seed too.
    static constexpr juce::int64 seed = 424242;
    ProcessorHarness harness { 48000.0, 256 };

    void SetUp() override
    {
        ondrelis::PresetData sound;
        sound.seed = seed;
        harness.processor().applyPresetData (sound);
        harness.handleWithoutRendering ({ noteOn (60, 0.8f) });
    }

    const OndrelisVoice& startedVoice()
    {
        const auto* voice = findVoice (harness.processor(), 60);
        EXPECT_NE (voice, nullptr);
        // Falls back to slot 0 so the returned reference is always valid; the EXPECT_NE above has
        // already recorded the failure.
        return voice != nullptr ? *voice : harness.processor().getVoice (0);
    }
};
} // namespace

TEST_F (StartedNote, DrawsItsPerNoteValuesInAFixedOrder)
{
    const auto& sound = harness.processor().getCurrentSound();
    const auto& voice = startedVoice();
    // The comparisons hold only if the note's draws are the first ones taken from a generator
    // seeded with seed.
    juce::Random replica (seed);

    // One draw each: a phase in 0..2 pi, or a bipolar value in -1..1.
    auto nextPhase = [&] { return replica.nextDouble() * twoPi; };
    auto nextBipolar = [&] { return 2.0f * replica.nextFloat() - 1.0f; };

    for (size_t i = 0; i < 12; ++i)
        EXPECT_EQ (voice.auxPhases[i], nextPhase()) << "aux phase " << i;

    // Delay write positions are drawn in 0..4095.
    EXPECT_EQ (voice.writeA, replica.nextInt (4096));
    EXPECT_EQ (voice.writeB, replica.nextInt (4096));

    for (size_t j = 0; j < 16; ++j)
    {
        const double osc1 = nextPhase();
        const double osc2 = nextPhase();
        // Both phases are drawn for all 16 copies even when random phases are off; they are
        // compared only when the sound enables them.
        if (sound.unisonRandomPhaseEnabled)
        {
            EXPECT_EQ (voice.osc1Phases[j], osc1) << "unison " << j;
            EXPECT_EQ (voice.osc2Phases[j], osc2) << "unison " << j;
        }
        EXPECT_EQ (voice.unisonOffsets[j], nextBipolar()) << "unison " << j;
    }

    // Drawn in 1..2147483646, so the noise state is never 0.
    EXPECT_EQ (voice.noiseState, static_cast<std::uint32_t> (replica.nextInt (2147483646) + 1));

    EXPECT_EQ (voice.airPhase, nextPhase());
    EXPECT_EQ (voice.panWobblePhase, nextPhase());
    EXPECT_EQ (voice.texturePhase, nextPhase());
    EXPECT_EQ (voice.grainPhase, replica.nextDouble());
    EXPECT_EQ (voice.grainJitterA, replica.nextFloat());
    EXPECT_EQ (voice.grainJitterB, replica.nextFloat());
    EXPECT_EQ (voice.grainMorphA, juce::jlimit (0.0f, 1.0f, 0.25f * replica.nextFloat() + 0.7f * sound.aether));
    EXPECT_EQ (voice.grainMorphB, juce::jlimit (0.0f, 1.0f, 0.25f * replica.nextFloat() + 0.4f * sound.aether + 0.35f));

    EXPECT_EQ (voice.walkA, nextBipolar());
    EXPECT_EQ (voice.walkTargetA, nextBipolar());
    EXPECT_EQ (voice.walkB, nextBipolar());
    EXPECT_EQ (voice.walkTargetB, nextBipolar());
    EXPECT_EQ (voice.noteCharacter, nextBipolar());
    // pan is derived from noteCharacter and is not a draw of its own.
    EXPECT_EQ (voice.pan, voice.noteCharacter * 0.04f);

    // Each humanise amount scales a bipolar draw by a + b v; for example the detune spans plus or
    // minus 0.5 cents at v = 0 and 5.5 cents at v = 1.
    const float v = juce::jlimit (0.0f, 1.0f, sound.voiceVariation);
    EXPECT_EQ (voice.detuneCents, nextBipolar() * (5.0f * v + 0.5f));
    EXPECT_EQ (voice.panOffset, nextBipolar() * (0.1f * v + 0.01f));
    EXPECT_EQ (voice.levelOffset, nextBipolar() * (0.055f * v + 0.005f));
    EXPECT_EQ (voice.attackScale, 1.0f + nextBipolar() * (0.12f * v + 0.015f));
    EXPECT_EQ (voice.releaseScale, 1.0f + nextBipolar() * (0.16f * v + 0.02f));
    EXPECT_EQ (voice.toneOffset, nextBipolar() * (0.24f * v + 0.02f));
    EXPECT_EQ (voice.rateOffset, nextBipolar() * (0.18f * v + 0.01f));
    EXPECT_EQ (voice.slowMotion, nextBipolar());
    EXPECT_EQ (voice.slowMotionTarget, nextBipolar());

    // The next note's first draw follows the 85 of this one.
    harness.handleWithoutRendering ({ noteOn (62, 0.5f) });
    const auto* next = findVoice (harness.processor(), 62);
    ASSERT_NE (next, nullptr);
    EXPECT_EQ (next->auxPhases[0], nextPhase());
}

TEST_F (StartedNote, TakesItsSettingsFromTheSoundAndItsHumanise)
{
    const auto& sound = harness.processor().getCurrentSound();
    const auto& voice = startedVoice();

    EXPECT_TRUE (voice.active && voice.gate && voice.keyDown);
    EXPECT_FALSE (voice.released || voice.sustained);
    EXPECT_EQ (voice.channel, 1);
    // Velocity is quantised to a MIDI byte before scaling, so 0.8 becomes a multiple of 1 / 127.
    EXPECT_FLOAT_EQ (voice.velocity, juce::MidiMessage::floatValueToMidiByte (0.8f) / 127.0f);
    // Note 60 in equal temperament with A at 440 Hz, the standard middle C.
    EXPECT_DOUBLE_EQ (voice.glideFrequency, 261.6255653005986);
    EXPECT_DOUBLE_EQ (voice.targetFrequency, voice.glideFrequency);
    EXPECT_EQ (voice.pulseWidth, sound.pulseWidth);
    EXPECT_EQ (voice.cutoff, sound.cutoff);
    EXPECT_EQ (voice.resonance, sound.resonance);

    // Without routes the note's envelopes are the sound's, shaped for the mode.
    const auto& rules = ondrelis::getPerformanceVoiceRules (harness.processor().getActivePerformanceMode());
    const auto expected = ondrelis::shapeNoteEnvelopes (sound, {}, rules);
    EXPECT_TRUE (sameParameters (voice.ampEnvelope.base, expected.amplitude));
    EXPECT_TRUE (sameParameters (voice.filterEnvelope.base, expected.filter));
    EXPECT_TRUE (sameParameters (voice.resonanceEnvelope.base, expected.resonance));

    const float v = juce::jlimit (0.0f, 1.0f, sound.voiceVariation);
    const auto& amp = voice.ampEnvelope.base;
    // The running amp envelope is the base one with attack and release scaled by the drawn scales
    // and clamped; decay and sustain pass through.
    EXPECT_TRUE (sameParameters (voice.ampEnvelope.getParameters(),
                                 { juce::jlimit (0.001f, 12.0f, amp.attack * voice.attackScale), amp.decay, amp.sustain,
                                   juce::jlimit (0.05f, 18.0f, amp.release * voice.releaseScale) }));
    const auto& filter = voice.filterEnvelope.base;
    EXPECT_TRUE (sameParameters (voice.filterEnvelope.getParameters(),
                                 { juce::jlimit (0.001f, 24.0f, filter.attack * voice.attackScale), filter.decay,
                                   filter.sustain, juce::jlimit (0.001f, 30.0f, filter.release * voice.releaseScale) }));
    const auto& resonance = voice.resonanceEnvelope.base;
    // The resonance envelope is scaled by the clamped voice variation, not by the drawn scales,
    // and its decay is only clamped.
    EXPECT_TRUE (sameParameters (voice.resonanceEnvelope.getParameters(),
                                 { juce::jlimit (0.02f, 16.0f, resonance.attack * (1.0f + 0.18f * v)),
                                   juce::jlimit (0.03f, 20.0f, resonance.decay), resonance.sustain,
                                   juce::jlimit (0.05f, 22.0f, resonance.release * (1.0f + 0.2f * v)) }));

    EXPECT_TRUE (voice.ampEnvelope.isActive());
    EXPECT_TRUE (voice.filterEnvelope.isActive());
    EXPECT_TRUE (voice.resonanceEnvelope.isActive());
}

TEST_F (StartedNote, UnisonIncrementsFillTheCopiesInUseAndZeroTheRest)
{
    const auto& sound = harness.processor().getCurrentSound();
    const auto& voice = startedVoice();

    int copies = 0;
    // The copies in use are counted up to the first zero increment; at least one must be set.
    while (copies < 16 && voice.osc1Increments[static_cast<size_t> (copies)] != 0.0)
        ++copies;
    ASSERT_GE (copies, 1);

    for (size_t j = static_cast<size_t> (copies); j < 16; ++j)
    {
        EXPECT_EQ (voice.osc1Increments[j], 0.0) << j;
        EXPECT_EQ (voice.osc2Increments[j], 0.0) << j;
    }

    // Pitch in semitones from osc1 coarse, fine cents and the drawn detune; osc2 runs at a fixed
    // ratio from its own coarse and fine against osc1 coarse.
    const double pitch = sound.osc1Coarse + sound.osc1Fine / 100.0 + voice.detuneCents / 100.0;
    const double ratio2 = std::pow (2.0, (sound.osc2Coarse + sound.osc2Fine / 100.0 - sound.osc1Coarse) / 12.0);
    for (int j = 0; j < copies; ++j)
    {
        // The spread runs linearly from -unisonSpread/100 to +unisonSpread/100 semitones; with 3
        // copies and a spread of 20 that is -0.2, 0 and +0.2.
        const double spread = copies < 2 ? 0.0 : (2.0 * j / (copies - 1) - 1.0) * sound.unisonSpread / 100.0;
        // Radians per sample at 48 kHz.
        const double expected = twoPi * voice.frequency * std::pow (2.0, (spread + pitch) / 12.0) / 48000.0;
        EXPECT_NEAR (voice.osc1Increments[static_cast<size_t> (j)], expected, expected * 1.0e-6) << j;
        EXPECT_NEAR (voice.osc2Increments[static_cast<size_t> (j)], expected * ratio2, expected * 1.0e-6) << j;
    }
}

TEST (VoiceRecord, StartClampsChannelAndVelocityButNotTheNote)
{
    struct Case { int note, channel; float velocity; int expectedChannel; float expectedVelocity; };
    // Channel is clamped to 1..16 and velocity to 0..1, while notes 130 and -3 pass unchanged.
    const Case cases[] = { { 60, 0, 1.5f, 1, 1.0f }, { 130, 17, -0.2f, 16, 0.0f }, { -3, 9, 0.25f, 9, 0.25f } };

    juce::ScopedNoDenormals noDenormals;
    auto voice = std::make_unique<OndrelisVoice>();
    juce::Random random (5);
    for (const auto& c : cases)
    {
        // The same voice and generator are reused for every case, so each start overwrites the
        // last.
        voice->start (c.note, c.channel, c.velocity, 44100.0, random, {});
        EXPECT_EQ (voice->note, c.note);
        EXPECT_EQ (voice->channel, c.expectedChannel);
        EXPECT_EQ (voice->velocity, c.expectedVelocity);
    }
}

TEST (VoiceRecord, StartKeepsTheStateItDoesNotOwnAndClearsTheRest)
{
    juce::ScopedNoDenormals noDenormals;
    auto voice = std::make_unique<OndrelisVoice>();
    voice->exciterState.fill (0.5f);
    voice->bodyState.fill (0.25f);
    voice->bodyModesA.fill (0.125f);
    voice->bodyModesB.fill (-0.125f);
    voice->stringLoopState.fill (0.75f);
    voice->couplingState = 0.3f;
    voice->lineA.fill (0.9f);
    voice->lineB.fill (-0.9f);
    voice->ladderCutoff.fill (800.0f);
    voice->dcOutput = 0.2f;
    voice->ampEnvLevel = 0.6f;

    juce::Random random (11);
    voice->start (48, 2, 0.5f, 48000.0, random, {});

    // start zeroes only the first two exciter states and the first body state, leaving the rest
    // and both body mode arrays as they were.
    EXPECT_EQ (voice->exciterState, (std::array<float, 6> { 0.0f, 0.0f, 0.5f, 0.5f, 0.5f, 0.5f }));
    EXPECT_EQ (voice->bodyState, (std::array<float, 5> { 0.0f, 0.25f, 0.25f, 0.25f, 0.25f }));
    EXPECT_EQ (voice->bodyModesA, (std::array<float, 4> { 0.125f, 0.125f, 0.125f, 0.125f }));
    EXPECT_EQ (voice->bodyModesB, (std::array<float, 4> { -0.125f, -0.125f, -0.125f, -0.125f }));
    // The string loop, coupling, both lines, DC output and amp envelope level are cleared.
    EXPECT_EQ (voice->stringLoopState, (std::array<float, 3> {}));
    EXPECT_EQ (voice->couplingState, 0.0f);
    EXPECT_EQ (voice->lineA, decltype (voice->lineA) {});
    EXPECT_EQ (voice->lineB, decltype (voice->lineB) {});
    // Both ladder cutoffs are set to -1, not to 0.
    EXPECT_EQ (voice->ladderCutoff, (std::array<float, 2> { -1.0f, -1.0f }));
    EXPECT_EQ (voice->dcOutput, 0.0f);
    EXPECT_EQ (voice->ampEnvLevel, 0.0f);
    EXPECT_NE (voice->noiseState, 0u);
    EXPECT_LT (voice->writeA, 4096);
    EXPECT_LT (voice->writeB, 4096);
}

TEST (VoiceRecord, ResetRestoresTheIdleSlotButKeepsTheEnvelopeSettings)
{
    StartedVoice started;
    auto& voice = *started.voice;
    // Besides what start drew, dirty the state the render loop and the layers own.
    voice.amplitude = 0.4f;
    voice.rippleState.fill (0.3f);
    voice.rippleFeedback = 0.1f;
    voice.exciterState.fill (0.2f);
    voice.bodyState.fill (0.2f);
    voice.bodyModesA.fill (0.1f);
    voice.bodyModesB.fill (0.1f);
    voice.pressure = 0.5f;
    voice.frequency = 300.0;
    voice.cutoff = 900.0f;
    voice.resonance = 1.2f;
    voice.age = 1.5;
    voice.releaseAge = 0.5;
    voice.osc1Increments.fill (0.01);
    voice.osc2Increments.fill (0.02);
    voice.ladderStages.fill (0.3f);
    voice.ladderCountdown.fill (5);
    // One dirty sample is enough to show the line is cleared.
    voice.lineA[17] = 0.5f;
    const auto ampParameters = voice.ampEnvelope.getParameters();
    const auto filterBase = voice.filterEnvelope.base;

    voice.reset();

    const auto fresh = std::make_unique<OndrelisVoice>();
    // Apart from the envelopes, the reset voice must match a default-constructed one.
    EXPECT_TRUE (sameVoiceState (voice, *fresh, false));
    EXPECT_FALSE (voice.ampEnvelope.isActive());
    // The parameters survive reset, but the amp envelope is no longer running.
    EXPECT_TRUE (sameParameters (voice.ampEnvelope.getParameters(), ampParameters));
    EXPECT_TRUE (sameParameters (voice.filterEnvelope.base, filterBase));
}

TEST (VoiceRecord, ReleaseEndsTheGateOnceAndLeavesIdleEnvelopesIdle)
{
    StartedVoice started;
    auto& voice = *started.voice;
    voice.sustained = true;
    // The filter envelope is made idle first, so release must not restart it.
    voice.filterEnvelope.reset();

    voice.release();
    EXPECT_TRUE (voice.released);
    // The sustained flag is cleared by release along with gate and keyDown.
    EXPECT_FALSE (voice.gate || voice.keyDown || voice.sustained);
    EXPECT_EQ (voice.releaseAge, 0.0);
    // The amp envelope stays active during its release stage.
    EXPECT_TRUE (voice.ampEnvelope.isActive());
    EXPECT_FALSE (voice.filterEnvelope.isActive());

    // A second note-off does not restart the release clock.
    voice.releaseAge = 0.25;
    voice.release();
    // release does not set releaseAge back to 0 when the voice is already released.
    EXPECT_EQ (voice.releaseAge, 0.25);
}
