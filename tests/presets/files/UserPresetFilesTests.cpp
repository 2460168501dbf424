/*
 * Tests how the processor finds, lists, saves and loads user preset files, each test using a user
 * data folder of its own. The processor's constructor scans the preset folder, so every test
 * writes its files first and only then calls makeProcessor. User presets are appended after the
 * 280 built-in factory presets and addressed by index from factoryCount onward. namedSound builds
 * varied records, writeTree writes raw trees (for example with a property removed), and
 * userPresetNames reads the list in order through ProcessorTestAccess.
 */
#include <gtest/gtest.h>

#include "presets/files/ExactXml.h"
#include "presets/files/PresetValueTree.h"
#include "support/JucePrinters.h"
#include "support/PresetFileFixtures.h"
#include "support/PresetRecordText.h"
#include "support/ProcessorTestAccess.h"
#include "support/RecordDescription.h"
#include "support/UserDataFolder.h"

#include <memory>

namespace
{
using quorin::test::ProcessorTestAccess;
using quorin::test::samePresetData;
using quorin::test::writePresetFile;

// The number of built-in presets; the first user entry sits at this index.
constexpr int factoryCount = 280;

// A sound with a value in every field, under this name and category.
ondrelis::PresetData namedSound (const juce::String& name, const juce::String& category, int variation)
{
    // The variation number makes each record differ in every field, so entries filled from the
    // wrong file show up.
    auto sound = quorin::test::makeVariedRecord (variation);
    sound.name = name;
    sound.category = category;
    return sound;
}

void writeTree (const juce::File& file, const juce::ValueTree& tree)
{
    // The preset folder does not exist until a processor creates it, so writing a tree before
    // makeProcessor needs its parent made first.
    file.getParentDirectory().createDirectory();
    // Unlike writePresetFile, this writes any tree as given, including trees with the name or
    // category removed.
    ondrelis::createXmlWithExactNumbers (tree)->writeTo (file);
}

juce::StringArray userPresetNames (OndrelisQuorinXAudioProcessor& processor)
{
    juce::StringArray names;
    // The list comes in the processor's own order, which the tests compare with path order.
    for (const auto& preset : ProcessorTestAccess::userPresets (processor))
        names.add (preset.name);
    return names;
}

// Each test gets a user application-data folder of its own; the processor is
// built once the test has laid out the files its constructor should find.
class UserPresetFiles : public ::testing::Test
{
protected:
    // Any earlier processor is replaced. The constructor runs the scan, so call this only after
    // the folder holds the files under test.
    OndrelisQuorinXAudioProcessor& makeProcessor()
    {
        processor = std::make_unique<OndrelisQuorinXAudioProcessor>();
        return *processor;
    }

    juce::File folder() const { return userData.presetFolder(); }

    // The sound a processor holds after applying this record (the parameters
    // snap some fields to their steps), under the record's name and category.
    static ondrelis::PresetData soundAfterApplying (const ondrelis::PresetData& record)
    {
        // A separate processor, so working out the expected sound leaves the one under test
        // untouched.
        OndrelisQuorinXAudioProcessor other;
        other.applyPresetData (record);
        return other.captureCurrentPresetData();
    }

