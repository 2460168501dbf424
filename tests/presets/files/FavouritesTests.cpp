#include <gtest/gtest.h>

#include "presets/files/AdvisoryFileLock.h"
#include "presets/files/FavouritesFile.h"
#include "presets/files/UserFileAccess.h"
#include "support/JucePrinters.h"
#include "support/PresetFileFixtures.h"
#include "support/ProcessorTestAccess.h"
#include "support/UserDataFolder.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>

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

// A name may hold what a line of the file cannot: a line break, or blanks at
// its end, which a reader trims. Such an id is written escaped; every other
// id is written as it stands, so files of ordinary names read as they always
// did, in this version and in earlier ones.
TEST (FavouritesFile, EveryIdComesBackAndOrdinaryOnesAreWrittenAsTheyStand)
{
    const struct
    {
        const char* id;
        const char* line;
    } cases[] = {
        { "U:My Pad", "U:My Pad" },
        { "F:Glass Bell", "F:Glass Bell" },
        { "U:  leading blanks", "U:  leading blanks" },
        { "U:100% Wet", "U:100% Wet" },
        { "U:Zw\xc3\xb6lf", "U:Zw\xc3\xb6lf" },
        { "U:line1\nline2", "%U:line1%0Aline2" },
        { "U:cr\ronly", "%U:cr%0Donly" },
        { "U:two\r\nends", "%U:two%0D%0Aends" },
        { "U:trailing blank  ", "%U:trailing%20blank%20%20" },
        { "U:tab\t", "%U:tab%09" },
        { "U:ideographic space\xe3\x80\x80", "%U:ideographic%20space%E3%80%80" },
        { "U:no-break space\xc2\xa0", "%U:no-break%20space%C2%A0" },
        { "%U:starts with the mark", "%%25U:starts%20with%20the%20mark" },
        { "\tno prefix", "%%09no%20prefix" },
    };

    juce::StringArray ids;
    std::string expected;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.id);
        const auto id = juce::String::fromUTF8 (c.id);
        EXPECT_EQ (ondrelis::favouritesFileBytes (juce::StringArray { id }), c.line);
        ids.add (id);
        expected += (expected.empty() ? "" : "\r\n") + std::string (c.line);
    }

    const auto bytes = ondrelis::favouritesFileBytes (ids);
    EXPECT_EQ (bytes, expected);
    EXPECT_EQ (ondrelis::favouriteIdsFromBytes (bytes.data(), bytes.size(), 1000), ids);

    // An escape that is not two hex digits was never written by the
    // instrument: the line is an id as it stands. Escaped bytes that are no
    // UTF-8 text make no id.
    const std::string handMade = "%U:50%\r\n%U:%zz\r\n%U:bad%FF\r\n%U:ok%21";
    EXPECT_EQ (ondrelis::favouriteIdsFromBytes (handMade.data(), handMade.size(), 1000),
               (juce::StringArray { "%U:50%", "%U:%zz", "U:ok!" }));
}

