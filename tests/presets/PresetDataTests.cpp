/*
 * Pins the values a default PresetData holds, checks that copies and moves carry their own strings
 * and arrays, and checks that fields hold whatever is assigned without clamping.
 */
#include <gtest/gtest.h>

#include "presets/PresetData.h"

#include <type_traits>

using ondrelis::PresetData;

TEST (PresetData, DefaultConstructionGivesTheSoundDefaults)
{
    const PresetData sound;

    EXPECT_EQ (sound.name, "Resonant Origin");
    EXPECT_EQ (sound.category, "All Sounds");
    EXPECT_EQ (sound.seed, 1);
    EXPECT_EQ (sound.morphMode, 3);
    EXPECT_EQ (sound.unisonVoices, 4);
    EXPECT_EQ (sound.cutoff, 3200.0f);
    EXPECT_EQ (sound.noiseFilterCutoff, 9000.0f);
    EXPECT_FALSE (sound.infinite);
    EXPECT_FALSE (sound.breathe);
    EXPECT_FALSE (sound.lfo2Enabled);

    // Every route defaults to source 0, target 0 and amount 1.
    for (int route = 0; route < ondrelis::numMatrixRoutes; ++route)
    {
        EXPECT_EQ (sound.matrixSources[(size_t) route], 0);
        EXPECT_EQ (sound.matrixTargets[(size_t) route], 0);
        EXPECT_EQ (sound.matrixAmounts[(size_t) route], 1.0f);
    }
}

// Each of these is lower than the value CaptureSoundTests expects from the matching parameter at
// its default, for example drift 0.12 here against 0.25 there.
TEST (PresetData, SevenDefaultsSitBelowTheirParameterDefaults)
{
    const PresetData sound;

    EXPECT_EQ (sound.drift, 0.12f);
    EXPECT_EQ (sound.lfo1Depth, 0.055f);
    EXPECT_EQ (sound.lfo2Depth, 0.015f);
    EXPECT_EQ (sound.lfo3Depth, 0.035f);
    EXPECT_EQ (sound.rnd1Depth, 0.1f);
    EXPECT_EQ (sound.rnd2Depth, 0.075f);
    EXPECT_EQ (sound.rnd3Depth, 0.05f);
}

TEST (PresetData, CopiesAreIndependentTextsIncluded)
{
    // A non-throwing move lets std::vector move PresetData elements when it grows, instead of
    // copying them.
    static_assert (std::is_nothrow_move_constructible_v<PresetData>);
    static_assert (! std::is_polymorphic_v<PresetData>);

    PresetData source;
    source.name = "Bell Garden";
    source.matrixTargets[3] = 17;

    PresetData copy = source;
    // Appending in place to the copy's name must leave the source's text as it was.
    copy.name << " 2";
    copy.category = "User";
    copy.matrixTargets[3] = 18;
    copy.matrixAmounts[0] = -0.5f;
    copy.aether = 0.9f;

    EXPECT_EQ (source.name, "Bell Garden");
    EXPECT_EQ (source.category, "All Sounds");
    EXPECT_EQ (source.matrixTargets[3], 17);
    EXPECT_EQ (source.matrixAmounts[0], 1.0f);
    EXPECT_EQ (source.aether, 0.35f);

    PresetData moved = std::move (copy);
    EXPECT_EQ (moved.name, "Bell Garden 2");
    EXPECT_EQ (moved.matrixTargets[3], 18);
}

// A morph mode of 9 and a route target of 305 survive a copy unchanged.
TEST (PresetData, HoldsOutOfRangeValuesAsSet)
{
    PresetData sound;
    sound.morphMode = 9;
    sound.matrixTargets[0] = 305;

    const PresetData copy = sound;
    EXPECT_EQ (copy.morphMode, 9);
    EXPECT_EQ (copy.matrixTargets[0], 305);
}
