/*
 * Tests the preset lists of one processor: factory presets and user presets share one index space,
 * and the tests cover finding by category and name, loading and stepping by index, the category
 * list, and name lists with favourites first. The fixture installs three factory presets (indices
 * 0 to 2) and four user presets (3 to 6). It marks the current sound as generated (index -1) and
 * clears the pending sound change, so each test sees only the effects of its own calls. Current
 * bundles the four observable results so that one comparison checks them all.
 */
#include <gtest/gtest.h>

#include "support/JucePrinters.h"
#include "support/ProcessorTestAccess.h"
#include "support/UserDataFolder.h"

#include <limits>
#include <memory>

namespace
{
using quorin::test::makePreset;
using quorin::test::ProcessorTestAccess;

// Three factory presets and four user presets: a user preset that shares a
// factory preset's name, one in a factory category and one in a category of
// its own.
class PresetLists : public ::testing::Test
{
protected:
    void SetUp() override { installUserPresets (true); }

    // Both lists are replaced on each call, so a test can call this again with false to drop the
    // user presets. The third makePreset argument shows up as the sound seed after loading (11 for
    // Glass Bell).
    void installUserPresets (bool withUserPresets)
    {
        std::vector<ondrelis::PresetData> user;

        if (withUserPresets)
            user = { makePreset ("Pad", "User", 40), makePreset ("Maple Pluck", "User", 41),
                     makePreset ("Cedar", "Wood Instruments", 42), makePreset ("Neon", "Synth Lab", 43) };

        ProcessorTestAccess::installPresets (processor(),
                                             { makePreset ("Maple Pluck", "Wood Instruments", 10),
                                               makePreset ("Glass Bell", "Glass", 11),
                                               makePreset ("Oak Drum", "Wood Instruments", 12) },
                                             std::move (user));
        // Clearing the pending change here lets the load tests tell a real load from no load.
        ProcessorTestAccess::setCurrentPreset (processor(), -1, false, "Generated", "User");
        ProcessorTestAccess::clearSoundChange (processor());
    }

    OndrelisQuorinXAudioProcessor& processor() { return *instance; }

    // Writes the favourite ids straight into the processor, without touching any file; ids are
    // "F:" or "U:" followed by a preset name.
    void setFavourites (const juce::StringArray& ids) { ProcessorTestAccess::favourites (processor()) = ids; }

    // Compared whole, so a single EXPECT_EQ covers index, factory flag, name and pending change.
    // PrintTo makes gtest print it readably on failure.
    struct Current
    {
        int index;
        bool isFactory;
        juce::String name;
        bool soundChangePending;

        bool operator== (const Current& other) const
        {
            return index == other.index && isFactory == other.isFactory && name == other.name
                   && soundChangePending == other.soundChangePending;
        }

        friend void PrintTo (const Current& c, std::ostream* os)
        {
            *os << "{index " << c.index << ", factory " << c.isFactory << ", \"" << c.name << "\", changed "
                << c.soundChangePending << '}';
        }
    };

    Current current()
    {
        return { processor().getCurrentFactoryPresetIndex(), processor().isCurrentPresetFactory(),
                 processor().getCurrentPresetName(), ProcessorTestAccess::soundChangeIsPending (processor()) };
    }

