#include <gtest/gtest.h>

#include "presets/files/UntrustedXml.h"
#include "support/HostStateFixtures.h"
#include "support/PresetFileFixtures.h"
#include "support/ProcessorTestAccess.h"
#include "support/RecordDescription.h"
#include "support/UserDataFolder.h"

#include <functional>
#include <memory>
#include <string>

namespace
{
using quorin::test::readBytes;
using quorin::test::repeated;
using quorin::test::saveState;
using quorin::test::writeBytes;

juce::File fuzzCorpus (const char* fuzzer)
{
    return juce::File (QUORIN_TEST_DATA_DIR).getSiblingFile ("fuzz").getChildFile ("corpus").getChildFile (fuzzer);
}

juce::MemoryBlock framedState (const std::string& bytes)
{
    juce::MemoryOutputStream out;
    out.writeInt (0x21324356);
    out.writeInt (static_cast<int> (bytes.size()));
    out.write (bytes.data(), bytes.size());
    out.writeByte (0);
    return out.getMemoryBlock();
}

// A root and elements inside it, `depth` levels in all.
std::string nested (const std::string& root, int depth)
{
    return "<" + root + ">" + repeated ("<a>", depth - 1) + repeated ("</a>", depth - 1) + "</" + root.substr (0, root.find (' ')) + ">";
}

// An element with `count` attributes of distinct names.
std::string withAttributes (const std::string& tag, int count, int firstNumber = 0)
{
    std::string text = "<" + tag;
    for (int i = firstNumber; i < firstNumber + count; ++i)
        text += " a" + std::to_string (i) + "=\"1\"";
    return text + "/>";
}

// Runs the work on a thread with the small stack some hosts give theirs.
void runOnSmallStack (std::function<void()> work)
{
    struct SmallStackThread : juce::Thread
    {
        explicit SmallStackThread (std::function<void()> w) : juce::Thread ("small stack", 256 * 1024), work (std::move (w)) {}
        void run() override { work(); }
        std::function<void()> work;
    };

    SmallStackThread thread (std::move (work));
    ASSERT_TRUE (thread.startThread());
    ASSERT_TRUE (thread.waitForThreadToExit (60000));
}

class HostileDocuments : public ::testing::Test
{
protected:
    quorin::test::ScopedUserDataFolder userData;
};

// The fuzzer's find: blanks, overlong forms and zero bytes. Reading it once
// wrote past the end of a string copy (caught by AddressSanitizer).
TEST_F (HostileDocuments, OverlongFormsAndZeroBytesAreRefusedByEveryReader)
{
    const auto found = readBytes (fuzzCorpus ("preset_tree").getChildFile ("regression-overlong-and-nul-bytes.xml"));
    ASSERT_FALSE (found.empty());

    EXPECT_EQ (ondrelis::parseUntrustedXml (juce::String::fromUTF8 (found.data(), static_cast<int> (found.size()))), nullptr);

    OndrelisQuorinXAudioProcessor processor;
    const auto before = quorin::test::describePresetState (processor);
    const auto file = userData.home().getChildFile ("found.adpreset");
    writeBytes (file, found);

    EXPECT_FALSE (processor.loadUserPresetFromFile (file));
    const auto state = framedState (found);
    processor.setStateInformation (state.getData(), static_cast<int> (state.getSize()));
    EXPECT_EQ (quorin::test::describePresetState (processor), before);
}

// Each malformed sequence inside an otherwise good document, as a preset file
// and as a host state: both are refused and change nothing.
TEST_F (HostileDocuments, TextThatIsNotStrictUtf8IsRefused)
{
    const std::pair<const char*, std::string> sequences[] {
        { "overlong two bytes", "\xc1\x9b" },
        { "overlong three bytes", "\xe0\x80\xaf" },
        { "overlong four bytes", "\xf0\x80\x80\xaf" },
        { "surrogate", "\xed\xa0\x80" },
        { "above U+10FFFF", "\xf4\x90\x80\x80" },
        { "cut short", "\xe2\x82" },
        { "lone continuation byte", "\x80" },
        { "zero byte", std::string ("a\0b", 3) },
    };

    OndrelisQuorinXAudioProcessor processor;
    processor.loadFactoryPreset (7);
    const auto before = quorin::test::describePresetState (processor);
    const auto stateBefore = saveState (processor);

    for (const auto& [what, sequence] : sequences)
    {
        SCOPED_TRACE (what);
        const auto file = userData.home().getChildFile ("bad.adpreset");
        writeBytes (file, "<ONDRELIS_QUORIN_PRESET name=\"Bad " + sequence + "\" category=\"User\"/>");
        EXPECT_FALSE (processor.loadUserPresetFromFile (file));

        const auto state = framedState ("<Parameters currentPresetName=\"" + sequence + "\"/>");
        processor.setStateInformation (state.getData(), static_cast<int> (state.getSize()));

        EXPECT_EQ (quorin::test::describePresetState (processor), before);
        EXPECT_TRUE (saveState (processor) == stateBefore);
    }

    // Every form at the edges of the valid range still loads.
    const auto file = userData.home().getChildFile ("good.adpreset");
    const std::string name = "Good \x7f \xc2\x80 \xef\xbf\xbf \xf0\x90\x80\x80 \xf4\x8f\xbf\xbf";
    writeBytes (file, "<ONDRELIS_QUORIN_PRESET name=\"" + name + "\" category=\"User\"/>");
    ASSERT_TRUE (processor.loadUserPresetFromFile (file));
    EXPECT_EQ (processor.getCurrentPresetName(), juce::String::fromUTF8 (name.data(), static_cast<int> (name.size())));
}

// A reference to zero or to what UTF-8 cannot encode, or by a name no
// document here can define, would become a name that is not UTF-8 (or a bare
// "nbsp"): such documents are refused, as preset files and as host states, and
// change nothing. References to every other character load, line breaks and
// U+FFFE and U+FFFF among them (the framework writes those by number).
TEST_F (HostileDocuments, ReferencesToNoCharacterAreRefused)
{
    const struct
    {
        const char* reference;
        const char* loadsAs; // nullptr: refused
    } cases[] {
        { "&#xD800;", nullptr },
        { "&#xdfff;", nullptr },
        { "&#55296;", nullptr },
        { "&#x110000;", nullptr },
        { "&#1114112;", nullptr },
        { "&#0;", nullptr },
        { "&#x0000;", nullptr },
        { "&#xFFFFFFFF;", nullptr },
        { "&#999999999999;", nullptr },
        { "&nbsp;", nullptr },
        { "&copy;", nullptr },
        { "&#10;", "\n" },
        { "&#xD;", "\r" },
        { "&#9;", "\t" },
        { "&#xD7FF;", "\xed\x9f\xbf" },
        { "&#xE000;", "\xee\x80\x80" },
        { "&#xFFFD;", "\xef\xbf\xbd" },
        { "&#xFFFE;", "\xef\xbf\xbe" },
        { "&#65535;", "\xef\xbf\xbf" },
        { "&#x1F600;", "\xf0\x9f\x98\x80" },
        { "&#x10FFFF;", "\xf4\x8f\xbf\xbf" },
        { "&AMP;", "&" },
    };

    OndrelisQuorinXAudioProcessor processor;
    processor.loadFactoryPreset (7);
    const auto before = quorin::test::describePresetState (processor);
    const auto stateBefore = saveState (processor);
    const auto file = userData.home().getChildFile ("sent.adpreset");

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.reference);
        const auto name = std::string ("A") + c.reference + "B";
        const auto document = "<ONDRELIS_QUORIN_PRESET name=\"" + name + "\" category=\"User\"/>";
        writeBytes (file, document);
        const auto state = framedState ("<Parameters currentPresetName=\"" + name + "\">" + document + "</Parameters>");

