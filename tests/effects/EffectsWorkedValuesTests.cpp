/*
 * Fixes worked numbers for the effect stages: reverb style settings turned into framework reverb
 * parameters, reverb wet and tone levels for each performance mode, the stage amounts the saver
 * modes close, and the delay's feedback, time and mix. Each test starts from a default PresetData
 * and an empty EffectModulation, so the expected numbers follow from the sound's defaults and the
 * inputs listed. stageAmounts gives a stage's amount for a mode, and that amount is passed on to
 * the level functions.
 */
#include "effects/EffectStages.h"
#include "support/EffectsProbe.h"

#include <gtest/gtest.h>

using namespace ondrelis;
using namespace ondrelis::effects;

TEST (EffectsWorkedValues, ReverbStylesSetTheFrameworkReverb)
{
    struct Case
    {
        int style;
        float size, damp;
        float roomSize, damping, width;
    };
    // An index below 0 falls back to Room and one above the table to Cloud; Cloud and Cathedral
    // both reach the 0.995 room-size ceiling at size 1.
    const Case cases[] = {
        { 2, 0.78f, 0.48f, 0.9008f, 0.4756f, 1.0f },   // Hall
        { 4, 1.0f, 0.0f, 0.995f, 0.38f, 1.0f },        // Cathedral reaches the ceiling
        { 0, 0.0f, 1.0f, 0.18f, 0.88f, 0.72f },        // Room
        { 3, 0.5f, 0.5f, 0.71f, 0.3f, 0.94f },         // Plate
        { -4, 0.0f, 0.0f, 0.18f, 0.42f, 0.72f },       // below the table: Room
        { 9, 1.0f, 1.0f, 0.995f, 0.62f, 1.0f },        // above the table: Cloud
    };

    for (const auto& c : cases)
    {
        const auto parameters = reverbParametersForStyle (getReverbStyleSettings (c.style), c.size, c.damp);
        EXPECT_NEAR (parameters.roomSize, c.roomSize, 1.0e-6f) << c.style;
        EXPECT_NEAR (parameters.damping, c.damping, 1.0e-6f) << c.style;
        EXPECT_FLOAT_EQ (parameters.width, c.width) << c.style;
        // Every style makes the reverb fully wet, with no dry signal and no freeze.
        EXPECT_FLOAT_EQ (parameters.wetLevel, 1.0f);
        EXPECT_FLOAT_EQ (parameters.dryLevel, 0.0f);
        EXPECT_FLOAT_EQ (parameters.freezeMode, 0.0f);
    }

    const auto cloud = getReverbStyleSettings (5);
    EXPECT_FLOAT_EQ (cloud.preDelayMs, 58.0f);
    EXPECT_FLOAT_EQ (cloud.preDelayModDepthMs, 4.5f);
    EXPECT_FLOAT_EQ (cloud.preDelayModRateHz, 0.07f);
    EXPECT_FLOAT_EQ (getReverbStyleSettings (4).preDelayModRateHz, 0.035f);
    EXPECT_FLOAT_EQ (getReverbStyleSettings (1).preLowPassHz, 11500.0f);
}