    std::unique_ptr<OndrelisQuorinXAudioProcessor> instance = std::make_unique<OndrelisQuorinXAudioProcessor>();
};

// The user presets follow the factory presets, giving 3 + 4 = 7 indices. Any index outside 0 to 6,
// including both int extremes, yields a default PresetData rather than failing.
TEST_F (PresetLists, OneIndexSpaceCoversFactoryThenUserPresets)
{
    EXPECT_EQ (processor().getBuiltInFactoryPresetCount(), 3);
    EXPECT_EQ (processor().getNumFactoryPresets(), 7);
    EXPECT_EQ (processor().getPresetData (0).name, "Maple Pluck");
    EXPECT_EQ (processor().getPresetData (2).name, "Oak Drum");
    EXPECT_EQ (processor().getPresetData (3).name, "Pad");
    EXPECT_EQ (processor().getPresetData (6).name, "Neon");

    for (const int outside : { -1, 7, std::numeric_limits<int>::min(), std::numeric_limits<int>::max() })
    {
        const auto preset = processor().getPresetData (outside);
        EXPECT_EQ (preset.name, "Resonant Origin") << outside;
        EXPECT_EQ (preset.category, "All Sounds") << outside;
        EXPECT_EQ (preset.seed, 1) << outside;
    }
}

// The category decides which presets may match, and the name must match exactly. Where several
// admitted presets share the name, as Maple Pluck does at 0 and 4, the lower index is returned
// here.
TEST_F (PresetLists, FindingAPresetAsksTheCategoryToAdmitIt)
{
    struct Case
    {
        const char* category;
        const char* name;
        int expected;
    };

    const Case cases[] {
        { "All Sounds", "Maple Pluck", 0 },      // the factory preset wins over the user preset of that name
        { "User", "Maple Pluck", 4 },            // "User" skips every factory preset
        { "Favourites", "Glass Bell", 1 },       // found whether or not it is a favourite
        { "Favourites", "Pad", 3 },
        { "Wood Instruments", "Pad", -1 },       // the user preset's own category is "User"
        { "Wood Instruments", "Cedar", 5 },      // a user preset in a factory category
        { "Glass", "Maple Pluck", -1 },
        { "Synth Lab", "Neon", 6 },
        { "glass", "Glass Bell", -1 },           // exact, case-sensitive
        { "Glass", "Glass Bell ", -1 },          // untrimmed
        { "All Sounds", "Unknown", -1 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (processor().findFactoryPresetIndex (c.category, c.name), c.expected) << c.category << " / " << c.name;
}

// A load sets all four observable values and the sound seed. Loading the current index again still
// marks a change. Invalid indices leave everything, the pending flag included, as it was.
TEST_F (PresetLists, LoadingAListedPresetMakesItCurrent)
{
    processor().loadFactoryPreset (1);
    EXPECT_EQ (current(), (Current { 1, true, "Glass Bell", true }));
    EXPECT_EQ (processor().getSoundSeed(), 11);

    ProcessorTestAccess::clearSoundChange (processor());
    processor().loadFactoryPreset (5);
    EXPECT_EQ (current(), (Current { 5, false, "Cedar", true }));

    // Loading the current preset again applies it again.
    ProcessorTestAccess::clearSoundChange (processor());
    processor().loadFactoryPreset (5);
    EXPECT_EQ (current(), (Current { 5, false, "Cedar", true }));

    ProcessorTestAccess::clearSoundChange (processor());
    for (const int invalid : { -1, 7, std::numeric_limits<int>::min(), std::numeric_limits<int>::max() })
    {
        processor().loadFactoryPreset (invalid);
        EXPECT_EQ (current(), (Current { 5, false, "Cedar", false })) << invalid;
    }
}

// With no user presets, index 3 is one past the end, so nothing loads. After a user preset is
// pushed straight into the list, the same index loads it, so the count is read at the call.
TEST_F (PresetLists, TheFirstIndexPastTheFactoryPresetsNeedsAUserPreset)
{
    installUserPresets (false);
    processor().loadFactoryPreset (3);
    EXPECT_EQ (current(), (Current { -1, false, "Generated", false }));

    ProcessorTestAccess::userPresets (processor()).push_back (makePreset ("Pad", "User", 40));
    processor().loadFactoryPreset (3);
    EXPECT_EQ (current(), (Current { 3, false, "Pad", true }));
}

// Reset loads index 0, so the name, factory flag and seed (10) all come from the first factory
// preset.
TEST_F (PresetLists, ResetMakesTheFirstPresetCurrent)
{
    processor().loadFactoryPreset (6);
    ProcessorTestAccess::clearSoundChange (processor());

    processor().resetToDefaultState();
    EXPECT_EQ (current(), (Current { 0, true, "Maple Pluck", true }));
    EXPECT_EQ (processor().getSoundSeed(), 10);
}

// Every expected index matches (from + delta + 7) % 7 computed without int overflow, with a
// generated sound's -1 counting as 0. For example, 0 - 1 + 7 = 6, and 2147483647 + 7 gives
// remainder 1. A sum still negative after one wrap, such as 0 - 8 + 7 = -1, loads nothing.
TEST_F (PresetLists, StepsWrapAroundTheWholeIndexSpace)
{
    struct Case
    {
        int from;
        int delta;
        int expected; // -2: nothing is loaded
    };

    constexpr int nothing = -2;
    const Case cases[] {
        { -1, 1, 1 },  // a generated sound steps as if from index 0
        { -1, -1, 6 },
        { 6, 1, 0 },
        { 2, 3, 5 },
        { 0, -7, 0 },
        { 0, 15, 1 },
        { 0, -8, nothing }, // the sum is negative, so is its remainder
        { 3, std::numeric_limits<int>::min(), nothing },
        { 0, std::numeric_limits<int>::max(), 1 },
    };

    for (const auto& c : cases)
    {
        // Every case starts from a known preset with no pending change, so the nothing-loaded
        // cases can check that nothing moved.
        ProcessorTestAccess::setCurrentPreset (processor(), c.from, false, "Before", "User");
        ProcessorTestAccess::clearSoundChange (processor());

        processor().loadNextFactoryPreset (c.delta);

        if (c.expected == nothing)
            EXPECT_EQ (current(), (Current { c.from, false, "Before", false })) << c.from << " + " << c.delta;
        else
            EXPECT_EQ (current().index, c.expected) << c.from << " + " << c.delta;
    }
}

// The three fixed entries come first. After them each other category appears once, in order of
// first appearance across the factory list and then the user list. Synth Lab comes only from a
// user preset, so it goes when the user presets do.
TEST_F (PresetLists, CategoriesStartWithTheFixedThreeThenFollowTheLists)
{
    EXPECT_EQ (processor().getFactoryCategories(),
               juce::StringArray ({ "All Sounds", "Favourites", "User", "Wood Instruments", "Glass", "Synth Lab" }));

    installUserPresets (false);
    EXPECT_EQ (processor().getFactoryCategories(),
               juce::StringArray ({ "All Sounds", "Favourites", "User", "Wood Instruments", "Glass" }));
}

// Favourites come first in index order, not in the order of the ids (Oak Drum at 2 before Pad at
// 3). The remaining presets follow in index order, and an unknown category gives an empty list.
TEST_F (PresetLists, NameListsPutFavouritesFirst)
{
    EXPECT_TRUE (processor().getFactoryPresetNames ("Favourites").isEmpty());

    setFavourites ({ "U:Pad", "F:Oak Drum" });

    const std::pair<const char*, juce::StringArray> cases[] {
        { "Favourites", { "Oak Drum", "Pad" } },
        { "All Sounds", { "Oak Drum", "Pad", "Maple Pluck", "Glass Bell", "Maple Pluck", "Cedar", "Neon" } },
        { "Wood Instruments", { "Oak Drum", "Maple Pluck", "Cedar" } },
        { "User", { "Pad", "Maple Pluck", "Cedar", "Neon" } },
        { "Nobody's", {} },
    };

    for (const auto& [category, expected] : cases)
        EXPECT_EQ (processor().getFactoryPresetNames (category), expected) << category;
}

// The look-ups behind the queries follow every change of the lists: presets
// added, replaced under their name in another category, and favourites.
TEST_F (PresetLists, QueriesFollowEveryChangeOfTheLists)
{
    ASSERT_EQ (processor().findFactoryPresetIndex ("Wood Instruments", "Cedar"), 5);
    ASSERT_EQ (processor().findFactoryPresetIndex ("All Sounds", "Quartz"), -1);

    // The lists are edited in place behind the processor's back. Cedar (user index 2, overall 5)
    // moves to Synth Lab, and Quartz becomes index 7 in a new category.
    auto& user = ProcessorTestAccess::userPresets (processor());
    user[2].category = "Synth Lab";
    user.push_back (makePreset ("Quartz", "Crystal", 44));

    EXPECT_EQ (processor().findFactoryPresetIndex ("Wood Instruments", "Cedar"), -1);
    EXPECT_EQ (processor().findFactoryPresetIndex ("Synth Lab", "Cedar"), 5);
    EXPECT_EQ (processor().findFactoryPresetIndex ("Crystal", "Quartz"), 7);
    EXPECT_EQ (processor().getFactoryCategories(),
               juce::StringArray ({ "All Sounds", "Favourites", "User", "Wood Instruments", "Glass", "Synth Lab", "Crystal" }));

    const quorin::test::ScopedUserDataFolder userData; // for the favourites file
    processor().loadFactoryPreset (7);
    // The toggle returns the new state: true when the current preset becomes a favourite, false
    // when it is removed.
    EXPECT_TRUE (processor().toggleCurrentPresetFavourite());
    EXPECT_EQ (processor().getFactoryPresetNames ("Favourites"), juce::StringArray { "Quartz" });
    EXPECT_FALSE (processor().toggleCurrentPresetFavourite());
    EXPECT_TRUE (processor().getFactoryPresetNames ("Favourites").isEmpty());
}

// Factory presets of one name in several categories: each category finds its
// own, and a mark on the name marks them all.
TEST_F (PresetLists, PresetsSharingANameAreFoundByTheirCategory)
{
    // The three factory Bells take indices 0 to 2 and the user Bell takes 3. The single "F:Bell"
    // id covers every factory Bell but not the user one, so Favourites lists three.
    ProcessorTestAccess::installPresets (processor(),
                                         { makePreset ("Bell", "Glass", 1), makePreset ("Bell", "Metal", 2),
                                           makePreset ("Bell", "Wood Instruments", 3) },
                                         { makePreset ("Bell", "User", 4) });
    setFavourites ({ "F:Bell" });

    EXPECT_EQ (processor().findFactoryPresetIndex ("Metal", "Bell"), 1);
    EXPECT_EQ (processor().findFactoryPresetIndex ("Wood Instruments", "Bell"), 2);
    EXPECT_EQ (processor().findFactoryPresetIndex ("User", "Bell"), 3);
    EXPECT_EQ (processor().findFactoryPresetIndex ("All Sounds", "Bell"), 0);
    EXPECT_EQ (processor().getFactoryPresetNames ("All Sounds"), juce::StringArray ({ "Bell", "Bell", "Bell", "Bell" }));
    EXPECT_EQ (processor().getFactoryPresetNames ("Favourites"), juce::StringArray ({ "Bell", "Bell", "Bell" }));
}

// The letter case of the prefix or name, a space after the colon, and a trailing space each stop
// an id from matching. None of these marks a preset, while Glass Bell is still listed under its
// own category.
TEST_F (PresetLists, FavouriteIdsMatchExactly)
{
    setFavourites ({ "f:Glass Bell", "F: Glass Bell", "F:glass bell", "u:Pad", "U:Pad " });

    EXPECT_TRUE (processor().getFactoryPresetNames ("Favourites").isEmpty());
    EXPECT_EQ (processor().getFactoryPresetNames ("Glass"), juce::StringArray ({ "Glass Bell" }));
}
} // namespace