    quorin::test::ScopedUserDataFolder userData; // outlives the processor
    // Declared after userData, so it is destroyed first while the folder is still in place.
    std::unique_ptr<OndrelisQuorinXAudioProcessor> processor;
};

TEST_F (UserPresetFiles, ScanListsTheFolderOwnPresetFilesSortedByPathIgnoringLetterCase)
{
    const auto bee = namedSound ("Bee", "User", 1);
    const auto cee = namedSound ("Cee", "Wood Instruments", 2);
    // b.adpreset sorts before C.adpreset only when letter case is ignored; a plain byte order
    // would put 'C' first.
    writePresetFile (folder().getChildFile ("b.adpreset"), bee);
    writePresetFile (folder().getChildFile ("C.adpreset"), cee);
    // Neither of these is listed: x.txt lacks the extension, and z.adpreset lies in a subfolder.
    writePresetFile (folder().getChildFile ("x.txt"), namedSound ("Ex", "User", 3));
    writePresetFile (folder().getChildFile ("sub").getChildFile ("z.adpreset"), namedSound ("Zed", "User", 4));

    auto& p = makeProcessor();

    ASSERT_EQ (p.getBuiltInFactoryPresetCount(), factoryCount);
    // Only the two valid files in the folder itself are added after the built-ins.
    ASSERT_EQ (p.getNumFactoryPresets(), factoryCount + 2);
    EXPECT_TRUE (samePresetData (bee, p.getPresetData (factoryCount)));
    EXPECT_TRUE (samePresetData (cee, p.getPresetData (factoryCount + 1)));
    // -1 means no preset of that name in any category.
    EXPECT_EQ (p.findFactoryPresetIndex ("All Sounds", "Ex"), -1);
    EXPECT_EQ (p.findFactoryPresetIndex ("All Sounds", "Zed"), -1);

    // The scan applies nothing: factory preset 0 is still the current sound.
    EXPECT_EQ (p.getCurrentFactoryPresetIndex(), 0);
    EXPECT_TRUE (p.isCurrentPresetFactory());
    EXPECT_EQ (p.getCurrentPresetName(), p.getPresetData (0).name);
}

TEST_F (UserPresetFiles, ScanCreatesTheMissingFolderAndListsNothing)
{
    // Checked before construction, so the folder created below must come from the scan.
    ASSERT_FALSE (folder().exists());

    auto& p = makeProcessor();

    EXPECT_TRUE (folder().isDirectory());
    EXPECT_EQ (p.getUserPresetDirectory(), folder());
    // An empty folder adds no entries.
    EXPECT_EQ (p.getNumFactoryPresets(), factoryCount);
}

TEST_F (UserPresetFiles, ScanNamesBlankPresetsAfterTheirFilesAndKeepsOneEntryPerName)
{
    // With no name the entry takes the file name without extension, "noname".
    auto withoutName = ondrelis::presetDataToValueTree (namedSound ("x", "Glass", 1));
    withoutName.removeProperty ("name", nullptr);
    writeTree (folder().getChildFile ("noname.adpreset"), withoutName);

    // The trailing blanks in "Kept  " are kept, and the missing category becomes "User".
    auto withoutCategory = ondrelis::presetDataToValueTree (namedSound ("Kept  ", "x", 2));
    withoutCategory.removeProperty ("category", nullptr);
    writeTree (folder().getChildFile ("nocat.adpreset"), withoutCategory);

    writePresetFile (folder().getChildFile (".dot.adpreset"), namedSound ("Hidden", "Glass", 7));
    // A name of only blanks and a tab also falls back to the file name, "blank".
    writePresetFile (folder().getChildFile ("blank.adpreset"), namedSound ("  \t", "Glass", 3));
    // A blank category becomes "User", as user[2] shows below.
    writePresetFile (folder().getChildFile ("blankcat.adpreset"), namedSound ("Cat", " ", 4));
    writePresetFile (folder().getChildFile ("dup1.adpreset"), namedSound ("Twin", "User", 5));
    // Same name as dup1: this later file fills the entry at dup1's place, with its own Glass
    // category.
    writePresetFile (folder().getChildFile ("dup2.adpreset"), namedSound ("Twin", "Glass", 6));
    // Neither unparsable text nor a root of another type produces an entry.
    quorin::test::writeBytes (folder().getChildFile ("junk.adpreset"), "not a preset");
    quorin::test::writeBytes (folder().getChildFile ("other.adpreset"), "<OTHER name=\"Other\"/>");

    auto& p = makeProcessor();
    const auto& user = ProcessorTestAccess::userPresets (p);

    // Path order: the hidden .dot, blank, blankcat, dup1, dup2 (replacing dup1
    // in place), junk and other skipped, nocat, noname.
    EXPECT_EQ (userPresetNames (p), (juce::StringArray { "Hidden", "blank", "Cat", "Twin", "Kept  ", "noname" }));
    ASSERT_EQ (user.size(), 6u);
    EXPECT_EQ (user[1].category, "Glass");
    EXPECT_EQ (user[2].category, "User");
    EXPECT_TRUE (samePresetData (namedSound ("Twin", "Glass", 6), user[3]));
    EXPECT_EQ (user[4].category, "User");
    EXPECT_EQ (user[5].category, "Glass");
}

// A folder large enough to be read by several threads: the list still comes
// in path order, a name shared by several files is filled from the last of
// them in the place of the first, and unreadable files are skipped.
TEST_F (UserPresetFiles, AFolderOfManyFilesIsListedAsOneReadInPathOrder)
{
    juce::StringArray expected;

    // 600 files: enough for the scan to read with several threads.
    for (int i = 0; i < 600; ++i)
    {
        // Zero padding to three digits makes path order match number order.
        const auto file = folder().getChildFile ("p" + juce::String (i).paddedLeft ('0', 3) + ".adpreset");

        // i % 50 == 7 picks 7, 57, …, 557: twelve files with an unclosed tag.
        if (i % 50 == 7)
            quorin::test::writeBytes (file, "<ONDRELIS_QUORIN_PRESET name=\"Broken\"");
        else if (i % 10 == 3)
            writePresetFile (file, namedSound ("Shared", "Glass", i));
        else
            writePresetFile (file, namedSound ("Preset " + juce::String (i), "User", i));

        // Broken files are skipped, and "Shared" is expected only once, at the place of its first
        // file, p003.
        if (i % 50 != 7 && (i % 10 != 3 || i == 3))
            expected.add (i % 10 == 3 ? "Shared" : "Preset " + juce::String (i));
    }

    auto& p = makeProcessor();
    EXPECT_EQ (userPresetNames (p), expected);
    const auto& user = ProcessorTestAccess::userPresets (p);
    // The last Shared file is p593 (593 % 10 == 3 and 593 % 50 == 43), so the entry holds
    // variation 593.
    EXPECT_TRUE (samePresetData (namedSound ("Shared", "Glass", 593), user[static_cast<size_t> (expected.indexOf ("Shared"))]));
    // p599 is neither broken nor Shared, so the last entry is its own.
    EXPECT_TRUE (samePresetData (namedSound ("Preset 599", "User", 599), user.back()));
}

TEST_F (UserPresetFiles, SavingWritesThePresetTreeAndMakesItTheCurrentUserPreset)
{
    auto& p = makeProcessor();
    p.applyPresetData (namedSound ("Source", "Glass", 7));
    const auto before = p.captureCurrentPresetData();
    // Clearing the flag first shows that the save itself sets the pending sound change checked
    // below.
    ProcessorTestAccess::clearSoundChange (p);

    // An empty name and category are saved as "User Quorin" and "User", and "Pad" gets the preset
    // extension.
    ASSERT_TRUE (p.saveCurrentPresetToFile (folder().getChildFile ("Pad"), "", ""));

    const auto file = folder().getChildFile ("Pad.adpreset");
    ASSERT_TRUE (file.existsAsFile());
    EXPECT_FALSE (folder().getChildFile ("Pad").exists());
    const auto xml = juce::XmlDocument::parse (file);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "ONDRELIS_QUORIN_PRESET");
    EXPECT_EQ (xml->getStringAttribute ("name"), "User Quorin");
    EXPECT_EQ (xml->getStringAttribute ("category"), "User");
    // The seed is stored as the exact decimal text of the 64-bit value.
    EXPECT_EQ (xml->getStringAttribute ("seed"), juce::String (before.seed));

