/*
 * Checks the finished factory bank as a whole: 280 presets in fourteen categories of twenty, in
 * table order, with unique names and seeds. It also checks exact worked values for two presets,
 * shared invariants on every preset, and the per-category rules that override defaults. The bank
 * is built once through appendFactoryPresets and cached, and preset() maps a category and position
 * to the flat index 20 × category + position. Composition must be repeatable: building the bank
 * again or composing one preset alone reproduces the same values, and each seed follows from the
 * name and placement.
 */
#include <gtest/gtest.h>

#include "presets/factory/FactoryBankTables.h"
#include "presets/factory/FactoryPresetComposer.h"

#include <set>
#include <vector>

using ondrelis::PresetData;
namespace factory = ondrelis::factory;

namespace
{
const std::vector<PresetData>& bank()
{
    // A function-local static builds the bank on first use and shares it across all tests in this
    // file, so the 280 presets are composed only once.
    static const std::vector<PresetData> presets = []
    {
        std::vector<PresetData> built;
        factory::appendFactoryPresets (built);
        return built;
    }();
    return presets;
}

const PresetData& preset (int category, int position)
{
    // Callers must keep category within 0..13 and position within 0..19; for example, (8, 10)
    // gives index 170, Dark Bow Bass.
    return bank()[(size_t) (20 * category + position)];
}
} // namespace

TEST (FactoryBank, FourteenCategoriesOfTwentyInOrder)
{
    const char* const categoryNames[] = { "Pads", "Atmospheres", "FX", "Bells & Mallets", "Leads", "Motion", "Plucks",
                                          "Keys", "Basses", "Textures", "Drones", "Rhythmic", "Organic", "Formants" };
    ASSERT_EQ (bank().size(), 280u);

    std::set<juce::String> names;
    for (int c = 0; c < 14; ++c)
    {
        // Each table row carries its own index, which must equal its position in the table.
        EXPECT_EQ (factory::factoryBanks102[(size_t) c].index, c);
        for (int p = 0; p < 20; ++p)
        {
            const auto& sound = preset (c, p);
            EXPECT_EQ (sound.category, categoryNames[c]);
            EXPECT_EQ (sound.name, factory::factoryBanks102[(size_t) c].presets[(size_t) p]);
            names.insert (sound.name);
        }
    }
    // 280 distinct names means no name repeats, even across categories.
    EXPECT_EQ (names.size(), 280u);

    EXPECT_EQ (bank().front().name, "Resonant Origin");
    EXPECT_EQ (bank().front().category, "Pads");
    EXPECT_EQ (bank().back().name, "Last Light Vowel");
    EXPECT_EQ (bank().back().category, "Formants");
    EXPECT_EQ (preset (8, 10).name, "Dark Bow Bass");
}

TEST (FactoryBank, FirstPresetMatchesItsWorkedValues)
{
    const auto& sound = bank()[0];
    // Literals such as 0.063999996 are exact float results, so equality rather than a tolerance
    // catches any change in the composer's arithmetic.
    EXPECT_EQ (sound.gain, 1.0569f);
    EXPECT_EQ (sound.resonance, 0.0772f);
    EXPECT_EQ (sound.attack, 0.063999996f);
    EXPECT_EQ (sound.decay, 1.0892f);
    EXPECT_EQ (sound.sustain, 0.60719997f);
    EXPECT_EQ (sound.release, 1.4905f);
    EXPECT_EQ (sound.env2Attack, 0.14335999f);
    EXPECT_EQ (sound.reverbMix, 0.30650002f);
    EXPECT_EQ (sound.reverbAmount, 0.64994f);
    EXPECT_EQ (sound.reverbSize, 0.664208f);
    EXPECT_EQ (sound.delayMix, 0.045f);
    EXPECT_EQ (sound.width, 0.43879998f);
    EXPECT_EQ (sound.space, 0.8214f);
    EXPECT_EQ (sound.warmth, 0.76f);
    EXPECT_EQ (sound.quorinBodyWood, 0.78f);
    EXPECT_EQ (sound.quorinExciterTone, 0.7028f);
}