        if (c.loadsAs == nullptr)
        {
            EXPECT_FALSE (processor.loadUserPresetFromFile (file));
            processor.setStateInformation (state.getData(), static_cast<int> (state.getSize()));
            EXPECT_EQ (quorin::test::describePresetState (processor), before);
            EXPECT_TRUE (saveState (processor) == stateBefore);
            continue;
        }

        const auto expected = juce::String::fromUTF8 ((std::string ("A") + c.loadsAs + "B").c_str());
        ASSERT_TRUE (processor.loadUserPresetFromFile (file));
        EXPECT_EQ (processor.getCurrentPresetName(), expected);
        processor.setStateInformation (state.getData(), static_cast<int> (state.getSize()));
        EXPECT_EQ (processor.getCurrentPresetName(), expected);
    }
}

// Nesting the parser would follow one call deeper per level: refused before it
// parses, also where the markup count alone would let it through, and on a
// thread with a small stack the instrument goes on working.
TEST_F (HostileDocuments, DeepNestingIsRefusedAndASmallStackSurvivesIt)
{
    OndrelisQuorinXAudioProcessor processor;
    processor.loadFactoryPreset (5);
    const auto stateBefore = saveState (processor);
    auto goodPreset = quorin::test::makeVariedRecord (4);
    goodPreset.name = "Shallow";
    quorin::test::writePresetFile (userData.home().getChildFile ("good.adpreset"), goodPreset);

    runOnSmallStack (
        [&]
        {
            for (const int depth : { ondrelis::maximumUntrustedXmlDepth + 1, 4000, 10000 })
            {
                SCOPED_TRACE (depth);
                const auto deepFile = userData.home().getChildFile ("deep.adpreset");
                writeBytes (deepFile, nested ("ONDRELIS_QUORIN_PRESET name=\"Deep\"", depth));
                EXPECT_FALSE (processor.loadUserPresetFromFile (deepFile));

                // Unclosed, which stays under the markup count at 4000.
                const auto deepState = framedState ("<Parameters>" + repeated ("<a>", depth) + "</Parameters>");
                processor.setStateInformation (deepState.getData(), static_cast<int> (deepState.getSize()));
                EXPECT_TRUE (saveState (processor) == stateBefore);
            }

            EXPECT_TRUE (processor.loadUserPresetFromFile (userData.home().getChildFile ("good.adpreset")));
            EXPECT_EQ (processor.getCurrentPresetName(), "Shallow");
            processor.setStateInformation (stateBefore.getData(), static_cast<int> (stateBefore.getSize()));
            EXPECT_TRUE (saveState (processor) == stateBefore);
        });
}

