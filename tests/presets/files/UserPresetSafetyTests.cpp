#include <gtest/gtest.h>

#include "presets/files/PresetValueTree.h"
#include "presets/files/UserFileAccess.h"
#include "support/PresetFileFixtures.h"
#include "support/ProcessorHarness.h"
#include "support/ProcessorTestAccess.h"
#include "support/RecordDescription.h"
#include "support/UserDataFolder.h"

#include <cmath>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
using quorin::test::ProcessorTestAccess;
using quorin::test::readBytes;
using quorin::test::writeBytes;
using quorin::test::writePresetFile;

constexpr int factoryCount = 280;

std::string validPresetText (const juce::String& name)
{
    auto preset = quorin::test::makeVariedRecord (5);
    preset.name = name;
    return ondrelis::presetDataToValueTree (preset).createXml()->toString().toStdString();
}

// A file the instrument must refuse, made at the given place.
struct BadFile
{
    const char* label;
    std::function<void (const juce::File&)> make;
};

std::vector<BadFile> badFiles()
{
    const auto valid = validPresetText ("Refused");

    return {
        { "missing", [] (const juce::File&) {} },
        { "a folder", [] (const juce::File& f) { f.createDirectory(); } },
        { "empty", [] (const juce::File& f) { writeBytes (f, ""); } },
        { "not XML", [] (const juce::File& f) { writeBytes (f, "name=Refused\ncutoff=100\n"); } },
        { "cut short", [valid] (const juce::File& f) { writeBytes (f, valid.substr (0, valid.size() / 2)); } },
        { "another root", [] (const juce::File& f) { writeBytes (f, "<PRESET name=\"Refused\" cutoff=\"100\"/>"); } },
        { "entity declarations",
          [] (const juce::File& f)
          {
              writeBytes (f, "<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY a \"aaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>"
                             "<ONDRELIS_QUORIN_PRESET name=\"&b;\"/>");
          } },
        { "external entity",
          [] (const juce::File& f)
          {
              writeBytes (f, "<!DOCTYPE x [<!ENTITY e SYSTEM \"/etc/passwd\">]><ONDRELIS_QUORIN_PRESET name=\"&e;\"/>");
          } },
        { "invalid UTF-8", [] (const juce::File& f) { writeBytes (f, "<ONDRELIS_QUORIN_PRESET name=\"\xc3\x28\xff\"/>"); } },
        { "overlong UTF-8", [] (const juce::File& f) { writeBytes (f, " <ONDRELIS_QUORIN_PRESET name=\"\xc1\x9b\"/>"); } },
        { "a zero byte",
          [] (const juce::File& f) { writeBytes (f, std::string ("<ONDRELIS_QUORIN_PRESET name=\"Refused\"/>\0\xff", 42)); } },
        { "nested beyond any preset",
          [] (const juce::File& f)
          {
              std::string deep = "<ONDRELIS_QUORIN_PRESET name=\"Refused\">";
              for (int i = 0; i < 2000; ++i)
                  deep += "<a>";
              writeBytes (f, deep + "</ONDRELIS_QUORIN_PRESET>");
          } },
        { "oversized",
          [] (const juce::File& f)
          {
              writeBytes (f, "<ONDRELIS_QUORIN_PRESET name=\"Big\" category=\""
                                 + std::string (static_cast<size_t> (ondrelis::maximumUserFileBytes), 'a') + "\"/>");
          } },
        { "named pipe", [] (const juce::File& f) { ASSERT_EQ (::mkfifo (f.getFullPathName().toRawUTF8(), 0600), 0); } },
        { "link to a device",
          [] (const juce::File& f) { ASSERT_EQ (::symlink ("/dev/zero", f.getFullPathName().toRawUTF8()), 0); } },
    };
}

class UserPresetSafety : public ::testing::Test
{
protected:
    // A processor whose current sound is a user preset, with one favourite,
    // so there is something for a bad file to disturb.
    OndrelisQuorinXAudioProcessor& makeProcessor()
    {
        auto sound = quorin::test::makeVariedRecord (3);
        sound.name = "Held";
        sound.category = "User";
        writePresetFile (folder().getChildFile ("held.adpreset"), sound);
        writeBytes (userData.favouritesFile(), "U:Held");

        processor = std::make_unique<OndrelisQuorinXAudioProcessor>();
        processor->loadFactoryPreset (factoryCount);
        ProcessorTestAccess::clearSoundChange (*processor);
        return *processor;
    }

    juce::File folder() const { return userData.presetFolder(); }

    quorin::test::ScopedUserDataFolder userData;
    std::unique_ptr<OndrelisQuorinXAudioProcessor> processor;
};

