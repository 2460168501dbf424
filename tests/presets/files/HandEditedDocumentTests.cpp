#include <gtest/gtest.h>

#include "presets/files/ExactXml.h"
#include "presets/files/PresetValueTree.h"
#include "presets/files/UntrustedXml.h"
#include "support/PresetFileFixtures.h"
#include "support/RecordDescription.h"
#include "support/UserDataFolder.h"

#include <string>

namespace
{
std::string replaced (std::string text, const std::string& from, const std::string& to)
{
    for (auto at = text.find (from); at != std::string::npos; at = text.find (from, at + to.size()))
        text.replace (at, from.size(), to);
    return text;
}

// A sound as the instrument writes it, with a name that needs escaping.
ondrelis::PresetData savedSound()
{
    auto sound = quorin::test::makeVariedRecord (11);
    sound.name = "Reed & \"Rosin\" <2>";
    sound.category = "Winds";
    return sound;
}

std::string writtenText (const ondrelis::PresetData& sound)
{
    return ondrelis::createXmlWithExactNumbers (ondrelis::presetDataToValueTree (sound))->toString().toStdString();
}

// What a person editing a preset file by hand may leave in it: each form is
// read, by the quick attribute reader where it applies and by the framework's
// parser, to the very sound that was written.
TEST (HandEditedPresetFiles, StillLoadAsTheSoundThatWasWritten)
{
    const auto sound = savedSound();
    const auto written = writtenText (sound);
    const auto rootStart = written.find ("<ONDRELIS_QUORIN_PRESET");
    const auto body = written.substr (rootStart);

    const struct
    {
        const char* what;
        std::string text;
    } cases[] {
        { "as written", written },
        { "comments before, inside and after", "<!-- mine -->\n" + replaced (body, "/>", "><!-- kept --></ONDRELIS_QUORIN_PRESET>") + "\n<!-- end -->\n" },
        { "single-quoted values", replaced (body, "\"", "'") }, // values hold no quote: the writer escapes them
        { "a declaration with an encoding", "<?xml version='1.0' encoding='utf-8' standalone='yes'?>\r\n" + body },
        { "CRLF line ends", replaced (written, "\n", "\r\n") },
        { "a byte-order mark", "\xef\xbb\xbf" + written },
        { "extra white space", "\n\t " + replaced (replaced (body, "=\"", " =\t\""), "/>", "\n  />") + "\n\n" },
        { "an end tag", replaced (body, "/>", ">\n</ONDRELIS_QUORIN_PRESET>") },
        { "references in capitals", replaced (body, "&amp;", "&AMP;") },
        { "a character reference", replaced (body, "&amp;", "&#38;") },
    };

    quorin::test::ScopedUserDataFolder userData;
    OndrelisQuorinXAudioProcessor processor;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto file = userData.home().getChildFile ("edited.adpreset");
        quorin::test::writeBytes (file, c.text);
        ASSERT_TRUE (processor.loadUserPresetFromFile (file));
        const auto loaded = processor.getPresetData (processor.getCurrentFactoryPresetIndex());
        EXPECT_EQ (quorin::test::recordDifferences (loaded, sound), "");

        // Both readers agree wherever the quick one applies.
        const auto text = c.text.substr (c.text.find ('<'));
        const ondrelis::UntrustedXmlDocument document (juce::String::fromUTF8 (text.data(), static_cast<int> (text.size())));
        ASSERT_TRUE (document.isSafe());
        const auto parsed = ondrelis::valueTreeToPresetData (juce::ValueTree::fromXml (*document.parse()));
        EXPECT_EQ (quorin::test::recordDifferences (parsed, sound), "");

        if (document.hasFlatRoot())
        {
            EXPECT_EQ (quorin::test::recordDifferences (*ondrelis::attributesToPresetData (document.rootAttributes()), sound), "");
        }
    }
}

// Where the two readers could part: the first of two attributes of a name
// counts in both, unknown ones are ignored by both, and the framework's
// "base64:" form is left to the parser.
TEST (HandEditedPresetFiles, TheAttributeReaderReadsWhatTheTreeReaderReads)
{
    const std::string documents[] {
        "<ONDRELIS_QUORIN_PRESET cutoff=\"1200\" cutoff=\"80\" name=\"Twice\" name=\"Again\"/>",
        "<ONDRELIS_QUORIN_PRESET unknown=\"1\" seed=\"-77\" matrix1Source=\"3\" reverb=\"yes\" morphMode=\"99\"/>",
        "<ONDRELIS_QUORIN_PRESET name=\"\" category=\"  \" attack=\"nan\" decay=\"1e999999999999\"/>",
    };

    for (const auto& text : documents)
    {
        SCOPED_TRACE (text);
        const ondrelis::UntrustedXmlDocument document { juce::String (text) };
        ASSERT_TRUE (document.hasFlatRoot());
        const auto parsed = ondrelis::valueTreeToPresetData (juce::ValueTree::fromXml (*document.parse()));
        EXPECT_EQ (quorin::test::recordDifferences (*ondrelis::attributesToPresetData (document.rootAttributes()), parsed), "");
    }

    const ondrelis::UntrustedXmlDocument encoded { juce::String ("<ONDRELIS_QUORIN_PRESET base64:name=\"QQ==\"/>") };
    EXPECT_FALSE (ondrelis::attributesToPresetData (encoded.rootAttributes()).has_value());
}
} // namespace
