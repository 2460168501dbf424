/*
 * These tests drive the processor's MIDI handling through a harness and check the result without
 * rendering any audio. Each test sends batches of messages, then reads two things: the flags of
 * the voice found for a key and channel, and the per-channel controller state (held-note counts,
 * wheels, pressures, sustain). The three assertion helpers each name one legal combination of
 * keyDown, gate, released and sustained, so a voice caught halfway between states fails all of
 * them. The tests cover repeated keys, velocity-zero note-ons, controllers 120, 121 and 123, the
 * sustain pedal, panic, and messages that must be ignored.
 */
#include "support/ProcessorHarness.h"
#include "support/VoiceInspection.h"

#include "voice/modulation/DeterministicRandom.h"

#include <gtest/gtest.h>

using namespace quorin::test;
using ondrelis::OndrelisVoice;

namespace
{
// Channels are 1-based, as JUCE expects, so the default of 1 is the first channel.
juce::MidiMessage controller (int number, int value, int channel = 1)
{
    return juce::MidiMessage::controllerEvent (channel, number, value);
}

juce::MidiMessage pedal (bool down, int channel = 1)
{
    // Uses 64 for down and 63 for up, the two values on either side of the threshold that
    // SustainPedalHoldsReleasedKeysOfItsOwnChannel checks.
    return controller (64, down ? 64 : 63, channel);
}

// A prepared processor; each send handles its messages in order at the start
// of one short block.
class MidiHandling : public ::testing::Test
{
protected:
    static constexpr int blockSize = 64;
    // Runs at 48 kHz with blocks of blockSize, which is 64 samples.
    ProcessorHarness harness { 48000.0, blockSize };

    OndrelisQuorinXAudioProcessor& processor() { return harness.processor(); }
    // Returns a reference, so a read after each send sees the state that send left behind.
    const ondrelis::MidiControllerState& midi() { return processor().getMidiControllerState(); }
    const OndrelisVoice* voice (int note, int channel = 1) { return findVoice (processor(), note, channel); }
    // Channel is 1-based, so channel 1 reads row 0; the note indexes the row directly.
    int heldCount (int note, int channel = 1) { return midi().heldNoteCounts[static_cast<size_t> (channel - 1)][static_cast<size_t> (note)]; }

    void send (std::initializer_list<juce::MidiMessage> messages)
    {
        // Only the MIDI handling: a rendered voice could end before it is looked at.
        harness.handleWithoutRendering (messages);
    }

    // The voice of a key that its key still holds.
    ::testing::AssertionResult isHeld (int note, int channel = 1)
    {
        const auto* v = voice (note, channel);
        if (v == nullptr)
            return ::testing::AssertionFailure() << "no voice for " << note;
        // Held by its key means the key is down, the gate is open, and the voice is neither
        // released nor kept by the pedal.
        if (! v->keyDown || ! v->gate || v->released || v->sustained)
            return ::testing::AssertionFailure() << "voice for " << note << " is not held by its key";
        return ::testing::AssertionSuccess();
    }

    ::testing::AssertionResult isPedalHeld (int note, int channel = 1)
    {
        const auto* v = voice (note, channel);
        if (v == nullptr)
            return ::testing::AssertionFailure() << "no voice for " << note;
        // Pedal-held means the key is up but the gate is still open and the sustained flag is set.
        if (v->keyDown || ! v->gate || v->released || ! v->sustained)
            return ::testing::AssertionFailure() << "voice for " << note << " is not held by the pedal";
        return ::testing::AssertionSuccess();
    }

    ::testing::AssertionResult isReleased (int note, int channel = 1)
    {
        const auto* v = voice (note, channel);
        if (v == nullptr)
            return ::testing::AssertionFailure() << "no voice for " << note;
        // Released means the key is up, the gate is closed and the released flag is set, with no
        // pedal hold left.
        if (v->keyDown || v->gate || ! v->released || v->sustained)
            return ::testing::AssertionFailure() << "voice for " << note << " is not released";
        return ::testing::AssertionSuccess();
    }
};
} // namespace

