#include <gtest/gtest.h>

#include "support/JucePrinters.h"
#include "support/PresetFileFixtures.h"
#include "support/ProcessorTestAccess.h"
#include "support/UserDataFolder.h"

#include <functional>
#include <memory>

namespace
{
using quorin::test::ProcessorTestAccess;
using quorin::test::readBytes;
using quorin::test::writeBytes;

class Favourites : public ::testing::Test
{
protected:
    // The constructor reads the favourites file as it finds it now.
    OndrelisQuorinXAudioProcessor& makeProcessor()
    {
        processor = std::make_unique<OndrelisQuorinXAudioProcessor>();
        return *processor;
    }

    const juce::StringArray& favourites() { return ProcessorTestAccess::favourites (*processor); }
    juce::File file() const { return userData.favouritesFile(); }

    quorin::test::ScopedUserDataFolder userData;
    std::unique_ptr<OndrelisQuorinXAudioProcessor> processor;
};

TEST_F (Favourites, AHandEditedFileLoadsTrimmedAndIsWrittenBackWithCrLfBetweenIds)
{
    const struct
    {
        const char* label;
        std::string bytes;
    } cases[] = {
        { "LF", "  U:My Pad \t\n\nF:Glass Bell\n" },
        { "CR LF", "\r\n  U:My Pad \t\r\n   \r\nF:Glass Bell" },
        { "CR", "  U:My Pad \t\r\r\tF:Glass Bell\r" },
        { "UTF-8 byte-order mark", "\xef\xbb\xbf  U:My Pad \t\n\nF:Glass Bell\n" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        writeBytes (file(), c.bytes);
        auto& p = makeProcessor();

        EXPECT_EQ (favourites(), (juce::StringArray { "U:My Pad", "F:Glass Bell" }));
        EXPECT_TRUE (p.isPresetFavourite ("My Pad", false));
        EXPECT_FALSE (p.isPresetFavourite ("My Pad", true));
        EXPECT_TRUE (p.isPresetFavourite ("Glass Bell", true));

        p.savePresetFavouritesToDisk();
        EXPECT_EQ (readBytes (file()), "U:My Pad\r\nF:Glass Bell");
    }
}

TEST_F (Favourites, TogglingTwiceRestoresTheListAndTheFile)
{
    const std::string original = "U:My Pad\r\nF:Glass Bell";
    writeBytes (file(), original);
    auto& p = makeProcessor();
    const auto name = p.getCurrentPresetName();
    ASSERT_TRUE (p.isCurrentPresetFactory());

    EXPECT_TRUE (p.toggleCurrentPresetFavourite());
    EXPECT_TRUE (p.isCurrentPresetFavourite());
    EXPECT_EQ (readBytes (file()), original + "\r\nF:" + name.toStdString());

    EXPECT_FALSE (p.toggleCurrentPresetFavourite());
    EXPECT_FALSE (p.isCurrentPresetFavourite());
    EXPECT_EQ (readBytes (file()), original);
    EXPECT_EQ (favourites(), (juce::StringArray { "U:My Pad", "F:Glass Bell" }));
}

TEST_F (Favourites, FactoryAndUserPresetsOfOneNameAreMarkedApart)
{
    auto& p = makeProcessor();

    ProcessorTestAccess::setCurrentPreset (p, 3, true, "Pad", "Glass");
    EXPECT_TRUE (p.toggleCurrentPresetFavourite());
    ProcessorTestAccess::setCurrentPreset (p, 281, false, "Pad", "User");
    EXPECT_FALSE (p.isCurrentPresetFavourite());
    EXPECT_TRUE (p.toggleCurrentPresetFavourite());

    EXPECT_EQ (readBytes (file()), "F:Pad\r\nU:Pad");

    // Removing one leaves the other.
    ProcessorTestAccess::setCurrentPreset (p, 3, true, "Pad", "Glass");
    EXPECT_FALSE (p.toggleCurrentPresetFavourite());
    EXPECT_EQ (favourites(), (juce::StringArray { "U:Pad" }));
    EXPECT_EQ (p.makePresetFavouriteId ("Pad", true), "F:Pad");
}

TEST_F (Favourites, AGeneratedSoundIsMarkedAsAUserSound)
{
    auto& p = makeProcessor();
    const auto inspired = p.createRandomOndrelisPreset();
    p.applyPresetData (inspired);

    EXPECT_TRUE (p.toggleCurrentPresetFavourite());
    EXPECT_EQ (favourites(), (juce::StringArray { "U:" + inspired.name }));
}

// The writer's line ends hold inside an id as well: a name with a line feed
// (possible in a hand-made preset file) is written with CR LF there, too.
TEST_F (Favourites, ALineFeedInANameIsWrittenAsCrLf)
{
    writeBytes (file(), "F:Glass Bell");
    auto& p = makeProcessor();
    ProcessorTestAccess::setCurrentPreset (p, -1, false, "Two\nLines", "User");

    EXPECT_TRUE (p.toggleCurrentPresetFavourite());
    EXPECT_EQ (readBytes (file()), "F:Glass Bell\r\nU:Two\r\nLines");
}

TEST_F (Favourites, ABlankNameIsNeverMarked)
{
    auto& p = makeProcessor();
    ProcessorTestAccess::setCurrentPreset (p, -1, false, " \t ", "User");

    EXPECT_FALSE (p.toggleCurrentPresetFavourite());
    EXPECT_TRUE (favourites().isEmpty());
    EXPECT_FALSE (file().exists());
}

TEST_F (Favourites, AnEmptyListIsWrittenAsAnEmptyFile)
{
    writeBytes (file(), "F:Glass Bell");
    auto& p = makeProcessor();
    ProcessorTestAccess::setCurrentPreset (p, 0, true, "Glass Bell", "Glass");

    EXPECT_FALSE (p.toggleCurrentPresetFavourite());

    EXPECT_TRUE (file().existsAsFile());
    EXPECT_EQ (readBytes (file()), "");
    makeProcessor();
    EXPECT_TRUE (favourites().isEmpty());
}

TEST_F (Favourites, AnUnreadableFileGivesNoFavourites)
{
    const struct
    {
        const char* label;
        std::function<void (const juce::File&)> make;
    } cases[] = {
        { "missing", [] (const juce::File&) {} },
        { "a folder", [] (const juce::File& f) { f.createDirectory(); } },
        { "invalid UTF-8", [] (const juce::File& f) { writeBytes (f, "F:Glass\xff Bell"); } },
        { "oversized", [] (const juce::File& f) { writeBytes (f, std::string (5 * 1024 * 1024, 'F')); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        file().deleteRecursively();
        c.make (file());

        makeProcessor();
        EXPECT_TRUE (favourites().isEmpty());
    }
}

// UTF-16 with its byte-order mark is read; text that is not strictly well
// formed in its encoding, or holds a zero character, is no favourites list.
TEST_F (Favourites, UnicodeTextIsReadOnlyWhenWellFormed)
{
    const auto utf16 = [] (const std::u16string& text, bool bigEndian)
    {
        std::string bytes = bigEndian ? "\xfe\xff" : "\xff\xfe";
        for (const auto unit : text)
        {
            const char high = static_cast<char> (unit >> 8), low = static_cast<char> (unit & 0xff);
            bytes += bigEndian ? std::string { high, low } : std::string { low, high };
        }
        return bytes;
    };

    const struct
    {
        const char* label;
        std::string bytes;
        bool read;
    } cases[] = {
        { "UTF-16 little-endian", utf16 (u"U:My Pad\r\nF:Glass Bell", false), true },
        { "UTF-16 big-endian", utf16 (u"U:My Pad\r\nF:Glass Bell", true), true },
        { "overlong UTF-8", "U:My Pad\r\nF:Glass Bell\xc1\x9b", false },
        { "a zero byte", std::string ("U:My Pad\r\nF:Glass Bell") + '\0', false },
        { "UTF-16 with a lone surrogate", utf16 (u"U:My Pad\r\nF:Glass Bell\xd800", false), false },
        { "UTF-16 cut in a character", utf16 (u"U:My Pad\r\nF:Glass Bell", false) + "x", false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        writeBytes (file(), c.bytes);
        makeProcessor();

        const auto expected = c.read ? juce::StringArray { "U:My Pad", "F:Glass Bell" } : juce::StringArray();
        EXPECT_EQ (favourites(), expected);
    }
}

// Several instances share one favourites file: each toggle reads what the
// others wrote and changes only its own preset's id.
TEST_F (Favourites, InstancesTakingTurnsKeepEachOthersFavourites)
{
    OndrelisQuorinXAudioProcessor first, second;
    juce::StringArray starred;

    for (int i = 0; i < 20; ++i)
    {
        for (auto* instance : { &first, &second })
        {
            const int index = instance == &first ? i : 20 + i;
            instance->loadFactoryPreset (index);
            EXPECT_TRUE (instance->toggleCurrentPresetFavourite());
            starred.add (instance->getCurrentPresetName());
        }
    }

    auto& fresh = makeProcessor();
    auto listed = fresh.getFactoryPresetNames ("Favourites");
    listed.sort (false);
    starred.sort (false);
    EXPECT_EQ (listed, starred);
    EXPECT_EQ (listed.size(), 40);

    // Taking a mark away keeps the other instance's marks, too.
    first.loadFactoryPreset (1);
    EXPECT_FALSE (first.toggleCurrentPresetFavourite());
    makeProcessor();
    EXPECT_EQ (favourites().size(), 39);
    EXPECT_FALSE (favourites().contains ("F:" + first.getCurrentPresetName()));
    EXPECT_TRUE (favourites().contains ("F:" + second.getPresetData (21).name));
}

// A toggle sets what the instance showed: when another instance made the
// same change meanwhile, the mark stays as asked and is not listed twice.
TEST_F (Favourites, AToggleSetsTheMarkItsInstanceShowedTheOpposite)
{
    OndrelisQuorinXAudioProcessor first, second;
    first.loadFactoryPreset (3);
    second.loadFactoryPreset (3);

    EXPECT_TRUE (second.toggleCurrentPresetFavourite());
    EXPECT_FALSE (first.isCurrentPresetFavourite()); // not yet followed
    EXPECT_TRUE (first.toggleCurrentPresetFavourite());

    EXPECT_EQ (readBytes (file()), "F:" + first.getCurrentPresetName().toStdString());
}

TEST_F (Favourites, AnInstanceFollowsTheFileOnlyWhenItChanged)
{
    OndrelisQuorinXAudioProcessor first, second;
    EXPECT_FALSE (first.reloadPresetFavouritesIfChanged());

    second.loadFactoryPreset (5);
    second.toggleCurrentPresetFavourite();
    const auto name = second.getCurrentPresetName();

    EXPECT_TRUE (first.reloadPresetFavouritesIfChanged());
    EXPECT_TRUE (first.isPresetFavourite (name, true));
    EXPECT_EQ (first.getFactoryPresetNames ("Favourites"), juce::StringArray { name });
    EXPECT_FALSE (first.reloadPresetFavouritesIfChanged());

    // A file taken away by hand takes the favourites with it.
    file().deleteFile();
    EXPECT_TRUE (first.reloadPresetFavouritesIfChanged());
    EXPECT_TRUE (first.getFactoryPresetNames ("Favourites").isEmpty());
}

TEST_F (Favourites, AFailedWriteKeepsTheChangeInMemoryAndTheFileAsItWas)
{
    const std::string original = "U:My Pad\r\nF:Glass Bell";
    writeBytes (file(), original);
    auto& p = makeProcessor();
    ProcessorTestAccess::setCurrentPreset (p, -1, false, "A rather long preset name", "User");

    {
        quorin::test::ScopedFileSizeLimit limit (4);
        EXPECT_TRUE (p.toggleCurrentPresetFavourite());
    }

    EXPECT_TRUE (p.isCurrentPresetFavourite());
    EXPECT_EQ (readBytes (file()), original);
    EXPECT_EQ (file().getParentDirectory().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
}

TEST_F (Favourites, FavouriteUserPresetsComeFirstInTheListsFromTheStart)
{
    ondrelis::PresetData bee;
    bee.name = "Bee";
    bee.category = "User";
    quorin::test::writePresetFile (userData.presetFolder().getChildFile ("b.adpreset"), bee);
    writeBytes (file(), "U:Bee\r\nF:Bee");

    auto& p = makeProcessor();

    EXPECT_EQ (p.getFactoryPresetNames ("Favourites"), (juce::StringArray { "Bee" }));
    EXPECT_EQ (p.getFactoryPresetNames ("User").getReference (0), "Bee");
}
} // namespace