    // The sound itself is unchanged, but it is applied again as the new preset.
    auto saved = before;
    saved.name = "User Quorin";
    saved.category = "User";
    EXPECT_TRUE (samePresetData (saved, p.captureCurrentPresetData()));
    // The folder was empty, so the saved preset is the first user entry, at factoryCount.
    EXPECT_TRUE (samePresetData (saved, p.getPresetData (factoryCount)));
    EXPECT_TRUE (ProcessorTestAccess::soundChangeIsPending (p));
    EXPECT_EQ (p.getCurrentFactoryPresetIndex(), factoryCount);
    EXPECT_FALSE (p.isCurrentPresetFactory());
    EXPECT_EQ (p.getCurrentPresetName(), "User Quorin");
    EXPECT_EQ (p.getCurrentPresetCategory(), "User");

    // A second save with no name replaces that same entry.
    ASSERT_TRUE (p.saveCurrentPresetToFile (folder().getChildFile ("Other.xml"), "", "Keys"));
    EXPECT_TRUE (folder().getChildFile ("Other.adpreset").existsAsFile());
    // Still one user entry, although two files now hold the same name.
    EXPECT_EQ (p.getNumFactoryPresets(), factoryCount + 1);
    EXPECT_EQ (p.getCurrentFactoryPresetIndex(), factoryCount);
    EXPECT_EQ (p.getPresetData (factoryCount).category, "Keys");

