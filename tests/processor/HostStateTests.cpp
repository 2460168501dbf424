/*
 * Checks how a saved host state restores parameters and the preset bookkeeping: index, factory
 * flag, name, category and seed. A fixture owns one processor, can append user presets to its
 * list, and gathers the bookkeeping into one comparable record. It loads a state while reporting
 * whether that load asked the engine to restart. The tests cover exact round trips, and states
 * written by older versions: no preset child, old matrix target numbers, the old saver switch.
 * They also cover foreign documents near the reader's limits, and current-form states whose index
 * or name no longer matches today's lists.
 */
#include <gtest/gtest.h>

#include "support/HostStateFixtures.h"
#include "support/JucePrinters.h"
#include "support/ProcessorTestAccess.h"

#include <functional>
#include <memory>
#include <string>

namespace
{
using quorin::test::loadState;
using quorin::test::makePreset;
using quorin::test::parameterValues;
using quorin::test::ProcessorTestAccess;
using quorin::test::saveState;
using quorin::test::scrambleParameters;
using quorin::test::stateFromXmlText;

// 2^53 + 12345 = 9007199254753337 is odd, and above 2^53 doubles hold only even integers. So this
// seed comes back exactly only if it is never passed through a double.
constexpr juce::int64 seedBeyondDoublePrecision = (juce::int64 (1) << 53) + 12345;

class HostState : public ::testing::Test
{
protected:
    OndrelisQuorinXAudioProcessor& processor() { return *instance; }

    int factoryCount() { return processor().getBuiltInFactoryPresetCount(); }

    // User presets get seeds counting up from 9000, one per preset added.
    void addUserPresets (int count)
    {
        for (int i = 0; i < count; ++i)
            ProcessorTestAccess::userPresets (processor()).push_back (makePreset ("User Sound " + juce::String (i), "User", 9000 + i));
    }

    // The bookkeeping a state restores, in one comparable record.
    struct Bookkeeping
    {
        int index;
        bool isFactory;
        juce::String name;
        juce::String category;
        // A 64-bit integer, so seeds beyond double precision compare exactly.
        juce::int64 seed;

        bool operator== (const Bookkeeping& o) const
        {
            return index == o.index && isFactory == o.isFactory && name == o.name && category == o.category && seed == o.seed;
        }

        // Lets gtest print the record readably in failure messages.
        friend void PrintTo (const Bookkeeping& b, std::ostream* os)
        {
            *os << "{index " << b.index << ", factory " << b.isFactory << ", \"" << b.name << "\" in \"" << b.category
                << "\", seed " << b.seed << '}';
        }
    };

    Bookkeeping bookkeeping()
    {
        return { processor().getCurrentFactoryPresetIndex(), processor().isCurrentPresetFactory(),
                 processor().getCurrentPresetName(), processor().getCurrentPresetCategory(), processor().getSoundSeed() };
    }

    // Loads a state and reports whether it asked the engine to restart.
    bool load (const juce::MemoryBlock& state)
    {
        // Cleared first, so the result reflects only this load.
        ProcessorTestAccess::clearSoundChange (processor());
        loadState (processor(), state);
        return ProcessorTestAccess::soundChangeIsPending (processor());
    }

    // The fallback -1000 marks an id the processor does not know.
    float parameter (const char* id) { return processor().getFloatParameter (id, -1000.0f); }