// Names a preset file can hold that no line of the favourites file could
// hold as they stand: loaded from a file, saved and starred, each is still
// listed and starred by a fresh instance, beside the favourites already kept.
TEST_F (Favourites, NamesWithLineBreaksOrEndBlanksStayStarredAfterARestart)
{
    writeBytes (file(), "U:My Pad\r\nF:Glass Bell");
    const juce::String names[] = { "line1\nline2", "cr\ronly", "trailing blank  " };

    {
        auto& p = makeProcessor();

        for (const auto& name : names)
        {
            SCOPED_TRACE (name.toStdString());
            ondrelis::PresetData sound;
            sound.name = name;
            const auto sent = userData.home().getChildFile ("sent.adpreset");
            quorin::test::writePresetFile (sent, sound);

            ASSERT_TRUE (p.loadUserPresetFromFile (sent));
            ASSERT_EQ (p.getCurrentPresetName(), name);
            ASSERT_TRUE (p.saveCurrentPresetToFile (p.getUserPresetFileForName (name), name, "User"));
            EXPECT_TRUE (p.toggleCurrentPresetFavourite());
        }
    }

    auto& fresh = makeProcessor();
    auto listed = fresh.getFactoryPresetNames ("Favourites");

    for (const auto& name : names)
    {
        SCOPED_TRACE (name.toStdString());
        EXPECT_TRUE (fresh.getFactoryPresetNames ("User").contains (name));
        EXPECT_TRUE (fresh.isPresetFavourite (name, false));
        EXPECT_TRUE (listed.contains (name));
    }

    EXPECT_TRUE (fresh.isPresetFavourite ("My Pad", false));
    EXPECT_TRUE (fresh.isPresetFavourite ("Glass Bell", true));
    EXPECT_EQ (favourites().size(), 5);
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

// A file that is there but cannot be read whole gives no favourites, and it
// is never replaced by a list made without it: stars wait in memory until the
// file can be read, then are written on top of it.
TEST_F (Favourites, AnUnreadableFileGivesNoFavouritesAndIsNeverReplaced)
{
    const auto sizeOf = [] (const juce::File& f)
    {
        struct stat info {};
        return ::stat (f.getFullPathName().toRawUTF8(), &info) == 0 ? static_cast<long long> (info.st_size) : -1LL;
    };
    const auto isFifo = [] (const juce::File& f)
    {
        struct stat info {};
        return ::stat (f.getFullPathName().toRawUTF8(), &info) == 0 && S_ISFIFO (info.st_mode);
    };

    const struct
    {
        const char* label;
        std::function<void (const juce::File&)> make;
        std::function<bool (const juce::File&)> isAsMade;
    } cases[] = {
        { "a folder", [] (const juce::File& f) { f.createDirectory(); }, [] (const juce::File& f) { return f.isDirectory(); } },
        { "larger than any the instrument writes",
          [] (const juce::File& f)
          {
              writeBytes (f, "U:Kept");
              std::filesystem::resize_file (f.getFullPathName().toStdString(),
                                            static_cast<std::uintmax_t> (ondrelis::maximumFavouritesFileBytes) + 1);
          },
          [&] (const juce::File& f) { return sizeOf (f) == ondrelis::maximumFavouritesFileBytes + 1; } },
        { "a named pipe", [] (const juce::File& f) { ASSERT_EQ (::mkfifo (f.getFullPathName().toRawUTF8(), 0644), 0); },
          isFifo },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        processor.reset();
        file().deleteRecursively();
        file().getParentDirectory().createDirectory();
        c.make (file());

        auto& p = makeProcessor();
        EXPECT_TRUE (favourites().isEmpty());

        ProcessorTestAccess::setCurrentPreset (p, -1, false, "Starred", "User");
        EXPECT_TRUE (p.toggleCurrentPresetFavourite());
        EXPECT_TRUE (p.isCurrentPresetFavourite());
        p.savePresetFavouritesToDisk();
        EXPECT_TRUE (c.isAsMade (file()));
    }

    // Once the file reads again, the waiting star is written on top of it.
    processor.reset();
    file().deleteRecursively();
    writeBytes (file(), std::string ("U:Kept\r\n") + std::string (static_cast<size_t> (ondrelis::maximumFavouritesFileBytes), ' '));
    auto& p = makeProcessor();
    ProcessorTestAccess::setCurrentPreset (p, -1, false, "Starred", "User");
    EXPECT_TRUE (p.toggleCurrentPresetFavourite());
    writeBytes (file(), "U:Kept");
    ProcessorTestAccess::setCurrentPreset (p, -1, false, "Next", "User");
    EXPECT_TRUE (p.toggleCurrentPresetFavourite());
    EXPECT_EQ (readBytes (file()), "U:Kept\r\nU:Starred\r\nU:Next");
}

// A list longer than an instance reads: the ids past those it shows stay in
// the file through every star, a fresh instance shows the first ones, and the
// instance that starred keeps showing its own stars.
TEST_F (Favourites, IdsPastThoseAnInstanceReadsStayInTheFile)
{
    const auto numbered = [] (const char* prefix, int count, int width)
    {
        juce::StringArray ids;
        for (int i = 0; i < count; ++i)
            ids.add (prefix + juce::String (i).paddedLeft ('0', width));
        return ids;
    };

    const struct
    {
        const char* label;
        juce::StringArray ids;
        juce::int64 fileBytesAtLeast;
    } cases[] = {
        // 44 bytes a line: the file is larger than the preset files' 4 MB.
        { "100,000 ids of 44 bytes", numbered ("U:A rather long favourite preset name ", ondrelis::maximumFavouriteIds, 6),
          ondrelis::maximumUserFileBytes + 1 },
        { "150,000 short ids", numbered ("F:", ondrelis::maximumFavouriteIds + 50000, 6), 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        processor.reset();
        writeBytes (file(), ondrelis::favouritesFileBytes (c.ids));
        ASSERT_GE (file().getSize(), c.fileBytesAtLeast);

        auto& p = makeProcessor();
        ProcessorTestAccess::setCurrentPreset (p, -1, false, "Starred", "User");
        EXPECT_TRUE (p.toggleCurrentPresetFavourite());
        ProcessorTestAccess::setCurrentPreset (p, -1, false, "Next", "User");
        EXPECT_TRUE (p.toggleCurrentPresetFavourite());
        EXPECT_TRUE (p.isPresetFavourite ("Starred", false));
        EXPECT_TRUE (p.isPresetFavourite ("Next", false));

        const auto bytes = readBytes (file());
        auto inFile = ondrelis::favouriteIdsFromBytes (bytes.data(), bytes.size(), std::numeric_limits<int>::max());
        EXPECT_EQ (inFile.size(), c.ids.size() + 2);
        inFile.removeString ("U:Starred");
        inFile.removeString ("U:Next");
        EXPECT_TRUE (inFile == c.ids) << "an earlier id left the file or moved";

        makeProcessor();
        EXPECT_EQ (favourites().size(), ondrelis::maximumFavouriteIds);
        EXPECT_EQ (favourites()[0], c.ids[0]);
        EXPECT_EQ (favourites()[ondrelis::maximumFavouriteIds - 1], c.ids[ondrelis::maximumFavouriteIds - 1]);
    }

    // Starring an id that was past the first ones moves it up rather than
    // listing it twice, and taking its star away takes it out of the file.
    processor.reset();
    const auto first = numbered ("F:", ondrelis::maximumFavouriteIds, 6);
    writeBytes (file(), ondrelis::favouritesFileBytes (first) + "\r\nU:Past\r\nU:After");
    auto& p = makeProcessor();
    ProcessorTestAccess::setCurrentPreset (p, -1, false, "Past", "User");
    EXPECT_FALSE (p.isCurrentPresetFavourite());

    const auto idsInFile = [this]
    {
        const auto bytes = readBytes (file());
        return ondrelis::favouriteIdsFromBytes (bytes.data(), bytes.size(), std::numeric_limits<int>::max());
    };

    EXPECT_TRUE (p.toggleCurrentPresetFavourite());
    auto expected = first;
    expected.addArray (juce::StringArray { "U:Past", "U:After" });
    EXPECT_TRUE (idsInFile() == expected);

    EXPECT_FALSE (p.toggleCurrentPresetFavourite());
    expected.removeString ("U:Past");
    EXPECT_TRUE (idsInFile() == expected);
}

// The lines past the ids read are kept as they stand, blank and damaged ones
// left out, and come after the ids when the file is written again.
TEST (FavouritesFile, LinesPastThoseReadAreKeptAsTheyStand)
{
    std::string beyond;
    EXPECT_EQ (ondrelis::favouriteIdsFromBytes ("U:A\nU:B\n\n  \nU:C\r\n%U:D%0A\nU:\xff\n", 25, 2, &beyond),
               (juce::StringArray { "U:A", "U:B" }));
    EXPECT_EQ (beyond, "U:C\r\n%U:D%0A");
    EXPECT_EQ (ondrelis::linesWithoutIds (beyond, juce::StringArray { "U:D\n" }), "U:C");
    EXPECT_EQ (ondrelis::favouritesFileBytes (juce::StringArray { "U:A" }, beyond), "U:A\r\nU:C\r\n%U:D%0A");

    // Reading stops at four lines an id, empty ones aside: the ids past a run
    // of blank or damaged lines are kept beyond.
    const std::string sparse = "U:A\r\n\r\n" + quorin::test::repeated (" \r\n\xff\r\n", 4) + "U:B";
    beyond.clear();
    EXPECT_EQ (ondrelis::favouriteIdsFromBytes (sparse.data(), sparse.size(), 2, &beyond), juce::StringArray { "U:A" });
    EXPECT_EQ (beyond, "U:B");
}

// A change another writer made is kept even when the file's size, place on
// the disk and time are all as they were (a file system with coarse times).
TEST_F (Favourites, AChangeThatLeavesTheFilesSizeAndTimeAsTheyWereIsKept)
{
    writeBytes (file(), "U:Aaaa");
    auto& p = makeProcessor();

    struct stat before {};
    ASSERT_EQ (::stat (file().getFullPathName().toRawUTF8(), &before), 0);
    {
        std::ofstream inPlace (file().getFullPathName().toStdString(), std::ios::binary | std::ios::trunc);
        inPlace << "U:Bbbb";
    }
    const timespec times[2] = { before.st_atim, before.st_mtim };
    ASSERT_EQ (::utimensat (AT_FDCWD, file().getFullPathName().toRawUTF8(), times, 0), 0);
    EXPECT_FALSE (p.reloadPresetFavouritesIfChanged());

    ProcessorTestAccess::setCurrentPreset (p, -1, false, "Mine", "User");
    EXPECT_TRUE (p.toggleCurrentPresetFavourite());
    EXPECT_EQ (readBytes (file()), "U:Bbbb\r\nU:Mine");
    EXPECT_FALSE (p.isPresetFavourite ("Aaaa", false));
}

// A line that is not well-formed text in its encoding (cut short, overlong,
// a lone surrogate, a zero character) costs only itself: the ids around it
// are read, and the next write keeps them.
TEST_F (Favourites, ABadLineCostsOnlyItself)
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
    } cases[] = {
        { "UTF-8, no bad line", "U:My Pad\r\nF:Glass Bell" },
        { "UTF-16 little-endian", utf16 (u"U:My Pad\r\nF:Glass Bell", false) },
        { "UTF-16 big-endian", utf16 (u"U:My Pad\r\nF:Glass Bell", true) },
        { "a byte that is no UTF-8", "U:My Pad\r\nF:Glass\xff Bell\r\nF:Glass Bell" },
        { "an overlong form", "U:My Pad\r\nF:Slash \xc0\xaf\nF:Glass Bell" },
        { "an encoded surrogate", "U:My Pad\rF:A\xed\xa0\x80\rF:Glass Bell" },
        { "a zero byte", std::string ("U:My Pad\r\nF:Zero") + '\0' + "\r\nF:Glass Bell" },
        { "a character cut short at the end", "U:My Pad\r\nF:Glass Bell\r\nF:Cut\xe2\x82" },
        { "UTF-16 with a lone surrogate", utf16 (u"U:My Pad\r\nF:Lone\xd800\r\nF:Glass Bell", false) },
        { "UTF-16 cut in a character", utf16 (u"U:My Pad\r\nF:Glass Bell\r\nF:Cut", false) + "x" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        writeBytes (file(), c.bytes);
        auto& p = makeProcessor();
        EXPECT_EQ (favourites(), (juce::StringArray { "U:My Pad", "F:Glass Bell" }));

        ProcessorTestAccess::setCurrentPreset (p, -1, false, "New", "User");
        EXPECT_TRUE (p.toggleCurrentPresetFavourite());
        EXPECT_EQ (readBytes (file()), "U:My Pad\r\nF:Glass Bell\r\nU:New");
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

    // No partial copy is left beside it; the lock file stays for the next write.
    juce::StringArray left;
    for (const auto& child : file().getParentDirectory().findChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, false))
        left.add (child.getFileName());
    EXPECT_EQ (left, juce::StringArray { "Favourites.txt" });
    EXPECT_EQ (file().getParentDirectory().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 2);

    // The change is written with the next one.
    ProcessorTestAccess::setCurrentPreset (p, -1, false, "Next", "User");
    EXPECT_TRUE (p.toggleCurrentPresetFavourite());
    EXPECT_EQ (readBytes (file()), original + "\r\nU:A rather long preset name\r\nU:Next");
}

// While another process holds the favourites lock, a toggle waits only a
// moment: the change holds in memory, survives reading the file again, and is
// written with the next change, or when the instance closes.
TEST_F (Favourites, AChangeMadeWhileTheLockIsBusyIsWrittenLater)
{
    const std::string original = "U:My Pad\r\nF:Glass Bell";
    writeBytes (file(), original);
    auto& p = makeProcessor();
    const auto lockFile = file().getSiblingFile (".Favourites.lock");

    {
        const ondrelis::AdvisoryFileLock otherProcess (lockFile, 0);
        ASSERT_TRUE (otherProcess.isHeld());

        ProcessorTestAccess::setCurrentPreset (p, -1, false, "Waiting", "User");
        EXPECT_TRUE (p.toggleCurrentPresetFavourite());
        EXPECT_TRUE (p.isCurrentPresetFavourite());
        EXPECT_EQ (readBytes (file()), original);

        // The other process writes meanwhile; reading its file keeps the change.
        writeBytes (file(), original + "\r\nU:Theirs");
        EXPECT_TRUE (p.reloadPresetFavouritesIfChanged());
        EXPECT_TRUE (p.isPresetFavourite ("Waiting", false));
        EXPECT_TRUE (p.isPresetFavourite ("Theirs", false));
    }

    ProcessorTestAccess::setCurrentPreset (p, -1, false, "Next", "User");
    EXPECT_TRUE (p.toggleCurrentPresetFavourite());
    EXPECT_EQ (readBytes (file()), original + "\r\nU:Theirs\r\nU:Waiting\r\nU:Next");

    // Taken away while the lock is busy, then the instance closes.
    {
        const ondrelis::AdvisoryFileLock otherProcess (lockFile, 0);
        EXPECT_FALSE (p.toggleCurrentPresetFavourite());
    }
    processor.reset();
    EXPECT_EQ (readBytes (file()), original + "\r\nU:Theirs\r\nU:Waiting");
}

// Another program holds the lock and is stalled: a star made meanwhile is
// not lost when the instance closes before the lock is let go.
TEST_F (Favourites, AStarWaitingForAStalledLockIsWrittenAtClose)
{
    writeBytes (file(), "U:My Pad");
    auto& p = makeProcessor();
    const ondrelis::AdvisoryFileLock stalled (file().getSiblingFile (".Favourites.lock"), 0);
    ASSERT_TRUE (stalled.isHeld());

    ProcessorTestAccess::setCurrentPreset (p, -1, false, "Waiting", "User");
    EXPECT_TRUE (p.toggleCurrentPresetFavourite());
    EXPECT_EQ (readBytes (file()), "U:My Pad");

    processor.reset();
    EXPECT_EQ (readBytes (file()), "U:My Pad\r\nU:Waiting");
}

// Two hosts (or a host and a plug-in scan) starring at the same moment, each
// its own 100 presets: a fresh instance has every one of the 200.
TEST (FavouritesBetweenProcesses, TwoProcessesStarringAtOnceKeepEveryMark)
{
    constexpr int perProcess = 100;

    for (int round = 0; round < 3; ++round)
    {
        SCOPED_TRACE ("round " + std::to_string (round));
        quorin::test::ScopedUserDataFolder userData;
        const auto signals = userData.home().getChildFile ("signals");
        ASSERT_TRUE (signals.createDirectory());

        juce::ChildProcess workers[2];
        for (int w = 0; w < 2; ++w)
            ASSERT_TRUE (workers[w].start (juce::StringArray { QUORIN_FAVOURITES_WORKER, juce::String (w * perProcess),
                                                               juce::String (perProcess), signals.getFullPathName() },
                                           0));

        const auto ready = [&]
        { return signals.getChildFile ("ready-0").exists() && signals.getChildFile ("ready-" + juce::String (perProcess)).exists(); };
        for (int waited = 0; ! ready() && waited < 60000; waited += 5)
            juce::Thread::sleep (5);
        ASSERT_TRUE (ready());
        ASSERT_TRUE (signals.getChildFile ("go").create());

        for (auto& worker : workers)
        {
            ASSERT_TRUE (worker.waitForProcessToFinish (120000));
            EXPECT_EQ (worker.getExitCode(), 0u);
        }

        OndrelisQuorinXAudioProcessor fresh;
        EXPECT_EQ (fresh.getFactoryPresetNames ("Favourites").size(), 2 * perProcess);
        for (int index = 0; index < 2 * perProcess; ++index)
            EXPECT_TRUE (fresh.isPresetFavourite (fresh.getPresetData (index).name, true)) << index;
    }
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
