/*
 * Checks the seeded sound generator and its archetype composer from several sides. A replay of the
 * same juce::Random sequence checks that the archetype and some early values land at fixed places
 * in the draw order. Further tests cover the fixed settings, the route amounts per archetype, the
 * archetype ranges every composed field keeps, how out-of-range archetype indices are limited, and
 * the pick helpers. Whole sounds are also compared with golden records.
 */
#include <gtest/gtest.h>

#include "presets/generators/GeneratorDraws.h"
#include "presets/generators/InspireArchetypes.h"
#include "presets/generators/InspireComposer.h"
#include "presets/generators/InspireGenerator.h"
#include "support/PresetRecordText.h"

#include <algorithm>
#include <limits>
#include <set>

using ondrelis::PresetData;
namespace inspire = ondrelis::inspire;

namespace
{
// Seeds whose first draw picks archetypes 4, 1, 5, 2, 7, 3, 0, 5, 1, 6 in turn.
juce::int64 seedFor (int k) { return 1000003LL * k; }

// What the generator must take from the first places of its sequence, replayed
// draw by draw from the seed: the archetype, the values the provisional passes
// keep (pulse width, fine tuning, tone) and the first drawn envelope value,
// which shows that the provisional passes used exactly their share of draws.
struct EarlyDraws
{
    // Drawn with nextInt (8), so it lies in 0..7; it also selects the tone pass below through min
    // (archetype, 4).
    int archetype;
    float pulseWidth;
    float osc1Fine;
    float osc2Fine;
    float tone;
    // Only matches when every draw before it was used the exact number of times, so one extra or
    // missing draw anywhere shows up here.
    float attack;
};

EarlyDraws replayEarlyDraws (juce::int64 seed)
{
    // Seeded like the generator, so each call here yields the value the generator gets at the same
    // place, as long as the counts of earlier draws agree.
    juce::Random random (seed);
    const auto next = [&random] { return random.nextFloat(); };
    // Uses up draws whose values the test does not check but whose count moves every later place
    // in the sequence.
    const auto skip = [&random] (int count) { for (int i = 0; i < count; ++i) random.nextFloat(); };

    EarlyDraws out {};
    // The first draw picks the archetype; the two integer draws after it only move the sequence
    // on.
    out.archetype = random.nextInt (8);
    random.nextInt (15);
    random.nextInt (6);

    skip (1);
    // Maps a draw in 0..1 linearly onto 0.38..0.62; a draw of 0.5 gives 0.38 + 0.24 * 0.5 = 0.5.
    out.pulseWidth = 0.38f + (0.62f - 0.38f) * next();
    out.osc1Fine = -0.35f + (0.35f - -0.35f) * next();
    out.osc2Fine = -0.65f + (0.65f - -0.65f) * next();
    skip (4);
    random.nextInt (5);
    random.nextInt (5);
    random.nextInt (4);
    skip (10);
    // From here on, some of the draw counts depend on values drawn earlier, so those values must
    // be replayed and not just skipped.
    const bool eightVoices = ! (next() < 0.6f);
    const float spread = 13.0f + (30.0f - 13.0f) * next();
    skip (5);
    random.nextInt (7);
    skip (5);
    // When the draw is below 0.55, one seven-way integer and three floats follow; otherwise none
    // of them are drawn.
    const bool delay = next() < 0.55f;
    if (delay)
    {
        random.nextInt (7);
        skip (3);
    }
    if (next() < 0.35f)
        skip (2);

    // Short-circuit evaluation matters: with eightVoices true no draw is used here, and the
    // ensemble case then skips five draws instead of four.
    const bool ensemble = eightVoices || next() < 0.36f;
    skip (ensemble ? 5 : 4);
    // Takes no draw of its own; spread 25 gives 0.5 + 0.48 * 12 / 17 ≈ 0.839, which is above 0.68,
    // so wide holds and the dimension draw is not used.
    const bool wide = std::clamp (0.5f + 0.48f * (spread - 13.0f) / 17.0f, 0.0f, 1.0f) > 0.68f;
    // A draw is used only when neither delay nor wide already holds.
    const bool dimension = delay || wide || next() < 0.24f;
    skip (dimension ? 6 : 5);
    skip (9);
    random.nextInt (4);
    skip (16);

    struct TonePass { float low, high; int draws; };
    // Each entry gives the cutoff bounds and the total number of draws its pass uses.
    const TonePass passes[] = { { 900, 1800, 11 }, { 1800, 3600, 17 }, { 3000, 6200, 14 }, { 800, 1500, 13 }, { 1700, 4200, 17 } };
    // Archetypes 4 to 7 all share the last entry.
    const auto& pass = passes[std::min (out.archetype, 4)];
    const float cutoff = pass.low + (pass.high - pass.low) * next();
    // The cutoff is the first draw of its pass, so only the rest of that pass is skipped.
    skip (pass.draws - 1);
    // Cutoff 3500 gives 0.14 + 0.81 * 2700 / 5400 = 0.545; the clamp keeps any cutoff below 800 at
    // 0.14 at most and limits the result to 1.
    out.tone = std::clamp (0.14f + 0.81f * (cutoff - 800.0f) / 5400.0f, 0.0f, 1.0f);

    if (next() < 0.18f)
        random.nextInt (6);
    const auto& attack = inspire::getArchetype (out.archetype).attack;
    // Attack draws from the chosen archetype's own range, so it checks the archetype as well as
    // the place in the sequence.
    out.attack = attack.minimum + (attack.maximum - attack.minimum) * next();
    return out;
}

// Runs the composer alone on a default PresetData and a fresh Random, so a given archetype and
// seed always give the same sound.
PresetData composed (int archetype, juce::int64 seed)
{
    PresetData sound;
    juce::Random random (seed);
    ondrelis::composeGeneratedOndrelisArchetypePreset (sound, random, archetype);
    return sound;
}
} // namespace