TEST (EffectsWorkedValues, ReverbWeightsFollowThePerformanceMode)
{
    PresetData sound; // reverbMix 0.32, reverbAmount 0.68, Hall
    const EffectModulation none;
    const auto hall = getReverbStyleSettings (sound.reverbType);

    // 0.32 · 0.68 = 0.2176 in modes 0 and 1; mode 2 scales it by 0.35 to give 0.07616.
    const float expectedWet[] = { 0.2176f, 0.2176f, 0.07616f };
    for (int mode = 0; mode < 3; ++mode)
        EXPECT_NEAR (reverbWetLevel (sound, none, stageAmounts (sound, none, mode).reverb, hall), expectedWet[mode], 1.0e-7f) << mode;

    // 0.2176 · 0.22 = 0.047872.
    EXPECT_NEAR (ultraToneLevel (sound, none, stageAmounts (sound, none, 3).reverb), 0.047872f, 1.0e-7f);
    sound.reverbMix = 0.1f; // below 0.25 the tone keeps a floor
    // 0.0374 matches 0.25 · 0.68 · 0.22, so a mix of 0.1 counts as 0.25 here.
    EXPECT_NEAR (ultraToneLevel (sound, none, stageAmounts (sound, none, 3).reverb), 0.0374f, 1.0e-7f);

    sound.reverb = false;
    EXPECT_EQ (stageAmounts (sound, none, 1).reverb, 0.0f);

    // The wet level never passes 0.76.
    sound.reverbMix = 1.0f;
    sound.reverbAmount = 1.0f;
    sound.reverb = true;
    // Mix and amount of 1 would give 1, but the level stops at 0.76.
    EXPECT_FLOAT_EQ (reverbWetLevel (sound, none, stageAmounts (sound, none, 0).reverb, getReverbStyleSettings (5)), 0.76f);
}

TEST (EffectsWorkedValues, SaverModesCloseTheModulationStages)
{
    PresetData sound;
    sound.chorus = sound.ensemble = sound.dimension = true;
    sound.ensembleAmount = sound.dimensionAmount = 0.5f;
    const EffectModulation none;

    for (int mode = 0; mode < 4; ++mode)
    {
        const auto amounts = stageAmounts (sound, none, mode);
        // Modes 0 and 1 keep chorus, ensemble and dimension at their amounts; modes 2 and 3 set
        // all three to zero.
        const bool open = mode <= 1;
        EXPECT_FLOAT_EQ (amounts.chorus, open ? sound.chorusAmount : 0.0f) << mode;
        EXPECT_FLOAT_EQ (amounts.ensemble, open ? 0.5f : 0.0f) << mode;
        EXPECT_FLOAT_EQ (amounts.dimension, open ? 0.5f : 0.0f) << mode;
    }
}

TEST (EffectsWorkedValues, DelayFeedbackTimeAndMix)
{
    struct FeedbackCase
    {
        int type;
        float feedback, modulation, expected;
    };
    const FeedbackCase feedbackCases[] = {
        { 4, 0.9f, 0.0f, 0.78f },   // Dub: min (0.78, 0.972)
        { 1, 0.9f, 0.0f, 0.7f },    // Tape: min (0.7, 0.864)
        { 1, 0.5f, 0.0f, 0.48f },   // Tape scales by 0.96
        { 0, 0.5f, 0.0f, 0.5f },
        { 0, 0.1f, -1.0f, 0.0f },   // below 0
        { 2, 0.9f, 1.0f, 0.68f },   // above 1: the cap
        { 9, 0.9f, 0.0f, 0.76f },   // beyond the table: Cloud
    };
    // Feedback is scaled for the type, capped at the type's limit and kept at zero or above; the
    // modulation is added before these limits, which is why 0.1 - 1 gives 0.
    for (const auto& c : feedbackCases)
        EXPECT_NEAR (delayFeedbackGain (getDelayTypeSettings (c.type), c.feedback, c.modulation), c.expected, 1.0e-6f)
            << c.type << " " << c.feedback;

    // Full positive modulation leaves 1.2 s as it is, full negative modulation shortens 0.46 s to
    // about 0.1826 s, and 0.001 s is raised to a 0.02 s floor.
    EXPECT_FLOAT_EQ (delayTimeSeconds (1.2f, 1.0f), 1.2f);
    EXPECT_NEAR (delayTimeSeconds (0.46f, -1.0f), 0.1826f, 0.0001f);
    EXPECT_FLOAT_EQ (delayTimeSeconds (0.001f, 0.0f), 0.02f);

    PresetData sound;
    sound.delayMix = 0.7f;
    EffectModulation m;
    m.sums[delayMixTarget] = 1.0f;
    // A mix of 0.7 with +1 of mix modulation still comes out at 0.7.
    EXPECT_FLOAT_EQ (delayMixLevel (sound, m), 0.7f);
}