// The processor counts note-ons per key, and only the note-off that brings the count to zero
// releases the voice.
TEST_F (MidiHandling, RepeatedNoteOnsOfAKeyNeedAsManyNoteOffs)
{
    send ({ noteOn (60), noteOn (60) });
    EXPECT_EQ (countActiveVoices (processor()), 1);
    EXPECT_EQ (heldCount (60), 2);

    send ({ noteOff (60) });
    EXPECT_TRUE (isHeld (60));
    EXPECT_EQ (heldCount (60), 1);

    send ({ noteOff (60) });
    EXPECT_TRUE (isReleased (60));
    EXPECT_EQ (heldCount (60), 0);

    // A note-off with the count already at zero leaves it at zero rather than going negative.
    send ({ noteOff (60) });
    EXPECT_EQ (heldCount (60), 0);

    // The count stops at 64.
    for (int i = 0; i < 70; ++i)
        send ({ noteOn (70) });
    // Seventy note-ons leave a count of 64.
    EXPECT_EQ (heldCount (70), 64);
}

TEST_F (MidiHandling, NoteOnWithVelocityZeroIsANoteOff)
{
    send ({ noteOn (60), noteOn (62) });
    // The velocity is cast to juce::uint8 so that this overload of noteOn is chosen; velocity 0
    // must act as noteOff (60) would.
    send ({ juce::MidiMessage::noteOn (1, 60, static_cast<juce::uint8> (0)) });
    EXPECT_TRUE (isReleased (60));
    EXPECT_TRUE (isHeld (62));
    EXPECT_EQ (heldCount (60), 0);
}

TEST_F (MidiHandling, WheelsAndPressureAreKeptPerChannel)
{
    struct WheelCase { int value; float position; };
    // Centre 8192 maps to 0; values below it are divided by 8192 and values above by 8191. So 8191
    // gives -1/8192, 12288 gives 4096/8191, and the extremes give exactly -1 and 1.
    for (const auto& c : { WheelCase { 0, -1.0f }, WheelCase { 8192, 0.0f }, WheelCase { 16383, 1.0f },
                           WheelCase { 8191, -1.0f / 8192.0f }, WheelCase { 12288, 4096.0f / 8191.0f } })
    {
        send ({ juce::MidiMessage::pitchWheel (3, c.value) });
        // Channel 3 is stored at index 2, and channel 1 at index 0 must stay untouched.
        EXPECT_EQ (midi().pitchWheel[2], c.position) << c.value;
        EXPECT_EQ (midi().pitchWheel[0], 0.0f);
    }

    // All of these are sent on channel 2. The 7-bit values are scaled by 1/127: pressure 127 gives
    // 1.0, mod wheel 64 gives 64/127, and poly pressure 32 on key 60 gives 32/127.
    send ({ juce::MidiMessage::channelPressureChange (2, 127), controller (1, 64, 2),
            juce::MidiMessage::aftertouchChange (2, 60, 32), noteOn (60, 0.5f, 2) });
    EXPECT_EQ (midi().channelPressure[1], 1.0f);
    EXPECT_EQ (midi().modWheel[1], 64.0f / 127.0f);
    EXPECT_EQ (midi().polyPressure[1][60], 32.0f / 127.0f);
    EXPECT_EQ (midi().modWheel[0], 0.0f);

    // The key's pressure ends with its last note-off.
    send ({ noteOff (60, 2) });
    EXPECT_EQ (midi().polyPressure[1][60], 0.0f);
}

TEST_F (MidiHandling, SustainPedalHoldsReleasedKeysOfItsOwnChannel)
{
    send ({ noteOn (60), pedal (true) });
    EXPECT_TRUE (midi().sustainDown[0]);

    send ({ noteOff (60) });
    EXPECT_TRUE (isPedalHeld (60));

    // A value of 64 is down, 63 is up.
    send ({ pedal (false) });
    EXPECT_FALSE (midi().sustainDown[0]);
    EXPECT_TRUE (isReleased (60));

    // A pedal on channel 2 does not hold channel 1.
    send ({ noteOn (62) });
    // Only channel 2's pedal goes down, so channel 1's note-off releases key 62 at once.
    send ({ pedal (true, 2), noteOff (62) });
    EXPECT_TRUE (midi().sustainDown[1]);
    EXPECT_TRUE (isReleased (62));
}