    std::unique_ptr<OndrelisQuorinXAudioProcessor> instance = std::make_unique<OndrelisQuorinXAudioProcessor>();
};

TEST_F (HostState, ASavedStateBringsBackEveryParameterAndTheBookkeeping)
{
    addUserPresets (2);
    // Index factoryCount() is the first user preset, so this is the second of the two just added.
    const int userIndex = factoryCount() + 1;

    for (const int index : { 5, userIndex })
    {
        processor().loadFactoryPreset (index);
        scrambleParameters (processor(), index);
        // Adding the index gives each pass its own seed beyond double precision.
        ProcessorTestAccess::setSoundSeed (processor(), seedBeyondDoublePrecision + index);

        const auto saved = saveState (processor());
        const auto savedParameters = parameterValues (processor());
        const auto savedBookkeeping = bookkeeping();
        // Confirms that loadFactoryPreset also selects a user preset through the same index space.
        ASSERT_EQ (savedBookkeeping.index, index);

        // Somewhere else entirely.
        processor().loadFactoryPreset (9);
        scrambleParameters (processor(), 1000 + index);
        // Without a difference here, the restore below would pass trivially.
        ASSERT_NE (parameterValues (processor()), savedParameters);

        // True means the load asked the engine to restart with the restored sound.
        EXPECT_TRUE (load (saved));
        EXPECT_EQ (parameterValues (processor()), savedParameters) << "preset " << index;
        EXPECT_EQ (bookkeeping(), savedBookkeeping) << "preset " << index;

        // Saving right after loading gives the same bytes.
        const auto savedAgain = saveState (processor());
        // On failure, the first 600 characters of both states are printed side by side.
        EXPECT_TRUE (savedAgain == saved) << "preset " << index << "\n"
                                          << quorin::test::stateXmlText (saved).substring (0, 600) << "\n"
                                          << quorin::test::stateXmlText (savedAgain).substring (0, 600);
    }
}

// A state from an older version names only some parameters: the others keep
// the values they had. A project saved after that holds those values too, so
// it reopens with the same sound in an instance that has another.
TEST_F (HostState, AStateSavedAfterAnOlderOneHoldsEveryParameter)
{
    processor().loadFactoryPreset (11);
    scrambleParameters (processor(), 11);
    // The result is discarded; the call only mirrors a host saving in between.
    saveState (processor()); // as a host does now and then
    // Only cutoff and the index are named, so every other parameter keeps its scrambled value from
    // preset 11.
    load (stateFromXmlText ("<Parameters factoryPresetIndex=\"3\"><PARAM id=\"cutoff\" value=\"1200\"/></Parameters>"));
    const auto saved = saveState (processor());
    const auto savedParameters = parameterValues (processor());

    auto elsewhere = std::make_unique<OndrelisQuorinXAudioProcessor>();
    elsewhere->loadFactoryPreset (9);
    // Scrambled with a different seed than the first instance, so matching values can only come
    // from the saved state.
    scrambleParameters (*elsewhere, 9);
    loadState (*elsewhere, saved);
    EXPECT_EQ (parameterValues (*elsewhere), savedParameters);
    // Byte-equal output shows that the second instance stores exactly what it read.
    EXPECT_TRUE (saveState (*elsewhere) == saved);
}

// A foreign state the reader takes, near its limits: what the instrument
// saves after it holds only what it reads back, so the project opens again.
TEST_F (HostState, AStateSavedAfterAForeignOneOpensAgain)
{
    // Concatenates piece(0) to piece(count - 1), letting each piece carry its own number so that
    // names stay distinct.
    const auto repeated = [] (const std::function<std::string (int)>& piece, int count)
    {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += piece (i);
        return text;
    };

    // Each case pairs a label for the failure trace with one foreign document.
    const struct
    {
        const char* label;
        std::string document;
    } cases[] {
        { "attributes near the limit in all",
          "<Parameters " + repeated ([] (int i) { return "r" + std::to_string (i) + "=\"1\" "; }, 4000) + ">"
              + "<PARAM id=\"cutoff\" value=\"1200\" "
              + repeated ([] (int i) { return "x" + std::to_string (i) + "=\"1\" "; }, 4000) + "/></Parameters>" },
        { "elements near the limit",
          "<Parameters>" + repeated ([] (int i) { return "<junk n=\"" + std::to_string (i) + "\"><deeper/></junk>"; }, 780)
              + "</Parameters>" },
        { "one parameter named many times",
          "<Parameters>" + repeated ([] (int) { return std::string ("<PARAM id=\"cutoff\" value=\"900\"/>"); }, 2000)
              + "</Parameters>" },
    };

    for (const auto& c : cases)
    {
        // Names the case in any failure below.
        SCOPED_TRACE (c.label);
        processor().loadFactoryPreset (4);
        // True here shows the reader accepted the document instead of rejecting it whole.
        ASSERT_TRUE (load (stateFromXmlText (c.document))) << "the reader takes the foreign state";
        const auto saved = saveState (processor());
        const auto savedParameters = parameterValues (processor());

        OndrelisQuorinXAudioProcessor elsewhere;
        elsewhere.loadFactoryPreset (9);
        scrambleParameters (elsewhere, 9);
        loadState (elsewhere, saved);
        EXPECT_EQ (parameterValues (elsewhere), savedParameters);
        // Besides the parameters, the preset name must also travel through the re-saved state.
        EXPECT_EQ (elsewhere.getCurrentPresetName(), processor().getCurrentPresetName());
    }
}

TEST_F (HostState, TheStateCarriesTheBookkeepingAndTheSoundAsAPresetChild)
{
    processor().loadFactoryPreset (3);
    // Parses the saved bytes back as XML, to inspect their layout.
    const auto xml = juce::parseXML (quorin::test::stateXmlText (saveState (processor())));
    ASSERT_NE (xml, nullptr);

    EXPECT_TRUE (xml->hasTagName ("Parameters"));
    EXPECT_EQ (xml->getIntAttribute ("factoryPresetIndex"), 3);
    EXPECT_EQ (xml->getStringAttribute ("currentPresetName"), processor().getPresetData (3).name);
    EXPECT_EQ (xml->getStringAttribute ("currentPresetCategory"), processor().getPresetData (3).category);
    EXPECT_EQ (xml->getStringAttribute ("currentPresetIsFactory"), "1");
    // States with neither this version nor a preset child are read as legacy ones, as the tests
    // below show.
    EXPECT_EQ (xml->getStringAttribute ("presetStateVersion"), "2");

    auto* last = xml->getChildElement (xml->getNumChildElements() - 1);
    ASSERT_NE (last, nullptr);
    EXPECT_TRUE (last->hasTagName ("ONDRELIS_QUORIN_PRESET")) << "the sound follows the parameter entries";
    // The seed is written as the decimal text of the 64-bit value.
    EXPECT_EQ (last->getStringAttribute ("seed"), juce::String (processor().getPresetData (3).seed));
    // A PARAM entry is present besides the preset child.
    EXPECT_EQ (xml->getChildByName ("PARAM")->getTagName(), "PARAM");
}

//==============================================================================
// States written before the sound was stored with them: no preset child and
// no version. The seed comes from the preset index of that time.
TEST_F (HostState, ALegacyIndexGivesTheSeedOfItsPlaceInTheOldBank)
{
    processor().loadFactoryPreset (4);
    // The state names index 137 and a factory flag, but no category, no version and no preset
    // child.
    EXPECT_TRUE (load (stateFromXmlText (R"(<Parameters factoryPresetIndex="137" currentPresetName="Old Name" currentPresetIsFactory="1"/>)")));
    // The index is dropped and the sound becomes unlisted. The category is absent from the state,
    // so preset 4's category stays. For index 137 the expected seed adds 2 * 1000 + 37 to a fixed
    // base.
    EXPECT_EQ (bookkeeping(), (Bookkeeping { -1, false, "Old Name", processor().getPresetData (4).category,
                                             0x4F5150000LL + 2 * 1000 + 37 }));
}

TEST_F (HostState, ALegacyIndexBeyondTheOldBankKeepsTheSeed)
{
    // With 280 factory and 40 user presets the lists hold 320 entries, so 305 still names a user
    // preset today.
    ASSERT_EQ (factoryCount(), 280);
    addUserPresets (40);
    ProcessorTestAccess::setSoundSeed (processor(), 777);

    // Even so, a legacy 305 leaves the seed at 777 and makes the sound unlisted.
    EXPECT_TRUE (load (stateFromXmlText (R"(<Parameters factoryPresetIndex="305" currentPresetIsFactory="1"/>)")));
    EXPECT_EQ (processor().getSoundSeed(), 777);
    EXPECT_EQ (processor().getCurrentFactoryPresetIndex(), -1);
    EXPECT_FALSE (processor().isCurrentPresetFactory());

    // Past the end of today's lists as well.
    EXPECT_TRUE (load (stateFromXmlText (R"(<Parameters factoryPresetIndex="9999" currentPresetIsFactory="1"/>)")));
    EXPECT_EQ (processor().getSoundSeed(), 777);
    EXPECT_EQ (processor().getCurrentFactoryPresetIndex(), -1);
    EXPECT_FALSE (processor().isCurrentPresetFactory());
}

TEST_F (HostState, OlderMatrixTargetNumbersLoadAsTodaysTargets)
{
    // Root properties of the oldest states, and parameter entries that an
    // older numbering wrote (the framework alone would clamp 305 to 164).
    EXPECT_TRUE (load (stateFromXmlText (
        R"(<Parameters matrix3Target="305" matrix4Target="200" matrix8Target="305">)"
        R"(<PARAM id="matrix5Target" value="305"/><PARAM id="matrix6Target" value="200"/>)"
        R"(<PARAM id="matrix7Target" value="37"/><PARAM id="matrix8Target" value="12"/>)"
        R"(<PARAM id="matrix9Target" value="341"/><PARAM id="matrix10Target" value="164"/></Parameters>)")));

    // The 305 from the root property converts to 132, as it does from a parameter entry below; 200
    // converts to 0.
    EXPECT_EQ (parameter ("matrix3Target"), 132.0f);
    EXPECT_EQ (parameter ("matrix4Target"), 0.0f);
    EXPECT_EQ (parameter ("matrix5Target"), 132.0f);
    EXPECT_EQ (parameter ("matrix6Target"), 0.0f);
    // 37, 12 and 164 lie within today's 0 to 164 and pass unchanged.
    EXPECT_EQ (parameter ("matrix7Target"), 37.0f);
    EXPECT_EQ (parameter ("matrix8Target"), 12.0f) << "the parameter entry wins over an old root property";
    // The expected value comes from the library's own conversion instead of a fixed number.
    EXPECT_EQ (parameter ("matrix9Target"), static_cast<float> (ondrelis::remapLegacyMatrixTarget (341)));
    EXPECT_EQ (parameter ("matrix10Target"), 164.0f);

    // The root keeps the converted numbers as whole numbers.
    const auto xml = juce::parseXML (quorin::test::stateXmlText (saveState (processor())));
    // Compared as text, so the root must hold exactly "132".
    EXPECT_EQ (xml->getStringAttribute ("matrix3Target"), "132");
    EXPECT_EQ (xml->getStringAttribute ("matrix4Target"), "0");
}

TEST_F (HostState, TheOlderSaverSwitchBecomesTheCpuSaverMode)
{
    struct Case
    {
        const char* state;
        int expectedMode;
    };

    // Before each load the mode is Ultra Saver (3); a state without any mode
    // restores the default, Optimal (1).
    const Case cases[] {
        { R"(<Parameters cpuSaver="1"/>)", 2 },
        { R"(<Parameters cpuSaver="0.4"/>)", 1 },
        { R"(<Parameters cpuSaver="nan"/>)", 1 },
        { R"(<Parameters cpuSaver="1" performanceMode="0"/>)", 0 },
        { R"(<Parameters cpuSaver="1" performanceMode="nan"/>)", 2 },
        { R"(<Parameters performanceMode="3"/>)", 3 },
        { R"(<Parameters><PARAM id="cpuSaver" value="1"/></Parameters>)", 2 },
        // A state saved after loading an old one still carries the old root
        // switch; the stored mode wins.
        { R"(<Parameters cpuSaver="1" presetStateVersion="2"><PARAM id="performanceMode" value="0"/></Parameters>)", 0 },
    };

    for (const auto& c : cases)
    {
        // Starting from 3 each time shows what the load decided. A cpuSaver of 0.4 or nan gives 1,
        // and a cpuSaver of 1 gives 2. An explicit performanceMode wins, unless it is itself nan.
        processor().setFloatParameter ("performanceMode", 3.0f);
        EXPECT_TRUE (load (stateFromXmlText (c.state)));
        EXPECT_EQ (processor().getPerformanceMode(), c.expectedMode) << c.state;
    }
}

//==============================================================================
// Current-form states: the index is checked against today's lists and the
// name looked up again.
TEST_F (HostState, AnUnknownUserPresetNameKeepsItsStoredIndex)
{
    addUserPresets (1);
    // One user preset was added, so it sits at index factoryCount().
    const int userIndex = factoryCount();
    const auto userSeed = processor().getPresetData (userIndex).seed;

    // The name matches nothing listed, yet the stored index is kept, together with the name and
    // category from the state.
    EXPECT_TRUE (load (stateFromXmlText ("<Parameters presetStateVersion=\"2\" factoryPresetIndex=\"" + juce::String (userIndex)
                                         + "\" currentPresetName=\"Lost Pad\" currentPresetCategory=\"User\" currentPresetIsFactory=\"0\"/>")));
    // With no preset child, the seed comes from the preset listed at that index.
    EXPECT_EQ (bookkeeping(), (Bookkeeping { userIndex, false, "Lost Pad", "User", userSeed }))
        << "without a stored sound the seed is the listed preset's";
}

TEST_F (HostState, AnIndexPastTheListsIsFoundAgainByName)
{
    const auto known = processor().getPresetData (7);
    // A distinctive seed shows whether the load replaces it.
    ProcessorTestAccess::setSoundSeed (processor(), 55);

    EXPECT_TRUE (load (stateFromXmlText ("<Parameters presetStateVersion=\"2\" factoryPresetIndex=\"9999\" currentPresetName=\""
                                         + known.name + "\" currentPresetCategory=\"" + known.category
                                         + "\" currentPresetIsFactory=\"1\"/>")));
    // 9999 matches no list entry, so the name and category find preset 7, while the seed stays 55.
    EXPECT_EQ (bookkeeping(), (Bookkeeping { 7, true, known.name, known.category, 55 }));

    // A factory name the bank no longer has makes the sound an unlisted one.
    EXPECT_TRUE (load (stateFromXmlText (R"(<Parameters presetStateVersion="2" factoryPresetIndex="7" currentPresetName="Retired Bell" currentPresetCategory="Glass" currentPresetIsFactory="1"/>)")));
    // Here index 7 is listed, so the seed becomes preset 7's. The unmatched name still leaves
    // index -1 and no factory flag.
    EXPECT_EQ (bookkeeping(), (Bookkeeping { -1, false, "Retired Bell", "Glass", known.seed }));
}

TEST_F (HostState, TheStoredSoundGivesTheNameCategoryAndSeed)
{
    ondrelis::PresetData stored;
    stored.name = "Stored Sound";
    stored.category = "User";
    // A negative seed beyond double precision, carried by the child rather than by the root.
    stored.seed = -seedBeyondDoublePrecision;
    auto xml = juce::ValueTree ("Parameters").createXml();
    xml->setAttribute ("currentPresetName", "Root Name");
    xml->setAttribute ("factoryPresetIndex", 2);
    // The child is the preset element built from the record, added under a root that has only a
    // name and an index.
    xml->addChildElement (processor().presetDataToValueTree (stored).createXml().release());

    EXPECT_TRUE (load (stateFromXmlText (xml->toString())));
    // Name and category come from the child, overriding "Root Name", while index 2 is kept from
    // the root.
    EXPECT_EQ (bookkeeping(), (Bookkeeping { 2, false, "Stored Sound", "User", stored.seed }))
        << "a child makes the state current-form even without a version";
}
} // namespace