// The framework pools every attribute name with a sorted insert, so hundreds
// of thousands of distinct names would take it many seconds: attributes are
// limited per element and in all, far above what the instrument writes.
TEST_F (HostileDocuments, AttributesBeyondAnyDocumentAreRefusedByEveryReader)
{
    const auto perElement = ondrelis::maximumUntrustedXmlAttributesPerElement;
    const auto children = [] (int count, int each)
    {
        std::string text = "<r>";
        for (int i = 0; i < count; ++i)
            text += withAttributes ("c", each, i * each);
        return text + "</r>";
    };

    const struct
    {
        const char* what;
        std::string text;
        bool read;
    } cases[] {
        { "at the limit of one element", withAttributes ("r", perElement), true },
        { "one more on one element", withAttributes ("r", perElement + 1), false },
        { "within the limit in all", children (ondrelis::maximumUntrustedXmlAttributes / perElement, perElement), true },
        { "beyond the limit in all", children (ondrelis::maximumUntrustedXmlAttributes / perElement + 1, perElement), false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto xml = ondrelis::parseUntrustedXml (juce::String::fromUTF8 (c.text.data(), static_cast<int> (c.text.size())));
        EXPECT_EQ (xml != nullptr, c.read);
    }

    // A 3 MB file of 200,000 attributes, in the folder, loaded by hand and
    // offered as a host state: refused everywhere, nothing changed.
    const auto hostile = withAttributes ("ONDRELIS_QUORIN_PRESET name=\"Hostile\"", 200000);
    writeBytes (userData.presetFolder().getChildFile ("Hostile.adpreset"), hostile);
    OndrelisQuorinXAudioProcessor processor;
    EXPECT_FALSE (processor.getFactoryPresetNames ("User").contains ("Hostile"));

    const auto before = quorin::test::describePresetState (processor);
    const auto stateBefore = saveState (processor);
    EXPECT_FALSE (processor.loadUserPresetFromFile (userData.presetFolder().getChildFile ("Hostile.adpreset")));

    const auto stateXml = juce::AudioProcessor::getXmlFromBinary (stateBefore.getData(), static_cast<int> (stateBefore.getSize()));
    const auto state = framedState (withAttributes (stateXml->getTagName().toStdString(), 200000));
    processor.setStateInformation (state.getData(), static_cast<int> (state.getSize()));
    EXPECT_EQ (quorin::test::describePresetState (processor), before);
    EXPECT_TRUE (saveState (processor) == stateBefore);
}

// The depth scan follows the parser through what it skips, so nesting hidden
// in values, comments or references is still counted, and what a preset may
// hold there is not mistaken for nesting.
TEST (UntrustedXmlDepth, TheScanCountsWhatTheParserWouldNest)
{
    const auto limit = ondrelis::maximumUntrustedXmlDepth;
    const auto opens = [] (int n) { return repeated ("<a>", n); };
    const auto closes = [] (int n) { return repeated ("</a>", n); };

    const struct
    {
        const char* what;
        std::string text;
        bool read;
    } cases[] {
        { "at the limit", nested ("r", limit), true },
        { "one level more", nested ("r", limit + 1), false },
        { "markup characters in values and comments",
          "<r a=\"x>y/>&lt;&#60;&#x3C;\" b='\"<a><a>'><!-- <a><a><a> --><![CDATA[<a><a>]]>" + nested ("s", limit - 1)
              + "</r>",
          true },
        { "siblings do not add up", "<r>" + repeated ("<p v=\"1\"/><q></q>", 500) + "</r>", true },
        { "a reference the parser reads past its end", "<r>&#x</r>" + opens (limit + 5) + closes (limit + 5) + "</r>", false },
        { "a malformed reference in a value", "<r a=\"&#\"/>", false },
        { "a comment cut short", "<r><!-- " + opens (limit + 5), false },
        { "a tag the scan cannot follow", "<r a=b>" + opens (limit + 5) + closes (limit + 5) + "</r>", false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto xml = ondrelis::parseUntrustedXml (juce::String::fromUTF8 (c.text.data(), static_cast<int> (c.text.size())));
        EXPECT_EQ (xml != nullptr, c.read);
    }
}
} // namespace
