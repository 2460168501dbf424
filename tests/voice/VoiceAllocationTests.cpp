/*
 * Checks how voices are given out and taken back, both through the whole processor and through the
 * free functions it uses. The first test fills each performance mode up to its voice limit. It
 * then checks that a further note is dropped while every voice is held, and that it reuses a slot
 * once a voice is fading. The other tests build voice slots by hand with makeSlots and feed them
 * to chooseVoiceSlot and freeFadedVoices. Their tables of cases pin down the stealing order and
 * the silence threshold of each mode.
 */
#include "support/ProcessorHarness.h"
#include "support/VoiceInspection.h"

#include "voice/NoteOnModulation.h"
#include "voice/VoiceSlotChoice.h"

#include <gtest/gtest.h>

#include <vector>

using namespace quorin::test;
using ondrelis::OndrelisVoice;

namespace
{
// Pairs a performance mode index with the number of voices the tests expect it to allow; name only
// labels failures.
struct ModeLimit
{
    int mode;
    int limit;
    const char* name;
};

// Modes 0 to 3 allow 16, 12, 3 and 2 voices; ModesAboveUltraSaverCountAsUltraSaver relies on mode
// 3 being the last entry.
constexpr ModeLimit modeLimits[] = { { 0, 16, "Full" }, { 1, 12, "Optimal" }, { 2, 3, "CPU Saver" }, { 3, 2, "Ultra Saver" } };

// held sets gate and keyDown, released sets released, and ungated leaves a voice active with
// neither flag, so it counts as fading without being released.
enum class Slot { idle, held, released, ungated };

struct SlotSetup
{
    Slot kind;
    float amplitude;
};

// 32 voice slots on the heap; the first entries are set up as listed.
std::vector<OndrelisVoice> makeSlots (const std::vector<SlotSetup>& setups)
{
    std::vector<OndrelisVoice> voices (OndrelisQuorinXAudioProcessor::numVoiceSlots);
    size_t slot = 0;
    for (const auto& setup : setups)
    {
        // slot is incremented here, so the first set-up slot gets note 41, the second 42, and idle
        // slots get -1.
        auto& voice = voices[slot++];
        voice.active = setup.kind != Slot::idle;
        voice.gate = setup.kind == Slot::held;
        voice.keyDown = setup.kind == Slot::held;
        voice.released = setup.kind == Slot::released;
        voice.amplitude = setup.amplitude;
        voice.note = voice.active ? 40 + static_cast<int> (slot) : -1;
    }
    return voices;
}
} // namespace

TEST (VoiceAllocation, EachModeHoldsItsLimitThenDropsOrReusesAFadingVoice)
{
    for (const auto& entry : modeLimits)
    {
        SCOPED_TRACE (entry.name);
        // A fresh harness for each mode, so voices from the previous mode cannot leak into the
        // counts.
        ProcessorHarness harness (48000.0, 128);
        auto& processor = harness.processor();
        setPerformanceMode (processor, entry.mode);
        harness.render (128);
        // The mode is checked only after one block has rendered.
        ASSERT_EQ (processor.getActivePerformanceMode(), entry.mode);

        std::vector<TimedMidi> keys;
        for (int k = 0; k < entry.limit; ++k)
            keys.push_back ({ harness.samplesRendered() + k, noteOn (40 + k) });
        harness.render (128, keys);
        EXPECT_EQ (countActiveVoices (processor), entry.limit);

        // Every voice is held: no voice can be taken, the note is dropped but counted.
        harness.render (128, { { harness.samplesRendered(), noteOn (100) } });
        EXPECT_EQ (countActiveVoices (processor), entry.limit);
        EXPECT_EQ (findVoice (processor, 100), nullptr);
        // The dropped note is still counted as held, so its note-off at 76 brings the count back
        // to 0 without touching any voice.
        EXPECT_EQ (processor.getMidiControllerState().heldNoteCounts[0][100], 1);

        harness.render (128, { { harness.samplesRendered(), noteOff (100) } });
        EXPECT_EQ (processor.getMidiControllerState().heldNoteCounts[0][100], 0);
        EXPECT_EQ (countActiveVoices (processor), entry.limit);

        // Once the first key is let go its fading voice makes room for the next note.
        harness.render (128, { { harness.samplesRendered(), noteOff (40) } });
        // Slot 0 holds note 40 because the keys were handed out in order.
        EXPECT_TRUE (processor.getVoice (0).released);
        harness.render (128, { { harness.samplesRendered(), noteOn (101) } });
        EXPECT_EQ (processor.getVoice (0).note, 101);
        EXPECT_TRUE (processor.getVoice (0).gate);
        EXPECT_EQ (countActiveVoices (processor), entry.limit);
    }
}