TEST (InspireGenerator, ProvisionalPassesKeepTheirPlacesInTheSequence)
{
    std::set<int> archetypesSeen;

    for (int k = 1; k <= 300; ++k)
    {
        // Moves k into the high bits as well, so the seeds differ outside the range seedFor
        // covers; k = 1 gives 1000003 ^ 2^40.
        const juce::int64 seed = seedFor (k) ^ (static_cast<juce::int64> (k) << 40);
        const auto expected = replayEarlyDraws (seed);
        const auto sound = ondrelis::generateInspiredSound (seed, k);
        const auto& archetype = inspire::getArchetype (expected.archetype);
        archetypesSeen.insert (expected.archetype);

        SCOPED_TRACE ("seed " + std::to_string (seed));
        EXPECT_EQ (sound.seed, seed);
        EXPECT_EQ (sound.name, juce::String (archetype.name) + " " + juce::String (k));
        EXPECT_EQ (sound.category, archetype.category);
        // Exact float equality holds only if the replay uses the same formulas on the same draws
        // in the same order.
        EXPECT_EQ (sound.pulseWidth, expected.pulseWidth);
        EXPECT_EQ (sound.osc1Fine, expected.osc1Fine);
        EXPECT_EQ (sound.osc2Fine, expected.osc2Fine);
        EXPECT_EQ (sound.tone, expected.tone);
        EXPECT_EQ (sound.attack, expected.attack);
    }

    // Over 300 seeds all eight archetypes must turn up, so every tone pass of the replay is
    // exercised.
    EXPECT_EQ (archetypesSeen.size(), 8u);
}