    // What was written is what a later start lists: both files hold the
    // name, and Pad.adpreset, sorting after Other.adpreset, fills the entry.
    OndrelisQuorinXAudioProcessor restarted;
    EXPECT_EQ (userPresetNames (restarted), (juce::StringArray { "User Quorin" }));
    EXPECT_TRUE (samePresetData (saved, restarted.getPresetData (factoryCount)));
}

TEST_F (UserPresetFiles, SavingGivesTheFileThePresetExtension)
{
    const struct
    {
        const char* target;
        const char* written;
    } cases[] = { { "Pad", "Pad.adpreset" },
                  { "Pad.ADPRESET", "Pad.ADPRESET" },
                  { "Keys.xml", "Keys.adpreset" },
                  { "Lead.adpreset", "Lead.adpreset" },
                  { "Bass.v2.txt", "Bass.v2.adpreset" } };

    auto& p = makeProcessor();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.target);
        ASSERT_TRUE (p.saveCurrentPresetToFile (folder().getChildFile (c.target), c.target, "User"));
        EXPECT_TRUE (folder().getChildFile (c.written).existsAsFile());
        // The target text doubles as the preset name, so all five saves make distinct entries.
        EXPECT_EQ (p.getCurrentPresetName(), c.target);
    }

    EXPECT_FALSE (folder().getChildFile ("Pad.ADPRESET.adpreset").exists());
    EXPECT_EQ (p.getNumFactoryPresets(), factoryCount + 5);
}

TEST_F (UserPresetFiles, SavingMakesMissingFoldersAndReplacesTheEntryOfTheSameName)
{
    writePresetFile (folder().getChildFile ("a.adpreset"), namedSound ("Alpha", "User", 1));
    writePresetFile (folder().getChildFile ("b.adpreset"), namedSound ("Beta", "User", 2));
    auto& p = makeProcessor();

    // A path outside the preset folder, two levels of which do not exist yet.
    const auto target = userData.home().getChildFile ("new").getChildFile ("deeper").getChildFile ("Alpha");
    // The name matches the scanned entry "Alpha", so that entry is replaced in place instead of a
    // third being added.
    ASSERT_TRUE (p.saveCurrentPresetToFile (target, "Alpha", "Glass"));

    EXPECT_TRUE (target.withFileExtension (".adpreset").existsAsFile());
    EXPECT_EQ (userPresetNames (p), (juce::StringArray { "Alpha", "Beta" }));
    EXPECT_EQ (p.getCurrentFactoryPresetIndex(), factoryCount);
    // The entry keeps the seed of the sound that was current when it was saved.
    EXPECT_EQ (p.getPresetData (factoryCount).seed, p.getSoundSeed());
    EXPECT_EQ (p.getPresetData (factoryCount).category, "Glass");
}