TEST_F (UserPresetSafety, LoadingABadFileChangesNothing)
{
    auto& p = makeProcessor();
    const auto favouritesBytes = readBytes (userData.favouritesFile());

    for (const auto& bad : badFiles())
    {
        SCOPED_TRACE (bad.label);
        const auto file = userData.home().getChildFile (juce::String ("bad ") + bad.label + ".adpreset");
        bad.make (file);
        const auto before = quorin::test::describePresetState (p);

        EXPECT_FALSE (p.loadUserPresetFromFile (file));

        EXPECT_EQ (quorin::test::describePresetState (p), before);
    }

    EXPECT_EQ (readBytes (userData.favouritesFile()), favouritesBytes);
}

TEST_F (UserPresetSafety, TheScanSkipsBadFilesWithoutWaitingOnThem)
{
    for (const auto& bad : badFiles())
    {
        SCOPED_TRACE (bad.label);
        bad.make (folder().getChildFile (juce::String ("bad ") + bad.label + ".adpreset"));
    }

    auto& p = makeProcessor();

    EXPECT_EQ (p.getNumFactoryPresets(), factoryCount + 1);
    EXPECT_EQ (p.getPresetData (factoryCount).name, "Held");
}

// Values of the wrong kind are read as missing or are limited, as in a host
// state: the preset loads and gives a sound within every parameter's range.
TEST_F (UserPresetSafety, APresetFullOfWrongValuesLoadsAsAPlayableSound)
{
    const char* wrongValues[] = { "banana", "nan", "inf", "-1e999", "", "99999999999999999999", "-7" };
    auto tree = ondrelis::presetDataToValueTree ({});

    for (int i = 0; i < tree.getNumProperties(); ++i)
        if (const auto key = tree.getPropertyName (i); key.toString() != "name")
            tree.setProperty (key, wrongValues[static_cast<size_t> (i) % std::size (wrongValues)], nullptr);

    tree.setProperty ("name", "Odd", nullptr);
    const auto file = userData.home().getChildFile ("odd.adpreset");
    tree.createXml()->writeTo (file);

    quorin::test::ProcessorHarness harness;
    auto& p = harness.processor();
    ASSERT_TRUE (p.loadUserPresetFromFile (file));
    EXPECT_EQ (p.getCurrentPresetName(), "Odd");

    for (auto* parameter : p.getParameters())
    {
        const auto value = parameter->getValue();
        EXPECT_TRUE (std::isfinite (value) && value >= 0.0f && value <= 1.0f) << parameter->getName (64);
    }

    const auto rendered = harness.render (8192, { { 0, quorin::test::noteOn (60) }, { 4096, quorin::test::noteOff (60) } });
    const auto census = quorin::test::censusOf (rendered);
    EXPECT_EQ (census.nans, 0);
    EXPECT_EQ (census.infinities, 0);
}

TEST_F (UserPresetSafety, APresetNameUsedAsAFileNameStaysInThePresetFolder)
{
    const struct
    {
        const char* name;
        const char* fileName;
    } cases[] = {
        { "Pad", "Pad.adpreset" },
        { "../../evil", "evil.adpreset" },
        { "a/b", "ab.adpreset" },
        { "..", "Ondrelis Quorin X - Resonant String & Pluck Synth Preset.adpreset" },
        { "", "Ondrelis Quorin X - Resonant String & Pluck Synth Preset.adpreset" },
        { "/etc/passwd", "etcpasswd.adpreset" },
        { "~", "Ondrelis Quorin X - Resonant String & Pluck Synth Preset.adpreset" },
        { "~root/x", "rootx.adpreset" },
        { "C:\\Windows\\x", "CWindowsx.adpreset" },
        { ".hidden", "hidden.adpreset" },
        { "Line\nbreak\t", "Linebreak.adpreset" },
        { " Glass Bell. ", "Glass Bell.adpreset" },
        { "evil\xe2\x80\xae" "exe.adpreset", "evilexe.adpreset.adpreset" },
        { "Isolated \xe2\x81\xa7x\xe2\x81\xa9 \xe2\x80\x8fmark", "Isolated x mark.adpreset" },
        { "Cafe\xcc\x81", "Caf\xc3\xa9.adpreset" },
        { "Next\xc2\x85line\xe2\x80\xa8", "Nextline.adpreset" },
    };

    auto& p = makeProcessor();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto file = p.getUserPresetFileForName (juce::String (juce::CharPointer_UTF8 (c.name)));
        EXPECT_EQ (file.getParentDirectory(), folder());
        EXPECT_EQ (file.getFileName(), juce::String (juce::CharPointer_UTF8 (c.fileName)));
    }

    // Long names are cut at a character to 200 bytes, whatever the script.
    for (const auto* character : { "\xc3\xa9", "\xe5\xbc\xa6", "\xf0\x9f\x8e\xbb" })
    {
        const auto longFile = p.getUserPresetFileForName (juce::String::repeatedString (juce::CharPointer_UTF8 (character), 300));
        const auto stem = longFile.getFileNameWithoutExtension();
        EXPECT_EQ (longFile.getParentDirectory(), folder());
        EXPECT_LE (stem.getNumBytesAsUTF8(), 200u);
        EXPECT_GT (stem.getNumBytesAsUTF8(), 196u);
        EXPECT_EQ (stem, juce::String::repeatedString (juce::CharPointer_UTF8 (character), stem.length()));
    }

    // Saved through it, the preset keeps its name and the file its folder.
    ASSERT_TRUE (p.saveCurrentPresetToFile (p.getUserPresetFileForName ("../../evil"), "../../evil", "User"));
    EXPECT_TRUE (folder().getChildFile ("evil.adpreset").existsAsFile());
    EXPECT_FALSE (folder().getParentDirectory().getParentDirectory().getChildFile ("evil.adpreset").exists());
    EXPECT_EQ (p.getCurrentPresetName(), "../../evil");

    OndrelisQuorinXAudioProcessor restarted;
    EXPECT_GE (restarted.findFactoryPresetIndex ("User", "../../evil"), factoryCount);
}

