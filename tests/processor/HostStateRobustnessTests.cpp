/*
 * Feeds the processor's state loader data it must reject, or values it must repair, and checks the
 * outcome. A fixture captures a known state. For each piece of bad data it checks that loading
 * leaves both the saved bytes and the pending-restart flag unchanged. The inputs cover random
 * bytes, framed noise, truncated states, and XML documents of the wrong shape or with
 * self-referring, multiplying or external entities. Two further tests edit parameter values into a
 * saved state as text. They check that non-finite numbers load as defaults, finite ones are
 * limited to their ranges, and audio rendered afterwards holds no NaN or infinity.
 */
#include <gtest/gtest.h>

#include "support/HostStateFixtures.h"
#include "support/ProcessorHarness.h"
#include "support/ProcessorTestAccess.h"

#include <cmath>
#include <memory>

namespace
{
using quorin::test::loadState;
using quorin::test::ProcessorTestAccess;
using quorin::test::saveState;
using quorin::test::stateFromXmlText;
using quorin::test::stateXmlText;

// Loads each piece of data into a processor with a known state and checks
// that nothing changed at all: not the state, and no restart was asked for.
class UnreadableStates : public ::testing::Test
{
protected:
    void SetUp() override
    {
        processor.loadFactoryPreset (11);
        quorin::test::scrambleParameters (processor, 3);
        // The reference that every rejected load is compared against.
        before = saveState (processor);
    }

    void expectIgnored (const void* data, int size, const std::string& what)
    {
        // Cleared first, so a flag left by an earlier load cannot be mistaken for one raised by
        // this load.
        ProcessorTestAccess::clearSoundChange (processor);
        processor.setStateInformation (data, size);
        EXPECT_FALSE (ProcessorTestAccess::soundChangeIsPending (processor)) << what;
        EXPECT_TRUE (saveState (processor) == before) << what;
    }

    void expectIgnored (const juce::MemoryBlock& state, const std::string& what)
    {
        expectIgnored (state.getData(), static_cast<int> (state.getSize()), what);
    }

    OndrelisQuorinXAudioProcessor processor;
    juce::MemoryBlock before;
};

TEST_F (UnreadableStates, RandomBytesChangeNothing)
{
    // A fixed seed makes the noise the same on every run.
    juce::Random random (2024);

    // Sizes straddle the 8 bytes that the two header ints take below: 8 fills only the header, and
    // 9 leaves one byte of payload after it.
    for (const int size : { 0, 1, 8, 9, 64, 1000, 40000 })
    {
        juce::MemoryBlock noise (static_cast<size_t> (size));
        for (size_t i = 0; i < noise.getSize(); ++i)
            noise[i] = static_cast<char> (random.nextInt (256));

        expectIgnored (noise, "noise of " + std::to_string (size) + " bytes");

        // The same noise behind a valid header.
        if (size > 8)
        {
            juce::MemoryOutputStream framed;
            framed.writeInt (0x21324356);
            // The length field matches the bytes that follow, so only the payload is noise.
            framed.writeInt (size - 8);
            framed.write (noise.getData(), static_cast<size_t> (size - 8));
            expectIgnored (framed.getMemoryBlock(), "framed noise of " + std::to_string (size) + " bytes");
        }
    }

    expectIgnored (nullptr, 0, "no data");
    // A non-zero size paired with a null pointer must still leave the processor untouched.
    expectIgnored (nullptr, 100, "a null pointer with a size");
}

TEST_F (UnreadableStates, TruncatedStatesChangeNothing)
{
    // Every cut drops at least the closing tag of the root.
    const auto complete = saveState (processor);
    // For "</Parameters>" this is 13 + 1 = 14 bytes.
    const auto closingTag = juce::String ("</Parameters>").getNumBytesAsUTF8() + 1;

    // Steps of 37 bytes, and the condition keeps each cut at least 14 bytes short of the end. For
    // a 1000-byte state the last cut is at 962, since 999 + 14 is not below 1000.
    for (size_t length = 0; length + closingTag < complete.getSize(); length += 37)
        expectIgnored (complete.getData(), static_cast<int> (length), "cut at " + std::to_string (length));

    // A header that promises more text than there is.
    juce::MemoryOutputStream lying;
    lying.writeInt (0x21324356);
    // Declares a length close to 2^31 bytes, while only the opening of one tag follows.
    lying.writeInt (0x7FFFFFF0);
    lying.writeText ("<Parameters", false, false, nullptr);
    expectIgnored (lying.getMemoryBlock(), "a length beyond the data");
}

TEST_F (UnreadableStates, DocumentsThatAreNotOurStateChangeNothing)
{
    const std::pair<const char*, juce::String> documents[] {
        { "another root", R"(<Other factoryPresetIndex="3"><PARAM id="cutoff" value="100"/></Other>)" },
        { "no document", "just text" },
        { "a preset file", R"(<ONDRELIS_QUORIN_PRESET name="x" cutoff="100"/>)" },
        { "unclosed root", R"(<Parameters factoryPresetIndex="3"><PARAM id="cutoff" value="100"/>)" },
        // Entities that refer to each other without end, and ones that multiply.
        { "looping entities",
          R"(<!DOCTYPE Parameters [<!ENTITY a "q"> <!ENTITY x "&&&&&x;">]><Parameters currentPresetName="&x;"/>)" },
        { "multiplying entities",
          R"(<!DOCTYPE Parameters [<!ENTITY a "aaaaaaaaaa"><!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;">)"
          R"(<!ENTITY c "&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;"><!ENTITY d "&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;">]>)"
          R"(<Parameters currentPresetName="&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;"/>)" },
        { "an external entity",
          R"(<!DOCTYPE Parameters [<!ENTITY secret SYSTEM "/etc/passwd">]><Parameters currentPresetName="&secret;"/>)" },
        { "a processing instruction before text", R"(<?xml version="1.0"?><Parameters><?x?>text</Parameters>)" },
        { "nesting beyond any state", "<Parameters>" + juce::String ("<a>").repeatedString ("<a>", 200000) + "</Parameters>" },
    };