TEST_F (MidiHandling, KeyPressedAgainWhilePedalHeldStartsANewVoice)
{
    // All four messages are handled in one block. The first voice of key 60 ends up pedal-held,
    // and the second note-on starts a separate voice instead of taking over the first.
    send ({ pedal (true), noteOn (60), noteOff (60), noteOn (60) });
    int voicesOfKey = 0;
    for (int slot = 0; slot < OndrelisQuorinXAudioProcessor::numVoiceSlots; ++slot)
        voicesOfKey += processor().getVoice (slot).active && processor().getVoice (slot).note == 60 ? 1 : 0;
    EXPECT_EQ (voicesOfKey, 2);

    // Lifting the pedal releases only the voice whose key is up.
    send ({ pedal (false) });
    // Expects the older voice in slot 0 and the newer one in slot 1; this relies on slots being
    // filled in order from 0.
    EXPECT_TRUE (processor().getVoice (0).released);
    EXPECT_TRUE (processor().getVoice (1).keyDown);
    EXPECT_FALSE (processor().getVoice (1).released);
}

TEST_F (MidiHandling, AllSoundOffSilencesTheChannelAtOnce)
{
    // Key 62 is pressed twice so that its count is 2, which controller 120 must then clear. Key 64
    // on channel 2 must survive.
    send ({ noteOn (60), noteOn (62), noteOn (62), pedal (true), juce::MidiMessage::aftertouchChange (1, 60, 90),
            noteOn (64, 0.5f, 2) });
    send ({ controller (120, 0) });

    // findVoice returns null here, so controller 120 removed the channel's voices outright instead
    // of sending them into release.
    EXPECT_EQ (voice (60), nullptr);
    EXPECT_EQ (voice (62), nullptr);
    EXPECT_TRUE (isHeld (64, 2));
    EXPECT_EQ (heldCount (62), 0);
    EXPECT_FALSE (midi().sustainDown[0]);
    EXPECT_EQ (midi().polyPressure[0][60], 0.0f);

    // The cleared count lets the key start again at once.
    send ({ noteOn (62) });
    EXPECT_TRUE (isHeld (62));
}

TEST_F (MidiHandling, ResetAllControllersKeepsTheKeysButDropsThePedal)
{
    // Pitch wheel 0 sets the wheel to -1, and key 62 is pressed and let go under the pedal, so
    // every field that controller 121 resets starts away from its reset value.
    send ({ noteOn (60), noteOn (60), juce::MidiMessage::pitchWheel (1, 0), controller (1, 100),
            juce::MidiMessage::channelPressureChange (1, 50), juce::MidiMessage::aftertouchChange (1, 60, 70),
            pedal (true), noteOn (62), noteOff (62) });
    ASSERT_TRUE (isPedalHeld (62));

    send ({ controller (121, 0) });
    EXPECT_FALSE (midi().sustainDown[0]);
    EXPECT_EQ (midi().pitchWheel[0], 0.0f);
    EXPECT_EQ (midi().smoothedPitchWheel[0], 0.0f);
    EXPECT_EQ (midi().modWheel[0], 0.0f);
    EXPECT_EQ (midi().channelPressure[0], 0.0f);
    EXPECT_EQ (midi().polyPressure[0][60], 0.0f);
    // Putting the pedal up through the reset releases the voice that only the pedal was keeping.
    EXPECT_TRUE (isReleased (62));
    EXPECT_TRUE (isHeld (60));

    // The held count survives: the first note-off does not release the key.
    EXPECT_EQ (heldCount (60), 2);
    send ({ noteOff (60) });
    EXPECT_TRUE (isHeld (60));
}