TEST (InspireGenerator, FixedSettingsAndRoutes)
{
    // These values are the same for every archetype, so any ten seeds are enough.
    for (int k = 1; k <= 10; ++k)
    {
        const auto sound = ondrelis::generateInspiredSound (seedFor (k), k);
        EXPECT_FALSE (sound.filterBypass);
        EXPECT_EQ (sound.filterMode, 0);
        EXPECT_EQ (sound.filterSlope, 0);
        EXPECT_EQ (sound.glideTime, 0.0f);
        EXPECT_TRUE (sound.softClipEnabled);
        EXPECT_TRUE (sound.chorus);
        EXPECT_TRUE (sound.reverb);
        EXPECT_EQ (sound.matrixSources[0], 12);
        EXPECT_EQ (sound.matrixTargets[0], 21);
        EXPECT_EQ (sound.matrixSources[11], 20);
        EXPECT_EQ (sound.matrixTargets[11], 161);
    }

    // The route amounts follow the archetype: 0, 2 and 3 have their own columns.
    const struct { int k; float hardness; float bloom; float stiffness; float air; } cases[] = {
        { 7, 0.13f, 0.11f, 0.05f, 0.035f },   // archetype 0
        { 4, 0.13f, 0.11f, 0.05f, 0.065f },   // archetype 2
        { 6, 0.07f, 0.11f, -0.04f, 0.035f },  // archetype 3
        { 2, 0.13f, 0.14f, 0.05f, 0.035f },   // archetype 1
    };
    for (const auto& c : cases)
    {
        // The seed alone picks the archetype, so the name number 1 does not change these amounts.
        const auto sound = ondrelis::generateInspiredSound (seedFor (c.k), 1);
        EXPECT_EQ (sound.matrixAmounts[1], c.hardness) << c.k;
        EXPECT_EQ (sound.matrixAmounts[2], c.bloom) << c.k;
        EXPECT_EQ (sound.matrixAmounts[10], c.stiffness) << c.k;
        EXPECT_EQ (sound.matrixAmounts[6], c.air) << c.k;
    }
}

TEST (InspireComposer, DrawsEachSettingFromItsArchetypeRange)
{
    // Pairs a field of the sound with the archetype range it must fall in, so a single loop checks
    // all of them through pointers to members.
    struct RangeField
    {
        const char* name;
        float PresetData::*field;
        inspire::ValueRange inspire::Archetype::*range;
    };
    // Fields that nothing after their draw changes.
    const RangeField fields[] = {
        { "attack", &PresetData::attack, &inspire::Archetype::attack },
        { "decay", &PresetData::decay, &inspire::Archetype::decay },
        { "sustain", &PresetData::sustain, &inspire::Archetype::sustain },
        { "release", &PresetData::release, &inspire::Archetype::release },
        { "cutoff", &PresetData::cutoff, &inspire::Archetype::cutoff },
        { "resonance", &PresetData::resonance, &inspire::Archetype::resonance },
        { "width", &PresetData::width, &inspire::Archetype::width },
        { "space", &PresetData::space, &inspire::Archetype::space },
        { "lfo1Depth", &PresetData::lfo1Depth, &inspire::Archetype::lfo1Depth },
        { "slowDriftAmount", &PresetData::slowDriftAmount, &inspire::Archetype::slowDriftAmount },
        { "sparkleColor", &PresetData::sparkleColor, &inspire::Archetype::air },
        { "sparkleMotion", &PresetData::sparkleMotion, &inspire::Archetype::motion },
        { "glowWarmth", &PresetData::glowWarmth, &inspire::Archetype::warmth },
        { "glowBloom", &PresetData::glowBloom, &inspire::Archetype::space },
    };

    for (int a = 0; a < inspire::numArchetypes; ++a)
    {
        const auto& archetype = inspire::getArchetype (a);
        for (juce::int64 seed = 1; seed <= 60; ++seed)
        {
            const auto sound = composed (a, seed * 7777);
            for (const auto& f : fields)
            {
                // The range is the archetype's own one, so every archetype is checked against its
                // own bounds.
                const auto range = archetype.*f.range;
                EXPECT_GE (sound.*f.field, range.minimum) << archetype.name << " " << f.name;
                EXPECT_LE (sound.*f.field, range.maximum) << archetype.name << " " << f.name;
            }
            EXPECT_EQ (sound.name, archetype.name);
            EXPECT_EQ (sound.morphMode, archetype.bodyType);
            EXPECT_EQ (sound.delayEnabled, archetype.delay);
            EXPECT_EQ (sound.sparkleGlowEnabled, archetype.sparkleGlow);
            EXPECT_EQ (sound.ensemble, archetype.ensemble);
            EXPECT_EQ (sound.dimension, archetype.dimension);
            // osc2Coarse is either the archetype's own interval or one that appears in the
            // consonant interval list.
            EXPECT_TRUE (sound.osc2Coarse == archetype.osc2Coarse
                         || std::count (inspire::consonantIntervals.begin(), inspire::consonantIntervals.end(), sound.osc2Coarse) == 1);
        }
    }
}