TEST (FactoryBank, DarkBowBassMatchesItsWorkedValues)
{
    const auto& sound = bank()[170];
    ASSERT_EQ (sound.name, "Dark Bow Bass");
    EXPECT_EQ (sound.gain, 1.1332499f);
    EXPECT_EQ (sound.cutoff, 1724.0f);
    EXPECT_EQ (sound.attack, 0.015250001f);
    EXPECT_EQ (sound.release, 0.63519996f);
    EXPECT_EQ (sound.osc1Coarse, -12);
    EXPECT_EQ (sound.osc2Coarse, -12);
    EXPECT_EQ (sound.osc2Fine, 0.11f);
    EXPECT_TRUE (sound.delayEnabled);
    EXPECT_EQ (sound.delayType, 3);
    EXPECT_EQ (sound.delayMix, 0.05f);
    EXPECT_EQ (sound.morphMode, 2);
    EXPECT_EQ (sound.quorinBodyMetal, 0.79773086f);
    EXPECT_EQ (sound.quorinBodyWood, 0.82f);
}

TEST (FactoryBank, EveryPresetKeepsTheBankInvariants)
{
    struct Range
    {
        const char* name;
        float PresetData::* field;
        float low;
        float high;
    };

    // Pointers to members let one loop check every bounded float field of each preset.
    const Range ranges[] = {
        { "cutoff", &PresetData::cutoff, 80.0f, 18000.0f },
        { "resonance", &PresetData::resonance, 0.01f, 0.92f },
        { "attack", &PresetData::attack, 0.001f, 0.11f },
        { "decay", &PresetData::decay, 0.05f, 1.5f },
        { "release", &PresetData::release, 0.06f, 1.65f },
        { "reverbMix", &PresetData::reverbMix, 0.0f, 0.42f },
        { "delayMix", &PresetData::delayMix, 0.0f, 0.22f },
        { "gain", &PresetData::gain, 0.9f, 1.18f },
    };

    // Every preset must carry these same twelve source and target numbers, route by route.
    const int routeSources[] = { 12, 12, 7, 8, 1, 2, 4, 16, 17, 21, 13, 20 };
    const int routeTargets[] = { 21, 17, 36, 136, 8, 4, 51, 116, 17, 46, 9, 161 };

    for (size_t index = 0; index < bank().size(); ++index)
    {
        const auto& sound = bank()[index];
        SCOPED_TRACE (sound.name);

        for (const auto& range : ranges)
        {
            EXPECT_GE (sound.*range.field, range.low) << range.name;
            EXPECT_LE (sound.*range.field, range.high) << range.name;
        }

        // Basses must also stay within a narrower gain window inside the general 0.9..1.18.
        if (sound.category == "Basses")
        {
            EXPECT_GE (sound.gain, 0.955f);
            EXPECT_LE (sound.gain, 1.16f);
        }

        EXPECT_TRUE (sound.reverb);
        EXPECT_FALSE (sound.filterBypass);
        EXPECT_TRUE (sound.softClipEnabled);
        EXPECT_FALSE (sound.infinite);
        EXPECT_FALSE (sound.breathe);
        // Only FX and Formants may set filterMode to anything other than 0.
        if (sound.category != "FX" && sound.category != "Formants")
        {
            EXPECT_EQ (sound.filterMode, 0);
        }

        for (size_t route = 0; route < 12; ++route)
        {
            EXPECT_EQ (sound.matrixSources[route], routeSources[route]);
            EXPECT_EQ (sound.matrixTargets[route], routeTargets[route]);
        }

        // The seed is recomputed from the name and the split index, so renaming or moving a preset
        // changes it.
        EXPECT_EQ (sound.seed, factory::factoryPresetSeed (sound.name, (int) index / 20, (int) index % 20));
    }
}

