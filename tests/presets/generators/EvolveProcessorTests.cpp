#include <gtest/gtest.h>

#include "presets/generators/InspireGenerator.h"
#include "processor/PluginProcessor.h"

TEST (EvolveProcessor, KeepsTheSeedOfTheCurrentSound)
{
    OndrelisQuorinXAudioProcessor processor;
    const auto seed = processor.getSoundSeed();

    const auto evolved = processor.evolveCurrentOndrelisPreset();
    EXPECT_EQ (evolved.seed, seed);
    EXPECT_EQ (evolved.category, "All Sounds");
    EXPECT_EQ (evolved.name, "Evolved Quorin 1");
}

// EVOLVE starts from what the parameters hold, so a sound just applied is the
// origin even before a block has copied it into the current sound.
TEST (EvolveProcessor, StartsFromTheSoundTheParametersHold)
{
    OndrelisQuorinXAudioProcessor processor;
    auto origin = ondrelis::generateInspiredSound (4000012, 1);
    origin.seed = 123456789012345LL;
    origin.delayTime = 0.777f;
    origin.reverbDamp = 0.333f;
    processor.applyPresetData (origin);

    for (int i = 0; i < 20; ++i)
    {
        const auto evolved = processor.evolveCurrentOndrelisPreset();
        EXPECT_EQ (evolved.seed, 123456789012345LL);
        EXPECT_EQ (evolved.category, "All Sounds");
        EXPECT_NEAR (evolved.delayTime, 0.777f, 0.0006f);
        EXPECT_NEAR (evolved.reverbDamp, 0.333f, 0.0006f);
        EXPECT_NEAR (evolved.cutoff, origin.cutoff, 1300.5f);
        EXPECT_NEAR (evolved.tone, origin.tone, 0.0806f);
    }

    // Applied, the relative becomes the origin of the next step.
    const auto evolved = processor.evolveCurrentOndrelisPreset();
    processor.applyPresetData (evolved);
    EXPECT_EQ (processor.getProgramName (0), evolved.name);
    EXPECT_EQ (processor.evolveCurrentOndrelisPreset().name, "Evolved Quorin 22");
}