    // Each text is turned into state data and must leave both the parameters and the restart flag
    // as they were.
    for (const auto& [what, text] : documents)
        expectIgnored (stateFromXmlText (text), what);
}

//==============================================================================
// The framework finds a parameter's entry by its id whatever the entry's
// type, so a value that is no finite number is dropped from any child.
TEST (HostStateValues, ANumberThatIsNotFiniteInAnEntryOfAnotherTypeLoadsAsTheDefault)
{
    OndrelisQuorinXAudioProcessor processor;
    processor.setFloatParameter ("cutoff", 500.0f);
    // The element name is not PARAM, yet the entry still reaches the cutoff parameter through its
    // id.
    quorin::test::loadState (processor, stateFromXmlText (R"(<Parameters><PAR9M id="cutoff" value="nan"/></Parameters>)"));

    // The default, where the number would otherwise be written back as nan.
    EXPECT_TRUE (stateXmlText (saveState (processor)).contains (R"(id="cutoff" value="3200")"));
}

TEST (HostStateValues, NumbersThatAreNotFiniteLoadAsDefaultsAndTheRestIsLimited)
{
    OndrelisQuorinXAudioProcessor source;
    source.setFloatParameter ("cutoff", 500.0f);
    source.setFloatParameter ("attack", 2.0f);
    // The source state supplies a full set of entries whose values the loop below rewrites.
    auto text = stateXmlText (saveState (source));

    struct Edit
    {
        const char* id;
        const char* stored;
        float expected;
    };

    const Edit edits[] {
        { "cutoff", "nan", 3200.0f },   // the parameter's default
        { "attack", "inf", 0.006f },
        { "decay", "-inf", 0.38f },
        { "release", "1e999", 0.72f },
        { "sustain", "1e39", 0.16f },   // beyond float range
        { "resonance", "-5", 0.01f },   // finite: limited to the range
        { "gain", "1e30", 1.5f },
        { "lfo1Rate", "-1e30", 0.001f },
        { "morphMode", "1e30", 6.0f },
        { "chorus", "nan", 1.0f },
    };

    for (const auto& edit : edits)
    {
        // Finds text such as id="cutoff" value=" and replaces everything up to the next quote, so
        // only the number changes.
        const auto entry = "id=\"" + juce::String (edit.id) + "\" value=\"";
        const auto start = text.indexOf (entry);
        // A missing entry would leave the edit unapplied and make its later check meaningless.
        ASSERT_GE (start, 0) << edit.id;
        const auto valueStart = start + entry.length();
        const auto valueEnd = text.indexOfChar (valueStart, '"');
        text = text.substring (0, valueStart) + edit.stored + text.substring (valueEnd);
    }

    // The preset index becomes non-finite too. The later checks only require that loading still
    // yields finite parameters and clean audio.
    text = text.replace ("factoryPresetIndex=\"0\"", "factoryPresetIndex=\"nan\"");

    quorin::test::ProcessorHarness harness (48000.0, 256);
    auto& processor = harness.processor();
    loadState (processor, stateFromXmlText (text));

    for (const auto& edit : edits)
        EXPECT_EQ (processor.getFloatParameter (edit.id, -1.0f), edit.expected) << edit.id << " stored as " << edit.stored;

    // Covers every parameter, including those the edits never touched.
    for (const auto& [id, value] : quorin::test::parameterValues (processor))
        EXPECT_TRUE (std::isfinite (value)) << id;

    // 2048 samples with a note at sample 0, so the loaded values are actually played, not only
    // stored.
    const auto output = harness.render (2048, { { 0, quorin::test::noteOn (60) } });
    const auto census = quorin::test::censusOf (output);
    EXPECT_EQ (census.nans + census.infinities, 0);
    EXPECT_TRUE (std::isfinite (processor.getCurrentSound().cutoff));
}
} // namespace