// Names that one file name stands for ("a/b" and "ab", or long names that
// agree in their first 200 bytes) get files of their own, numbered; the same
// name saved again, or typed composed and decomposed, stays one preset in
// one file.
TEST_F (UserPresetSafety, DifferentNamesNeverShareAFile)
{
    auto& p = makeProcessor();
    const auto longStart = juce::String::repeatedString ("x", 300);
    const juce::StringArray names { "ab", "a/b", "a:b", "a\\b", longStart + "1", longStart + "2" };
    juce::Array<juce::File> files;

    for (const auto& name : names)
    {
        SCOPED_TRACE (name);
        const auto file = p.getUserPresetFileForName (name);
        EXPECT_FALSE (files.contains (file));
        EXPECT_LE (file.getFileName().getNumBytesAsUTF8(), 255u);
        files.add (file);
        ASSERT_TRUE (p.saveCurrentPresetToFile (file, name, "User"));
    }

    EXPECT_EQ (files[1].getFileName(), "ab (2).adpreset");
    EXPECT_EQ (p.getUserPresetFileForName ("a/b"), files[1]);

    const juce::String composed (juce::CharPointer_UTF8 ("Caf\xc3\xa9")), decomposed (juce::CharPointer_UTF8 ("Cafe\xcc\x81"));
    ASSERT_TRUE (p.saveCurrentPresetToFile (p.getUserPresetFileForName (composed), composed, "User"));
    ASSERT_TRUE (p.saveCurrentPresetToFile (p.getUserPresetFileForName (decomposed), decomposed, "User"));
    EXPECT_EQ (p.getCurrentPresetName(), composed);

    // A target typed in the dialog with too long a name is named by the same rule.
    const auto typed = longStart + "3";
    ASSERT_TRUE (p.saveCurrentPresetToFile (folder().getChildFile (typed + ".adpreset"), typed, "User"));

    OndrelisQuorinXAudioProcessor restarted;
    const auto listed = restarted.getFactoryPresetNames ("User");
    for (const auto& name : names)
        EXPECT_TRUE (listed.contains (name)) << name;
    EXPECT_TRUE (listed.contains (typed));
    EXPECT_EQ (listed.size(), names.size() + 3); // and "Held", "Café" once
    EXPECT_EQ (folder().findChildFiles (juce::File::findFiles, false, "*.adpreset").size(), names.size() + 3);
}

TEST_F (UserPresetSafety, AFailedSaveLosesNothingAndChangesNothing)
{
    auto& p = makeProcessor();
    const auto target = folder().getChildFile ("held.adpreset");
    const auto bytesOnDisk = readBytes (target);
    const auto before = quorin::test::describePresetState (p);

    {
        // As on a full disk: the new content cannot be written.
        quorin::test::ScopedFileSizeLimit limit (16);
        EXPECT_FALSE (p.saveCurrentPresetToFile (target, "Held", "User"));
    }

    EXPECT_EQ (readBytes (target), bytesOnDisk);
    EXPECT_EQ (quorin::test::describePresetState (p), before);

    // Nothing is left behind in the folder either.
    const auto leftovers = folder().findChildFiles (juce::File::findFilesAndDirectories, false, "*");
    EXPECT_EQ (leftovers.size(), 2) << leftovers.getFirst().getFullPathName(); // the preset and Favourites.txt

    // A target that is a folder, or whose folder cannot be made.
    const auto blocker = userData.home().getChildFile ("blocker");
    writeBytes (blocker, "a file where a folder should be");
    folder().getChildFile ("Dir.adpreset").createDirectory();

    EXPECT_FALSE (p.saveCurrentPresetToFile (folder().getChildFile ("Dir.adpreset"), "Dir", "User"));
    EXPECT_FALSE (p.saveCurrentPresetToFile (blocker.getChildFile ("Pad"), "Pad", "User"));
    EXPECT_FALSE (p.saveCurrentPresetToFile (juce::File(), "Nowhere", "User"));
    EXPECT_TRUE (folder().getChildFile ("Dir.adpreset").isDirectory());
    EXPECT_EQ (readBytes (blocker), "a file where a folder should be");
    EXPECT_EQ (quorin::test::describePresetState (p), before);
}
} // namespace
