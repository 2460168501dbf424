// Every file the instrument writes, it reads back: a preset whose name holds
// U+FFFE or U+FFFF (characters UTF-8 encodes, which the framework's writer
// puts by number) is saved, listed and starred, and a project with it current
// reopens with its name and every parameter.

#include <gtest/gtest.h>

#include "support/HostStateFixtures.h"
#include "support/PresetFileFixtures.h"
#include "support/UserDataFolder.h"

#include <string>

namespace
{
using quorin::test::writeBytes;

TEST (FilesThePluginWrites, NamesWithUFFFEOrUFFFFAreSavedListedStarredAndRestored)
{
    const struct
    {
        const char* label;
        std::string nameInFile;
        std::string name;
    } cases[] {
        { "raw U+FFFF", "A\xef\xbf\xbf" "B", "A\xef\xbf\xbf" "B" },
        { "raw U+FFFE and U+FFFF", "\xef\xbf\xbe Pad \xef\xbf\xbf", "\xef\xbf\xbe Pad \xef\xbf\xbf" },
        { "U+FFFE by number", "A&#xFFFE;B", "A\xef\xbf\xbe" "B" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        const quorin::test::ScopedUserDataFolder userData;
        const auto name = juce::String::fromUTF8 (c.name.data(), static_cast<int> (c.name.size()));
        const auto sent = userData.home().getChildFile ("sent.adpreset");
        writeBytes (sent, "<ONDRELIS_QUORIN_PRESET name=\"" + c.nameInFile + "\" category=\"User\" seed=\"7\"/>");

        juce::MemoryBlock state;
        std::map<std::string, float> values;

        {
            OndrelisQuorinXAudioProcessor p;
            ASSERT_TRUE (p.loadUserPresetFromFile (sent));
            ASSERT_EQ (p.getCurrentPresetName(), name);

            const auto saved = p.getUserPresetFileForName (name);
            ASSERT_TRUE (p.saveCurrentPresetToFile (saved, name, "User"));
            ASSERT_TRUE (p.loadUserPresetFromFile (saved)) << "the saved file is refused";
            EXPECT_TRUE (p.toggleCurrentPresetFavourite());

            p.getParameters()[3]->setValueNotifyingHost (0.123f);
            state = quorin::test::saveState (p);
            values = quorin::test::parameterValues (p);
        }

        OndrelisQuorinXAudioProcessor fresh;
        EXPECT_TRUE (fresh.getFactoryPresetNames ("User").contains (name));
        EXPECT_TRUE (fresh.getFactoryPresetNames ("Favourites").contains (name));
        EXPECT_TRUE (fresh.isPresetFavourite (name, false));

        // The project reopens in an instance holding another sound.
        fresh.loadFactoryPreset (9);
        quorin::test::loadState (fresh, state);
        EXPECT_EQ (fresh.getCurrentPresetName(), name);
        EXPECT_FALSE (fresh.isCurrentPresetFactory());
        EXPECT_EQ (quorin::test::parameterValues (fresh), values);
        EXPECT_FLOAT_EQ (fresh.getParameters()[3]->getValue(), 0.123f);
    }
}
} // namespace