TEST (InspireComposer, ArchetypeSpecificChoices)
{
    for (juce::int64 seed = 1; seed <= 100; ++seed)
    {
        // Heavy bowed body: narrow unison, dark aura, its own reverb, extra drive.
        const auto bowed = composed (2, seed);
        EXPECT_EQ (bowed.unisonVoices, 2);
        EXPECT_EQ (bowed.auraCharacter, 3);
        EXPECT_EQ (bowed.reverbType, 2);
        // The bounds are a drawn range shifted up by 0.12, so this archetype gets its extra drive
        // after the draw.
        EXPECT_GE (bowed.filterDrive, 0.08f + 0.12f);
        EXPECT_LE (bowed.filterDrive, 0.46f + 0.12f);
        EXPECT_FALSE (bowed.delayEnabled);
        EXPECT_EQ (bowed.delayType, 0);
        EXPECT_EQ (bowed.delayFeedback, 0.18f);
        EXPECT_EQ (bowed.delayMix, 0.0f);

        // Calm pluck with echoes, lively motion with its own delay type.
        const auto pluck = composed (0, seed);
        EXPECT_EQ (pluck.delayType, 1);
        EXPECT_GE (pluck.delayTime, 0.22f);
        EXPECT_LE (pluck.delayTime, 0.48f);
        EXPECT_TRUE (pluck.unisonVoices == 3 || pluck.unisonVoices == 4);
        EXPECT_EQ (pluck.reverbType, 3);

        const auto hollow = composed (3, seed);
        EXPECT_EQ (hollow.delayType, 3);
        EXPECT_LE (hollow.delayTime, 0.66f);
        EXPECT_EQ (hollow.reverbType, 1);

        const auto crystal = composed (6, seed);
        EXPECT_EQ (crystal.reverbType, 5);
        EXPECT_EQ (crystal.auraCharacter, 2);
        EXPECT_GE (crystal.filterKeyTrack, 0.1f + 0.12f);
    }
}

TEST (InspireComposer, ArchetypeIndexIsLimitedToTheEightProfiles)
{
    // Indices below 0 act as 0 and indices above 7 act as 7, so the whole sounds come out the
    // same.
    EXPECT_TRUE (quorin::test::samePresetData (composed (0, 99), composed (-5, 99)));
    EXPECT_TRUE (quorin::test::samePresetData (composed (7, 99), composed (12, 99)));
    EXPECT_EQ (composed (12, 99).name, "Metal Bass String");
}

TEST (InspireDraws, EqualBoundsGiveThatValueAndStillUseADraw)
{
    juce::Random random (5);
    juce::Random reference (5);
    // With equal bounds pick still uses one float, so the next integer matches a reference that
    // drew one float.
    EXPECT_EQ (ondrelis::generator::pick (random, 0.3f, 0.3f), 0.3f);
    reference.nextFloat();
    EXPECT_EQ (random.nextInt(), reference.nextInt());

    // Reversed bounds are put in order; pick01 limits them to 0..1 first.
    juce::Random a (8), b (8), c (8);
    // Reversed bounds are swapped first, so both calls map the same draw onto 0.1..0.9.
    EXPECT_EQ (ondrelis::generator::pick (a, 0.9f, 0.1f), ondrelis::generator::uniform (b, 0.1f, 0.9f));
    // 1.4 is clamped to 1.0 and the pair ordered, so the draw lands in 0.6..1.0.
    EXPECT_EQ (ondrelis::generator::pick01 (c, 1.4f, 0.6f), 0.6f + (1.0f - 0.6f) * juce::Random (8).nextFloat());
}

TEST (InspireGenerator, SeededSoundsMatchTheirGoldenRecords)
{
    std::vector<quorin::test::GoldenRecord> records;
    for (int k = 1; k <= 10; ++k)
        records.push_back ({ "seed " + std::to_string (seedFor (k)), ondrelis::generateInspiredSound (seedFor (k), k) });
    // Seeds of -1 and the smallest int64 cover sign and overflow edges of the seed handling.
    records.push_back ({ "seed -1", ondrelis::generateInspiredSound (-1, 11) });
    records.push_back ({ "seed min", ondrelis::generateInspiredSound (std::numeric_limits<juce::int64>::min(), 12) });

    // Every record must match its entry in the golden file, so any change to the draw order or the
    // formulas shows up here.
    quorin::test::expectGoldenRecords ("inspire_golden.tsv", records);
}