TEST_F (MidiHandling, AllNotesOffLetsGoOfEveryKey)
{
    send ({ noteOn (60), noteOn (62) });
    send ({ controller (123, 0) });
    EXPECT_TRUE (isReleased (60));
    EXPECT_TRUE (isReleased (62));
    EXPECT_EQ (heldCount (60), 0);

    // With the pedal down the keys' voices become pedal-held; voices whose
    // keys are already up are left alone, released or pedal-held.
    send ({ noteOn (64), noteOn (65), noteOn (66), noteOff (66), pedal (true), noteOff (65), controller (123, 0) });
    EXPECT_TRUE (isPedalHeld (64));
    EXPECT_TRUE (isPedalHeld (65));
    EXPECT_TRUE (isReleased (66));

    send ({ pedal (false) });
    EXPECT_TRUE (isReleased (64));
    EXPECT_TRUE (isReleased (65));
}

TEST_F (MidiHandling, PanicSilencesEveryVoiceAndKeyButKeepsTheWheels)
{
    ondrelis::PresetData sound;
    sound.seed = 31337;
    // A preset seed is applied so that the generator states compared below have known starting
    // values.
    processor().applyPresetData (sound);
    send ({ noteOn (60), noteOn (60), noteOn (67, 0.5f, 4), pedal (true), juce::MidiMessage::pitchWheel (1, 16383),
            controller (1, 127) });

    processor().panic();
    // Only the handling of the next block is checked; the state is not read between panic() and
    // this send.
    send ({});

    EXPECT_EQ (countActiveVoices (processor()), 0);
    for (int slot = 0; slot < OndrelisQuorinXAudioProcessor::numVoiceSlots; ++slot)
        EXPECT_EQ (processor().getVoice (slot).note, -1) << slot;
    EXPECT_EQ (heldCount (60), 0);
    EXPECT_EQ (heldCount (67, 4), 0);
    EXPECT_FALSE (midi().sustainDown[0]);
    // Panic leaves the wheels alone: pitch wheel 16383 still reads 1.0, and mod wheel 127 still
    // reads 1.0.
    EXPECT_EQ (midi().pitchWheel[0], 1.0f);
    EXPECT_EQ (midi().modWheel[0], 1.0f);

    // Panic also resets the random generators to the states derived from the preset's seed 31337.
    const auto seeded = ondrelis::seedEngineGenerators (31337);
    EXPECT_EQ (processor().getDeterministicRandomState().engineNoiseState, seeded[0]);
    EXPECT_EQ (processor().getDeterministicRandomState().glintState, seeded[1]);

    // A cleared count: a single note-on and note-off now start and release the key.
    send ({ noteOn (60) });
    EXPECT_TRUE (isHeld (60));
    send ({ noteOff (60) });
    EXPECT_TRUE (isReleased (60));
}

TEST_F (MidiHandling, PanicRequestedTwiceBetweenBlocksActsOnce)
{
    send ({ noteOn (60) });
    processor().panic();
    processor().panic();

    // Key 62 arrives in the first block after both requests and survives, so the panic acts before
    // that block's messages.
    send ({ noteOn (62) });
    EXPECT_EQ (voice (60), nullptr);
    EXPECT_TRUE (isHeld (62));

    // A second block with no messages must not run a second panic.
    send ({});
    EXPECT_TRUE (isHeld (62));
}

TEST_F (MidiHandling, OtherMessagesAreIgnored)
{
    send ({ noteOn (60) });
    // An arbitrary short system-exclusive payload; none of these four message kinds may touch the
    // held voice.
    const std::uint8_t sysexData[] = { 0x7d, 0x01, 0x02 };
    send ({ juce::MidiMessage::createSysExMessage (sysexData, 3), juce::MidiMessage::programChange (1, 5),
            controller (7, 100), juce::MidiMessage::midiClock() });
    EXPECT_TRUE (isHeld (60));
    EXPECT_EQ (countActiveVoices (processor()), 1);
}
