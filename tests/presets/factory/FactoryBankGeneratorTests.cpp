/*
 * Tests the deep-profile generator, the generated-sound finaliser and the material and name tables
 * that factory presets are built from. The generator is checked through the juce::Random it
 * consumes: a same-seeded reference advanced by a known number of nextFloat calls must produce the
 * same next value, which fixes the draw count for each exciter type. Evolve mode must move
 * existing fields part of the way toward what a fresh pass would draw, while consuming the same
 * number of draws. The finaliser tests fix how it clamps, snaps and zeroes fields, including that
 * pitch-route shrinking compounds on repeated passes.
 */
#include <gtest/gtest.h>

#include "presets/generators/GeneratedSoundFinalizer.h"
#include "presets/factory/MaterialNames.h"
#include "presets/factory/MaterialProfiles.h"
#include "presets/generators/ResonatorProfileGenerator.h"

using ondrelis::PresetData;
namespace factory = ondrelis::factory;

namespace
{
// Stores exciter and string types as type divided by 6 in aether and drift, and the body type
// directly in morphMode; for example, exciter type 3 gives aether 0.5.
PresetData soundWithTypes (int exciterType, int bodyType, int stringMode)
{
    PresetData sound;
    sound.aether = static_cast<float> (exciterType) / 6.0f;
    sound.morphMode = bodyType;
    sound.drift = static_cast<float> (stringMode) / 6.0f;
    return sound;
}
} // namespace

TEST (FactoryBankGenerator, ConsumesOneDrawPerWrittenField)
{
    // 34 common, body and string fields plus the exciter type's own four or five.
    const int expectedDraws[] = { 39, 39, 39, 38, 38, 39, 38 };

    for (int exciterType = 0; exciterType < 7; ++exciterType)
    {
        auto sound = soundWithTypes (exciterType, 3, 0);
        // Both generators start from seed 1234, so any difference in how many draws the profile
        // takes makes the two next ints diverge.
        juce::Random generator (1234);
        ondrelis::applyGeneratedQuorinDeepProfile (sound, generator, false);

        juce::Random reference (1234);
        for (int i = 0; i < expectedDraws[exciterType]; ++i)
            reference.nextFloat();
        EXPECT_EQ (generator.nextInt(), reference.nextInt()) << "exciter type " << exciterType;
    }
}

TEST (FactoryBankGenerator, FreshDrawsStayInTheirTypeRanges)
{
    // Two hundred seeds sample the ranges. The same generator then continues into the bowed case,
    // so that case sees a shifted sequence rather than a fresh seed.
    for (juce::int64 seed = 1; seed <= 200; ++seed)
    {
        auto crystal = soundWithTypes (3, 6, 6);
        juce::Random generator (seed);
        ondrelis::applyGeneratedQuorinDeepProfile (crystal, generator, false);

        EXPECT_GE (crystal.quorinBodyWood, 0.0f);
        EXPECT_LE (crystal.quorinBodyWood, 0.18f);
        EXPECT_GE (crystal.quorinBodyKnock, 0.22f); // wood exciter knocks the body harder
        EXPECT_LE (crystal.quorinBodyKnock, 0.7f);
        EXPECT_GE (crystal.quorinBodyModalQ, 0.62f);
        EXPECT_GE (crystal.quorinStringOvertone, 0.48f);
        EXPECT_LE (crystal.quorinStringBow, 0.34f);
        EXPECT_GE (crystal.quorinExciterKnock, 0.3f);
        EXPECT_LE (crystal.quorinExciterKnock, 0.72f);

        auto bowed = soundWithTypes (5, 5, 5);
        ondrelis::applyGeneratedQuorinDeepProfile (bowed, generator, false);
        EXPECT_GE (bowed.quorinStringBow, 0.42f);
        EXPECT_GE (bowed.quorinStringDamping, 0.42f);
        EXPECT_GE (bowed.quorinBodyDark, 0.66f);
        EXPECT_LE (bowed.quorinBodyDark, 0.86f);
        EXPECT_GE (bowed.quorinExciterBow, 0.58f);
    }
}