TEST (FactoryBank, CategoryRulesReachTheirPresets)
{
    // Bells & Mallets: roles 0 to 3 force a body type, role 4 keeps the identity row's.
    EXPECT_EQ (preset (3, 0).morphMode, 2);
    EXPECT_EQ (preset (3, 1).morphMode, 0);
    EXPECT_EQ (preset (3, 2).morphMode, 6);
    EXPECT_EQ (preset (3, 3).morphMode, 4);
    for (int p : { 4, 9, 14, 19 })
    {
        // k is the identity row a position draws from, (3 × category + 7 × position) mod 20 with
        // category 3; for example, p = 4 gives (9 + 28) mod 20 = 17.
        const int k = (3 * 3 + 7 * p) % 20;
        EXPECT_EQ (preset (3, p).morphMode, factory::professionalIdentities102[(size_t) k].bodyType) << p;
    }

    // The Basses preset at position 3 is expected to keep osc1Coarse at 0 and set osc2Coarse to
    // -24.
    EXPECT_EQ (preset (8, 3).osc1Coarse, 0);
    EXPECT_EQ (preset (8, 3).osc2Coarse, -24);

    // Two Formants positions are expected to differ in filter model, slope, body type and filter
    // mode, including the filterMode 1 that the invariants allow only in FX and Formants.
    const auto& formant13 = preset (13, 13);
    EXPECT_EQ (formant13.filterModel, 2);
    EXPECT_EQ (formant13.filterSlope, 2);
    EXPECT_EQ (formant13.morphMode, 3);
    EXPECT_EQ (formant13.filterMode, 0);
    const auto& formant19 = preset (13, 19);
    EXPECT_EQ (formant19.filterModel, 1);
    EXPECT_EQ (formant19.filterSlope, 0);
    EXPECT_EQ (formant19.morphMode, 4);
    EXPECT_EQ (formant19.filterMode, 1);

    // Rhythmic presets at positions 0 and 3 are expected to carry different fixed LFO rates and
    // delay times.
    EXPECT_EQ (preset (11, 0).lfo1Rate, 0.125f);
    EXPECT_EQ (preset (11, 0).delayTime, 0.25f);
    EXPECT_EQ (preset (11, 3).lfo1Rate, 0.333333f);
    EXPECT_EQ (preset (11, 3).delayTime, 0.125f);
    EXPECT_TRUE (preset (11, 3).delayEnabled);
}

TEST (FactoryBank, SeedsFollowTheNameAndPlacement)
{
    const auto original = factory::composeFactoryPreset (4, 7);
    EXPECT_EQ (factory::composeFactoryPreset (4, 7).seed, original.seed);
    // Changing either the name or the position must change the seed, while composing the same
    // preset again repeats it.
    EXPECT_NE (factory::factoryPresetSeed (original.name + " II", 4, 7), original.seed);
    EXPECT_NE (factory::factoryPresetSeed (original.name, 4, 8), original.seed);

    std::set<juce::int64> seeds;
    for (const auto& sound : bank())
        seeds.insert (sound.seed);
    // 280 distinct seeds means no two presets share a seed.
    EXPECT_EQ (seeds.size(), 280u);
}

TEST (FactoryBank, ComposingAgainGivesTheSameRecords)
{
    std::vector<PresetData> again;
    factory::appendFactoryPresets (again);
    // A second, independent build must match the cached bank on a sample of fields; any state
    // carried between builds would show up as a mismatch.
    ASSERT_EQ (again.size(), bank().size());

    for (size_t i = 0; i < again.size(); ++i)
    {
        const auto& a = again[i];
        const auto& b = bank()[i];
        EXPECT_EQ (a.seed, b.seed);
        EXPECT_EQ (a.cutoff, b.cutoff);
        EXPECT_EQ (a.quorinBodyWood, b.quorinBodyWood);
        EXPECT_EQ (a.quorinStringOvertone, b.quorinStringOvertone);
        EXPECT_EQ (a.env3Release, b.env3Release);
    }
}
