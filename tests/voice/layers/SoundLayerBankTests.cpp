// The morph wavetable bank: its four normalised tables and how a read
// interpolates in phase and in morph position.

#include "voice/layers/MorphWavetableBank.h"
#include "voice/layers/WaveShapes.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace ondrelis;

constexpr double twoPi = 6.283185307179586;

const auto& table (int t) { return getMorphWavetableBank().tables[static_cast<size_t> (t)]; }

// Table t read at a fractional index, as the bank interpolates.
float readAt (int t, int i, float r)
{
    const float a = table (t)[static_cast<size_t> (i & 255)];
    return a + (table (t)[static_cast<size_t> ((i + 1) & 255)] - a) * r;
}

double phaseOfIndex (double index) { return twoPi * index / 256.0; }
} // namespace

TEST (MorphWavetableBank, EveryTablePeaksAtExactlyOne)
{
    for (int t = 0; t < MorphWavetableBank::numTables; ++t)
    {
        float peak = 0.0f;
        for (float v : table (t))
        {
            ASSERT_TRUE (std::isfinite (v));
            peak = std::max (peak, std::abs (v));
        }
        EXPECT_EQ (peak, 1.0f) << "table " << t;
    }
}

TEST (MorphWavetableBank, TablesFollowTheirClosedForms)
{
    // The first table is odd about the half cycle, and its quarter and eighth
    // cycles stand in the ratio of the sine blend's values there.
    for (int i = 1; i < 128; ++i)
        EXPECT_NEAR (table (0)[static_cast<size_t> (256 - i)], -table (0)[static_cast<size_t> (i)], 1.0e-6f) << i;

    const double r2 = std::sqrt (0.5);
    const double quarter = 0.84 - 0.08;
    const double eighth = 0.84 * r2 + 0.18 + 0.08 * r2;
    EXPECT_NEAR (table (0)[64] / table (0)[32], quarter / eighth, 1.0e-6);

    // The last table is a soft-clipped blend: it starts below zero, where only
    // its folded triangle sounds (0.1 x tri (0.7), before the scaling).
    EXPECT_LT (table (3)[0], 0.0f);

    // The bank is built the same way every time.
    const auto rebuilt = buildMorphWavetableBank();
    EXPECT_EQ (rebuilt.tables, getMorphWavetableBank().tables);
}

TEST (MorphWavetableBank, MorphOutsideTheRangeReadsTheOuterTables)
{
    juce::ScopedNoDenormals noDenormals;
    for (double index : { 0.0, 17.25, 100.5, 255.75 })
    {
        const int i = static_cast<int> (index);
        const auto r = static_cast<float> (index - i);
        const double phase = phaseOfIndex (index);
        EXPECT_NEAR (sampleMorphWavetableBank (phase, -0.2f), readAt (0, i, r), 1.0e-6f) << index;
        EXPECT_NEAR (sampleMorphWavetableBank (phase, 0.0f), readAt (0, i, r), 1.0e-6f) << index;
        EXPECT_NEAR (sampleMorphWavetableBank (phase, 1.0f), readAt (3, i, r), 1.0e-6f) << index;
        EXPECT_NEAR (sampleMorphWavetableBank (phase, 1.7f), readAt (3, i, r), 1.0e-6f) << index;
    }
}

TEST (MorphWavetableBank, MorphBlendsTheTwoNeighbouringTables)
{
    juce::ScopedNoDenormals noDenormals;
    // morph 0.5 sits halfway between tables 1 and 2; 0.25 a quarter of the
    // way from table 0 to table 1.
    EXPECT_EQ (sampleMorphWavetableBank (0.0, 0.5f), table (1)[0] + (table (2)[0] - table (1)[0]) * 0.5f);
    const float f = 3.0f * 0.25f;
    EXPECT_EQ (sampleMorphWavetableBank (0.0, 0.25f), table (0)[0] + (table (1)[0] - table (0)[0]) * f);
}

TEST (MorphWavetableBank, PhaseWrapsIntoOneCycle)
{
    juce::ScopedNoDenormals noDenormals;
    EXPECT_EQ (sampleMorphWavetableBank (twoPi, 0.4f), sampleMorphWavetableBank (0.0, 0.4f));
    EXPECT_EQ (sampleMorphWavetableBank (0.0, 0.0f), table (0)[0]);
    EXPECT_EQ (sampleMorphWavetableBank (2.0 * twoPi, 1.0f), table (3)[0]);

    for (double phase : { 0.3, 1.9, 3.5, 6.0 })
        for (float morph : { 0.0f, 0.45f, 1.0f })
        {
            EXPECT_NEAR (sampleMorphWavetableBank (phase - twoPi, morph), sampleMorphWavetableBank (phase, morph), 1.0e-5f);
            EXPECT_NEAR (sampleMorphWavetableBank (phase + 3.0 * twoPi, morph), sampleMorphWavetableBank (phase, morph), 1.0e-5f);
        }

    // Just below a full cycle the read runs from the last sample towards the first.
    const double nearlyFull = phaseOfIndex (255.5);
    EXPECT_NEAR (sampleMorphWavetableBank (nearlyFull, 0.0f), 0.5f * (table (0)[255] + table (0)[0]), 1.0e-6f);
}
