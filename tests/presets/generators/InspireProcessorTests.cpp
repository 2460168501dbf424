/*
 * Checks how the processor hands out generated sounds. Inspire and evolve share one counter per
 * processor for the numbers in the names. Each sound carries a seed that rebuilds it through
 * generateInspiredSound with the same number. A generated sound changes nothing in the processor
 * until it is applied, and once applied it belongs to no factory preset.
 */
#include <gtest/gtest.h>

#include "presets/generators/InspireArchetypes.h"
#include "presets/generators/InspireGenerator.h"
#include "processor/PluginProcessor.h"
#include "support/PresetRecordText.h"

namespace
{
// Compares against each of the numArchetypes names, so a name matches only when it is exactly an
// archetype name.
bool isArchetypeName (const juce::String& name)
{
    for (int a = 0; a < ondrelis::inspire::numArchetypes; ++a)
        if (name == ondrelis::inspire::getArchetype (a).name)
            return true;
    return false;
}
} // namespace

TEST (InspireProcessor, InspireAndEvolveNumberTheirSoundsWithOneCounter)
{
    OndrelisQuorinXAudioProcessor processor;

    const auto first = processor.createRandomOndrelisPreset();
    const auto evolved = processor.evolveCurrentOndrelisPreset();
    const auto third = processor.createRandomOndrelisPreset();

    EXPECT_TRUE (first.name.endsWith (" 1")) << first.name;
    // Dropping two characters removes the " 1" suffix; this works only while the number has a
    // single digit.
    EXPECT_TRUE (isArchetypeName (first.name.dropLastCharacters (2))) << first.name;
    EXPECT_EQ (evolved.name, "Evolved Quorin 2");
    EXPECT_TRUE (third.name.endsWith (" 3")) << third.name;
    EXPECT_TRUE (isArchetypeName (third.name.dropLastCharacters (2))) << third.name;

    // Each processor counts from 1 on its own.
    OndrelisQuorinXAudioProcessor another;
    EXPECT_EQ (another.evolveCurrentOndrelisPreset().name, "Evolved Quorin 1");
}

TEST (InspireProcessor, EachSoundIsRebuiltFromTheSeedItCarries)
{
    OndrelisQuorinXAudioProcessor processor;

    const auto first = processor.createRandomOndrelisPreset();
    const auto second = processor.createRandomOndrelisPreset();

    // The index passed must equal the counter value the processor used, since the name is built
    // from it.
    EXPECT_TRUE (quorin::test::samePresetData (ondrelis::generateInspiredSound (first.seed, 1), first));
    EXPECT_TRUE (quorin::test::samePresetData (ondrelis::generateInspiredSound (second.seed, 2), second));
    EXPECT_NE (first.seed, second.seed);
}

TEST (InspireProcessor, GeneratingLeavesTheCurrentSoundAloneUntilApplied)
{
    OndrelisQuorinXAudioProcessor processor;
    const auto nameBefore = processor.getProgramName (0);
    const auto seedBefore = processor.getSoundSeed();

    const auto inspired = processor.createRandomOndrelisPreset();
    EXPECT_EQ (processor.getProgramName (0), nameBefore);
    EXPECT_EQ (processor.getSoundSeed(), seedBefore);

    processor.applyPresetData (inspired);
    EXPECT_EQ (processor.getProgramName (0), inspired.name);
    EXPECT_EQ (processor.getSoundSeed(), inspired.seed);

    // Applied, a generated sound belongs to no preset list.
    EXPECT_EQ (processor.getCurrentFactoryPresetIndex(), -1);
    EXPECT_FALSE (processor.isCurrentPresetFactory());
    // Applying a generated sound does not add it to the factory list.
    EXPECT_EQ (processor.getNumFactoryPresets(), processor.getBuiltInFactoryPresetCount());
}