TEST (FactoryBankGenerator, EvolveMovesPartOfTheWayTowardsTheSameDraws)
{
    // Both passes start from seed 77, so the evolve pass sees the same draws as the fresh pass.
    // Each field therefore moves a fixed fraction toward the fresh value; for example, a body wood
    // of 0.1 with a fresh draw of 0.5 lands at 0.1 + 0.48 × 0.4 = 0.292.
    auto fresh = soundWithTypes (0, 0, 0);
    juce::Random freshGenerator (77);
    ondrelis::applyGeneratedQuorinDeepProfile (fresh, freshGenerator, false);

    auto evolving = soundWithTypes (0, 0, 0);
    evolving.quorinBodyWood = 0.1f;
    evolving.quorinExciterTone = 0.95f;
    evolving.quorinStringDamping = 0.5f;
    const PresetData before = evolving;
    juce::Random evolveGenerator (77);
    ondrelis::applyGeneratedQuorinDeepProfile (evolving, evolveGenerator, true);

    EXPECT_EQ (evolving.quorinBodyWood, 0.1f + 0.48f * (fresh.quorinBodyWood - 0.1f));
    EXPECT_EQ (evolving.quorinExciterTone, 0.95f + 0.34f * (fresh.quorinExciterTone - 0.95f));
    EXPECT_EQ (evolving.quorinStringDamping, 0.5f + 0.42f * (fresh.quorinStringDamping - 0.5f));
    // The evolve pass leaves the three type selectors as they were.
    EXPECT_EQ (evolving.aether, before.aether);
    EXPECT_EQ (evolving.morphMode, before.morphMode);
    EXPECT_EQ (evolving.drift, before.drift);
    // Evolve consumes exactly as many draws as a fresh pass, so the generators stay in step
    // afterwards.
    EXPECT_EQ (evolveGenerator.nextInt(), freshGenerator.nextInt());
}

TEST (FactoryBankGenerator, FinaliserLimitsGeneratedSounds)
{
    PresetData sound;
    sound.osc1Fine = -0.7f;
    sound.osc2Fine = 0.9f;
    sound.aether = 0.26f;
    sound.drift = 1.0f / 12.0f;
    sound.matrixTargets = { 129, 128, 131, 126, 0, 0, 0, 0, 0, 0, 0, 0 };
    sound.matrixAmounts = { 0.5f, -0.2f, 0.9f, 0.9f, 1, 1, 1, 1, 1, 1, 1, 1 };
    sound.delayEnabled = false;
    sound.delayMix = 0.1f;
    sound.sparkleGlowEnabled = false;
    sound.lfo2Depth = 0.002f;
    sound.lfo2Target = 5;
    sound.unisonVoices = 7;
    sound.unisonSpread = 2.0f;
    sound.morphMode = 9;
    sound.pwmEnabled = true;

    ondrelis::finalizeGeneratedOndrelisPreset (sound);

    // Fine tunes are expected clamped to -0.55 below and 0.8 above.
    EXPECT_EQ (sound.osc1Fine, -0.55f);
    EXPECT_EQ (sound.osc2Fine, 0.8f);
    // An aether of 0.26 is expected at 2/6 (0.26 × 6 = 1.56, nearest whole step 2), and a drift of
    // 1/12 is expected at 0.
    EXPECT_EQ (sound.aether, 2.0f / 6.0f);
    EXPECT_EQ (sound.drift, 0.0f);
    // Amounts depend on the route target: 0.5 on target 129 becomes 0.055, the -0.2 on 128 is
    // scaled by 0.34, and targets 131 and 126 keep 0.9.
    EXPECT_EQ (sound.matrixAmounts[0], 0.055f);
    EXPECT_EQ (sound.matrixAmounts[1], 0.34f * -0.2f);
    EXPECT_EQ (sound.matrixAmounts[2], 0.9f);
    EXPECT_EQ (sound.matrixAmounts[3], 0.9f);
    // Disabled delay and sparkle/glow have their mixes zeroed. An lfo2Depth of 0.002 is dropped
    // together with its target, while 0.0021 survives below, so the cut-off lies between those two
    // values.
    EXPECT_EQ (sound.delayMix, 0.0f);
    EXPECT_EQ (sound.sparkleMix, 0.0f);
    EXPECT_EQ (sound.glowMix, 0.0f);
    EXPECT_EQ (sound.lfo2Depth, 0.0f);
    EXPECT_EQ (sound.lfo2Target, 0);
    // Unison voices are held within 1..4 (7 becomes 4, and 0 becomes 1 below), and a spread of 2.0
    // is raised to 6.
    EXPECT_EQ (sound.unisonVoices, 4);
    EXPECT_EQ (sound.unisonSpread, 6.0f);
    EXPECT_EQ (sound.morphMode, 6);
    EXPECT_FALSE (sound.pwmEnabled);

    PresetData audible;
    audible.lfo2Depth = 0.0021f;
    audible.lfo2Target = 5;
    audible.aether = -0.1f;
    audible.unisonVoices = 0;
    ondrelis::finalizeGeneratedOndrelisPreset (audible);
    EXPECT_EQ (audible.lfo2Depth, 0.0021f);
    EXPECT_EQ (audible.lfo2Target, 5);
    EXPECT_EQ (audible.aether, 0.0f);
    EXPECT_EQ (audible.unisonVoices, 1);

    // Pitch routes shrink again on every pass.
    PresetData twice;
    twice.matrixTargets[0] = 130;
    twice.matrixAmounts[0] = 0.1f;
    ondrelis::finalizeGeneratedOndrelisPreset (twice);
    ondrelis::finalizeGeneratedOndrelisPreset (twice);
    // Each pass multiplies by 0.34, so two passes give 0.1 × 0.34 × 0.34 ≈ 0.01156.
    EXPECT_EQ (twice.matrixAmounts[0], 0.34f * (0.34f * 0.1f));
}