TEST_F (UserPresetFiles, LoadingAddsThePresetAppliesItAndLeavesTheFileWhereItIs)
{
    writePresetFile (folder().getChildFile ("a.adpreset"), namedSound ("Alpha", "User", 1));
    auto& p = makeProcessor();

    const auto sent = namedSound ("Sent", "Glass", 9);
    // A file outside the preset folder; loading does not copy it there.
    const auto file = userData.home().getChildFile ("downloads").getChildFile ("sent.adpreset");
    writePresetFile (file, sent);
    ProcessorTestAccess::clearSoundChange (p);

    ASSERT_TRUE (p.loadUserPresetFromFile (file));

    // The current sound is the record after the parameters snap it, while the list entry holds the
    // record as read.
    EXPECT_TRUE (samePresetData (soundAfterApplying (sent), p.captureCurrentPresetData()));
    // The new entry follows Alpha's, at factoryCount + 1.
    EXPECT_TRUE (samePresetData (sent, p.getPresetData (factoryCount + 1)));
    EXPECT_TRUE (ProcessorTestAccess::soundChangeIsPending (p));
    EXPECT_EQ (p.getCurrentFactoryPresetIndex(), factoryCount + 1);
    EXPECT_FALSE (p.isCurrentPresetFactory());
    EXPECT_EQ (p.getCurrentPresetName(), "Sent");
    EXPECT_EQ (p.getCurrentPresetCategory(), "Glass");
    // Only a.adpreset is in the folder, so loading wrote nothing there.
    EXPECT_EQ (folder().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);

    // Loading it again replaces the entry rather than adding one.
    ASSERT_TRUE (p.loadUserPresetFromFile (file));
    // Still Alpha and Sent, because an entry of the same name is replaced.
    EXPECT_EQ (p.getNumFactoryPresets(), factoryCount + 2);
    EXPECT_EQ (p.getCurrentFactoryPresetIndex(), factoryCount + 1);
}

TEST_F (UserPresetFiles, LoadingNamesAPresetDifferentlyFromTheScan)
{
    const struct
    {
        const char* label;
        const char* name;     // nullptr: no name attribute
        const char* category; // nullptr: no category attribute
        const char* listedName;
        const char* listedCategory;
    } cases[] = {
        { "empty name", "", "Glass", "sent", "Glass" },
        { "no name", nullptr, "Glass", "Resonant Origin", "Glass" },
        { "blank name", "   ", "Glass", "   ", "Glass" },
        { "no category", "Sent", nullptr, "Sent", "User" },
        { "empty category", "Sent", "", "Sent", "User" },
        { "blank category", "Sent", " ", "Sent", " " },
    };

    auto& p = makeProcessor();
    const auto file = userData.home().getChildFile ("sent.adpreset");

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        // The name goes in through the record, while the category is set on the tree afterwards so
        // that an empty string is written exactly.
        auto tree = ondrelis::presetDataToValueTree (namedSound (c.name != nullptr ? c.name : "", "", 3));
        tree.setProperty ("category", c.category != nullptr ? c.category : "", nullptr);

        if (c.name == nullptr)
            tree.removeProperty ("name", nullptr);
        if (c.category == nullptr)
            tree.removeProperty ("category", nullptr);

        // Every case overwrites the same file and loads it again.
        writeTree (file, tree);
        ASSERT_TRUE (p.loadUserPresetFromFile (file));
        EXPECT_EQ (p.getCurrentPresetName(), c.listedName);
        EXPECT_EQ (p.getCurrentPresetCategory(), c.listedCategory);
        // The list entry at the current index carries the same name as the current preset.
        EXPECT_EQ (p.getPresetData (p.getCurrentFactoryPresetIndex()).name, c.listedName);
    }
}
} // namespace