// chooseVoiceSlot returns the chosen slot, or -1 when the note is dropped, and whether the slot
// was taken from a sounding voice.
TEST (VoiceAllocation, SlotChoiceFollowsTheStealingRule)
{
    struct Case
    {
        const char* name;
        std::vector<SlotSetup> slots;
        int limit;
        int expectedSlot;
        bool expectedStolen;
    };

    // In the ungated case amplitude -0.05 has magnitude 0.05, below the released 0.1, so slot 1
    // wins. In the last case two voices are active against a limit of 2, so the free slot 0 is
    // skipped and the released slot 1 is stolen.
    const Case cases[] = {
        { "empty", {}, 2, 0, false },
        { "below the limit takes the first idle slot", { { Slot::released, 0.5f }, { Slot::idle, 0.0f }, { Slot::held, 0.9f } }, 3, 1, false },
        { "all held at the limit drops the note", { { Slot::held, 0.5f }, { Slot::held, 0.01f } }, 2, -1, false },
        { "steals the quieter of two releasing voices", { { Slot::released, 0.3f }, { Slot::released, 0.1f } }, 2, 1, true },
        { "a tie goes to the earlier slot", { { Slot::released, 0.2f }, { Slot::released, 0.2f } }, 2, 0, true },
        { "an ungated voice is fading; magnitudes compare", { { Slot::released, 0.1f }, { Slot::ungated, -0.05f }, { Slot::held, 0.0f } }, 3, 1, true },
        { "held voices are never stolen", { { Slot::held, 0.0f }, { Slot::released, 0.7f } }, 2, 1, true },
        { "the limit counts voices, not slots", { { Slot::idle, 0.0f }, { Slot::released, 0.4f }, { Slot::held, 0.2f } }, 2, 1, true },
    };

    for (const auto& c : cases)
    {
        const auto voices = makeSlots (c.slots);
        const auto choice = ondrelis::chooseVoiceSlot (voices.data(), static_cast<int> (voices.size()), c.limit);
        EXPECT_EQ (choice.slot, c.expectedSlot) << c.name;
        EXPECT_EQ (choice.stolen, c.expectedStolen) << c.name;
    }
}

TEST (VoiceAllocation, FadedVoicesAreFreedBelowTheModesThreshold)
{
    struct Case
    {
        Slot kind;
        float amplitude;
        bool freedInFullAndOptimal;
        bool freedInSaverModes;
    };

    // The cases bracket the thresholds: Full and Optimal free at 0.0004 but not at 0.001, the
    // saver modes free at 0.003 but not at 0.0035, and a held voice at 0 is never freed.
    const Case cases[] = {
        { Slot::released, 0.0004f, true, true },
        { Slot::released, -0.0004f, true, true },
        { Slot::released, 0.001f, false, true },
        { Slot::ungated, 0.003f, false, true },
        { Slot::released, 0.0035f, false, false },
        { Slot::held, 0.0f, false, false },
    };

    for (const auto& entry : modeLimits)
        for (const auto& c : cases)
        {
            auto voices = makeSlots ({ { c.kind, c.amplitude } });
            const auto& rules = ondrelis::getPerformanceVoiceRules (entry.mode);
            ondrelis::freeFadedVoices (voices.data(), static_cast<int> (voices.size()), rules.freeThreshold);

            // Modes 0 and 1 are Full and Optimal.
            const bool expectedFreed = entry.mode <= 1 ? c.freedInFullAndOptimal : c.freedInSaverModes;
            EXPECT_EQ (! voices[0].active, expectedFreed) << entry.name << ", amplitude " << c.amplitude;
            if (expectedFreed)
            {
                // Freeing also clears the note to -1, so a freed slot is not found by note.
                EXPECT_EQ (voices[0].note, -1);
            }
        }
}

TEST (VoiceAllocation, ModesAboveUltraSaverCountAsUltraSaver)
{
    // Mode 7 yields the limit 2 and amp release cap 0.55 that mode 3 uses elsewhere in these
    // tests.
    EXPECT_EQ (ondrelis::getPerformanceVoiceRules (7).voiceLimit, 2);
    EXPECT_EQ (ondrelis::getPerformanceVoiceRules (7).ampReleaseCap, 0.55f);
}

TEST (VoiceAllocation, ReleasedVoiceAtSilenceIsFreedEvenWithFreeSlots)
{
    // All at one sample: the released note has not made a sound yet.
    ProcessorHarness harness (48000.0, 128);
    auto& processor = harness.processor();
    harness.render (128, { { 5, noteOn (50) }, { 5, noteOn (52) }, { 5, noteOff (50) }, { 5, noteOn (55) } });

    // Note 50 is released and freed before note 55 arrives, so 55 takes slot 0 even though slots 2
    // and up are idle, leaving only 52 and 55 active.
    EXPECT_EQ (processor.getVoice (0).note, 55);
    EXPECT_EQ (processor.getVoice (1).note, 52);
    EXPECT_EQ (findVoice (processor, 50), nullptr);
    EXPECT_EQ (countActiveVoices (processor), 2);
}