TEST (FactoryBankMaterial, BankRoleAndMaterialSetTheBasics)
{
    PresetData wood;
    // With both indices at 0, the wood bank sets exact pulse, delay and space values and pushes
    // body wood high while keeping metal low.
    factory::applyFactoryBankMaterialProfile (wood, factory::FactoryBank::wood, 0, 0);
    EXPECT_EQ (wood.pulseWidth, 0.41f);
    EXPECT_EQ (wood.delayTime, 0.22f);
    EXPECT_EQ (wood.space, 0.26f);
    EXPECT_TRUE (wood.delayEnabled);
    EXPECT_EQ (wood.delayFeedback, 0.16f);
    EXPECT_EQ (wood.delayMix, 0.045f);
    EXPECT_GE (wood.quorinBodyWood, 0.72f);
    EXPECT_LE (wood.quorinBodyMetal, 0.24f);

    PresetData metal;
    factory::applyFactoryBankMaterialProfile (metal, factory::FactoryBank::metal, 1, 8);
    EXPECT_EQ (metal.delayTime, 0.22f);
    EXPECT_EQ (metal.pulseWidth, 0.47f);
    // The metal case turns the delay off, and its mix reads 0 while the feedback is still set to
    // 0.12.
    EXPECT_FALSE (metal.delayEnabled);
    EXPECT_EQ (metal.delayFeedback, 0.12f);
    EXPECT_EQ (metal.delayMix, 0.0f);
    EXPECT_GE (metal.quorinBodyMetal, 0.72f);
    EXPECT_LE (metal.quorinBodyWood, 0.22f);

    PresetData dark;
    factory::applyFactoryBankMaterialProfile (dark, factory::FactoryBank::darkBass, 0, 0);
    EXPECT_EQ (dark.unisonSpread, 4.0f);
    EXPECT_EQ (dark.unisonVoices, 1);
    EXPECT_EQ (dark.morphMode, 5);
    // The dark bass profile itself leaves spread at 4; only the finaliser raises it to 6.
    ondrelis::finalizeGeneratedOndrelisPreset (dark);
    EXPECT_EQ (dark.unisonSpread, 6.0f);

    PresetData hybrid;
    factory::applyFactoryBankMaterialProfile (hybrid, factory::FactoryBank::cinematicHybrid, 1, 6);
    // The hybrid case writes aether and drift as sixths, here 0 and 3/6, and sets the second
    // oscillator's wave to 1.
    EXPECT_EQ (hybrid.aether, 0.0f);
    EXPECT_EQ (hybrid.drift, 3.0f / 6.0f);
    EXPECT_EQ (hybrid.osc2WaveType, 1);
}

TEST (FactoryBankMaterial, NamesLabelBanksRolesAndMaterials)
{
    using factory::FactoryBank;
    EXPECT_STREQ (factory::getFactoryBankName (FactoryBank::darkBass), "Dark Bass & Low Strings");
    EXPECT_STREQ (factory::getFactoryRoleName (FactoryBank::wood, 1), "Felt Mallet");
    EXPECT_STREQ (factory::getFactoryMaterialName (FactoryBank::cinematicHybrid, 9), "Aether");
    // Indices 42 and -1 are outside the usual counts, yet specific names are still expected back.
    EXPECT_STREQ (factory::getFactoryMaterialName (FactoryBank::metal, 42), "Bell");
    EXPECT_STREQ (factory::getFactoryRoleName (FactoryBank::crystal, -1), "Bell Pluck");
}
