#include <gtest/gtest.h>

#include "engine/ProfileSelectors.h"
#include "presets/generators/EvolveGenerator.h"
#include "presets/generators/InspireGenerator.h"
#include "support/PresetRecordText.h"

#include <algorithm>
#include <cmath>
#include <functional>

using ondrelis::PresetData;

namespace
{
PresetData inspired (juce::int64 seed) { return ondrelis::generateInspiredSound (seed, 1); }

// A bounded random step and what may follow it: the finalising pass caps some
// fields lower, a boost may add to others, and the sparkle mixes fall to 0
// while sparkle and glow are off.
struct WalkBound
{
    const char* name;
    float PresetData::*field;
    float step;
    float low;
    float high;
    float cap;
    float boost = 0.0f;
    bool silentWithoutSparkle = false;
};

const WalkBound walkBounds[] = {
    { "tone", &PresetData::tone, 0.08f, 0.18f, 0.9f, 0.9f },
    { "width", &PresetData::width, 0.08f, 0.42f, 0.98f, 0.98f },
    { "space", &PresetData::space, 0.08f, 0.42f, 0.98f, 0.98f },
    { "osc1Fine", &PresetData::osc1Fine, 0.16f, -0.55f, 0.55f, 0.55f },
    { "osc2Fine", &PresetData::osc2Fine, 0.22f, -0.8f, 0.8f, 0.8f },
    { "oscMix", &PresetData::oscMix, 0.14f, 0.28f, 0.78f, 0.78f },
    { "gain", &PresetData::gain, 0.04f, 0.82f, 1.0f, 1.0f },
    { "pulseWidth", &PresetData::pulseWidth, 0.04f, 0.38f, 0.62f, 0.62f },
    { "attack", &PresetData::attack, 0.018f, 0.001f, 0.12f, 0.12f },
    { "decay", &PresetData::decay, 0.18f, 0.08f, 1.2f, 1.2f },
    { "sustain", &PresetData::sustain, 0.08f, 0.0f, 0.5f, 0.5f },
    { "release", &PresetData::release, 0.22f, 0.12f, 1.8f, 1.45f },
    { "cutoff", &PresetData::cutoff, 1300.0f, 700.0f, 7200.0f, 7200.0f },
    { "resonance", &PresetData::resonance, 0.11f, 0.03f, 0.54f, 0.54f },
    { "filterEnvAmount", &PresetData::filterEnvAmount, 0.05f, 0.04f, 0.32f, 0.32f },
    { "filterDrive", &PresetData::filterDrive, 0.12f, 0.0f, 0.85f, 0.85f },
    { "filterKeyTrack", &PresetData::filterKeyTrack, 0.05f, 0.1f, 0.45f, 0.45f },
    { "unisonSpread", &PresetData::unisonSpread, 4.8f, 8.0f, 34.0f, 28.0f },
    { "chorusRate", &PresetData::chorusRate, 0.05f, 0.06f, 0.45f, 0.45f },
    { "chorusDepth", &PresetData::chorusDepth, 0.08f, 0.28f, 0.68f, 0.68f },
    { "chorusMix", &PresetData::chorusMix, 0.08f, 0.12f, 0.52f, 0.38f },
    { "ensembleRate", &PresetData::ensembleRate, 0.04f, 0.02f, 0.55f, 0.55f },
    { "ensembleDepth", &PresetData::ensembleDepth, 0.1f, 0.22f, 0.92f, 0.92f },
    { "ensembleSpread", &PresetData::ensembleSpread, 0.1f, 0.32f, 1.0f, 1.0f },
    { "ensembleMix", &PresetData::ensembleMix, 0.08f, 0.12f, 0.62f, 0.62f },
    { "dimensionRate", &PresetData::dimensionRate, 0.05f, 0.02f, 0.55f, 0.55f },
    { "dimensionDepth", &PresetData::dimensionDepth, 0.1f, 0.2f, 0.92f, 0.92f },
    { "dimensionSpread", &PresetData::dimensionSpread, 0.1f, 0.3f, 1.0f, 1.0f },
    { "dimensionTone", &PresetData::dimensionTone, 0.1f, 0.2f, 1.0f, 1.0f },
    { "sparkleColor", &PresetData::sparkleColor, 0.1f, 0.16f, 1.0f, 1.0f },
    { "sparkleMotion", &PresetData::sparkleMotion, 0.1f, 0.0f, 0.82f, 0.82f },
    { "sparkleMix", &PresetData::sparkleMix, 0.08f, 0.06f, 0.46f, 0.32f, 0.0f, true },
    { "glowWarmth", &PresetData::glowWarmth, 0.1f, 0.18f, 1.0f, 1.0f },
    { "glowBloom", &PresetData::glowBloom, 0.1f, 0.04f, 0.78f, 0.78f },
    { "glowMix", &PresetData::glowMix, 0.08f, 0.06f, 0.48f, 0.34f, 0.0f, true },
    { "reverbSize", &PresetData::reverbSize, 0.08f, 0.58f, 0.95f, 0.95f },
    { "reverbMix", &PresetData::reverbMix, 0.09f, 0.16f, 0.62f, 0.42f },
    { "sparkleAmount", &PresetData::sparkleAmount, 0.14f, 0.0f, 0.86f, 0.86f },
    { "glowAmount", &PresetData::glowAmount, 0.12f, 0.06f, 0.92f, 0.92f },
    { "lfo1Rate", &PresetData::lfo1Rate, 0.04f, 0.025f, 0.28f, 0.28f },
    { "lfo1Depth", &PresetData::lfo1Depth, 0.025f, 0.02f, 0.16f, 0.16f },
    { "lfo3Rate", &PresetData::lfo3Rate, 0.08f, 0.05f, 0.6f, 0.6f },
    { "lfo3Depth", &PresetData::lfo3Depth, 0.035f, 0.0f, 0.14f, 0.14f },
    { "lfo3Phase", &PresetData::lfo3Phase, 0.18f, 0.0f, 1.0f, 1.0f },
    { "lfo3Smooth", &PresetData::lfo3Smooth, 0.08f, 0.0f, 0.55f, 0.55f },
    { "lfo3Bend", &PresetData::lfo3Bend, 0.1f, 0.18f, 0.82f, 0.82f },
    { "lfo3Bias", &PresetData::lfo3Bias, 0.08f, 0.2f, 0.8f, 0.8f },
    { "rnd1Rate", &PresetData::rnd1Rate, 0.08f, 0.02f, 0.4f, 0.4f },
    { "rnd2Rate", &PresetData::rnd2Rate, 0.06f, 0.01f, 0.3f, 0.3f },
    { "rnd3Rate", &PresetData::rnd3Rate, 0.04f, 0.005f, 0.24f, 0.24f },
    { "rnd1Depth", &PresetData::rnd1Depth, 0.045f, 0.0f, 0.18f, 0.18f },
    { "rnd2Depth", &PresetData::rnd2Depth, 0.04f, 0.0f, 0.14f, 0.14f },
    { "rnd3Depth", &PresetData::rnd3Depth, 0.03f, 0.0f, 0.1f, 0.1f },
    { "rnd1Smooth", &PresetData::rnd1Smooth, 0.12f, 0.0f, 0.86f, 0.86f },
    { "rnd2Smooth", &PresetData::rnd2Smooth, 0.12f, 0.0f, 0.9f, 0.9f },
    { "rnd3Smooth", &PresetData::rnd3Smooth, 0.12f, 0.0f, 0.92f, 0.92f },
    { "rnd1Bias", &PresetData::rnd1Bias, 0.08f, 0.25f, 0.75f, 0.75f },
    { "rnd2Bias", &PresetData::rnd2Bias, 0.08f, 0.25f, 0.75f, 0.75f },
    { "rnd3Bias", &PresetData::rnd3Bias, 0.08f, 0.25f, 0.75f, 0.75f },
    { "engine1Mix", &PresetData::engine1Mix, 0.1f, 0.16f, 0.7f, 0.7f },
    { "engine2Mix", &PresetData::engine2Mix, 0.1f, 0.1f, 0.62f, 0.62f },
    { "engine3Mix", &PresetData::engine3Mix, 0.08f, 0.08f, 0.52f, 0.52f },
    { "env2Attack", &PresetData::env2Attack, 0.25f, 0.05f, 3.5f, 3.5f },
    { "env2Decay", &PresetData::env2Decay, 0.25f, 0.08f, 3.8f, 3.8f },
    { "env2Sustain", &PresetData::env2Sustain, 0.08f, 0.2f, 1.0f, 1.0f },
    { "env2Release", &PresetData::env2Release, 0.35f, 0.1f, 6.0f, 2.2f },
    { "env3Attack", &PresetData::env3Attack, 0.35f, 0.08f, 7.0f, 7.0f },
    { "env3Decay", &PresetData::env3Decay, 0.3f, 0.08f, 5.0f, 5.0f },
    { "env3Sustain", &PresetData::env3Sustain, 0.08f, 0.2f, 1.0f, 1.0f },
    { "env3Release", &PresetData::env3Release, 0.45f, 0.2f, 8.0f, 2.8f },
    { "auraAmount", &PresetData::auraAmount, 0.08f, 0.06f, 0.52f, 1.0f, 0.2f },
    { "auraMorph", &PresetData::auraMorph, 0.08f, 0.04f, 0.54f, 0.54f },
    { "auraRate", &PresetData::auraRate, 0.025f, 0.008f, 0.22f, 0.22f },
    { "harmonicGlowAmount", &PresetData::harmonicGlowAmount, 0.07f, 0.02f, 0.44f, 1.0f, 0.22f },
    { "harmonicTilt", &PresetData::harmonicTilt, 0.1f, 0.18f, 0.9f, 0.9f },
    { "airTextureAmount", &PresetData::airTextureAmount, 0.08f, 0.02f, 0.42f, 1.0f, 0.24f },
    { "airTextureColor", &PresetData::airTextureColor, 0.1f, 0.1f, 0.96f, 0.96f },
    { "env2Amount", &PresetData::env2Amount, 0.08f, 0.08f, 0.58f, 0.58f },
    { "env2Rate", &PresetData::env2Rate, 0.1f, 0.08f, 0.92f, 0.92f },
    { "env3Amount", &PresetData::env3Amount, 0.08f, 0.06f, 0.52f, 0.52f },
    { "env3Rate", &PresetData::env3Rate, 0.1f, 0.04f, 0.82f, 0.82f },
    { "internalMotion1", &PresetData::internalMotion1, 0.14f, 0.02f, 0.72f, 0.72f },
    { "internalMotion2", &PresetData::internalMotion2, 0.14f, 0.02f, 0.68f, 0.68f },
    { "internalMotion3", &PresetData::internalMotion3, 0.14f, 0.02f, 0.68f, 0.68f },
    { "slowDriftAmount", &PresetData::slowDriftAmount, 0.03f, 0.0f, 0.12f, 0.12f },
    { "voiceVariation", &PresetData::voiceVariation, 0.035f, 0.0f, 0.18f, 0.18f },
};

float limited (float value, float low, float high) { return std::min (std::max (value, low), high); }

// Starting points for the walk: generated sounds, and sounds with every walked
// field at its lower bound, at its upper bound or far beyond either.
PresetData startingPoint (int run)
{
    PresetData sound = inspired (1000003LL * (run + 1));
    const int kind = run % 4;
    for (const auto& bound : walkBounds)
    {
        if (kind == 1) sound.*bound.field = bound.low;
        if (kind == 2) sound.*bound.field = bound.high;
        if (kind == 3) sound.*bound.field = (run % 8 == 3) ? bound.high + 3.0f * bound.step : bound.low - 3.0f * bound.step;
    }
    return sound;
}
} // namespace

TEST (EvolveGenerator, NameCategoryAndSeed)
{
    auto start = inspired (4000012);
    start.seed = -77;
    const auto evolved = ondrelis::generateEvolvedSound (start, 3, 41);
    EXPECT_EQ (evolved.name, "Evolved Quorin 41");
    EXPECT_EQ (evolved.category, "All Sounds");
    EXPECT_EQ (evolved.seed, -77);
    EXPECT_TRUE (evolved.chorus);
    EXPECT_TRUE (evolved.reverb);
}

TEST (EvolveGenerator, FirstStepsTakeTheFirstDrawsInOrder)
{
    for (juce::int64 seed = 1; seed <= 50; ++seed)
    {
        const auto start = inspired (seed * 1000003);
        const auto evolved = ondrelis::generateEvolvedSound (start, seed, 1);

        juce::Random reference (seed);
        float draws[19];
        for (auto& r : draws)
            r = reference.nextFloat();

        EXPECT_EQ (evolved.tone, limited (start.tone + (2.0f * 0.08f * draws[2] - 0.08f), 0.18f, 0.9f));
        EXPECT_EQ (evolved.width, limited (start.width + (2.0f * 0.08f * draws[5] - 0.08f), 0.42f, 0.98f));
        EXPECT_EQ (evolved.gain, limited (start.gain + (2.0f * 0.04f * draws[12] - 0.04f), 0.82f, 1.0f));
        EXPECT_EQ (evolved.cutoff, limited (start.cutoff + (2.0f * 1300.0f * draws[18] - 1300.0f), 700.0f, 7200.0f));
    }
}

TEST (EvolveGenerator, EveryWalkedFieldStaysWithinItsStepAndBounds)
{
    juce::Random random (2024);

    for (int run = 0; run < 400; ++run)
    {
        const auto start = startingPoint (run);
        const auto evolved = ondrelis::evolveSound (start, random, run);

        for (const auto& bound : walkBounds)
        {
            const float before = start.*bound.field;
            float lowest = limited (before - bound.step, bound.low, bound.high);
            float highest = limited (before + bound.step, bound.low, bound.high);
            if (bound.boost > 0.0f)
                highest = std::min (highest + bound.boost, 1.0f);
            lowest = std::min (lowest, bound.cap);
            highest = std::min (highest, bound.cap);
            if (bound.silentWithoutSparkle && ! evolved.sparkleGlowEnabled)
                lowest = highest = 0.0f;

            const float after = evolved.*bound.field;
            EXPECT_TRUE (after >= lowest && after <= highest)
                << bound.name << " went from " << before << " to " << after << ", outside " << lowest << ".." << highest
                << " (run " << run << ")";
        }

        // The macros follow the new resonator and stay within 0..1.
        for (float macro : { evolved.motion, evolved.depth, evolved.air, evolved.warmth, evolved.chorusAmount, evolved.reverbAmount })
        {
            EXPECT_GE (macro, 0.0f);
            EXPECT_LE (macro, 1.0f);
        }

        // Exciter and string types move by at most one type for the walk and one for the shift.
        const auto typeMove = [] (float before, float after) { return std::abs (ondrelis::engine::getExciterTypeIndex (after) - ondrelis::engine::getExciterTypeIndex (before)); };
        EXPECT_LE (typeMove (start.aether, evolved.aether), 2);
        EXPECT_LE (typeMove (start.drift, evolved.drift), 2);
        EXPECT_EQ (evolved.aether * 6.0f, std::round (evolved.aether * 6.0f));
        EXPECT_LE (std::abs (evolved.morphMode - std::clamp (start.morphMode, 0, 6)), 1);
    }
}

TEST (EvolveGenerator, AFieldAtItsBoundStaysWithinTheBounds)
{
    juce::Random random (11);
    auto start = inspired (6000018);
    start.cutoff = 7200.0f;
    start.attack = 0.001f;

    for (int run = 0; run < 200; ++run)
    {
        const auto evolved = ondrelis::evolveSound (start, random, 1);
        EXPECT_LE (evolved.cutoff, 7200.0f);
        EXPECT_GE (evolved.cutoff, 5900.0f);
        EXPECT_GE (evolved.attack, 0.001f);
        EXPECT_LE (evolved.attack, 0.001f + 0.018f);
    }
}

// Each gate fires with its probability; a ring change never keeps its value,
// so the share of changed results matches the gate's probability, and a
// ladder step at an end of its range keeps the value half the time.
TEST (EvolveGenerator, GatesFireWithTheirProbabilities)
{
    struct GateCase
    {
        const char* name;
        bool startHigh; // start from the upper ends of the ladders
        std::function<bool (const PresetData&, const PresetData&)> changed;
        std::function<bool (const PresetData&)> valid;
        double probability;
    };

    const auto ring = [] (int PresetData::*field, int size)
    {
        return std::function<bool (const PresetData&)> ([field, size] (const PresetData& s) { return s.*field >= 0 && s.*field < size; });
    };
    const auto differs = [] (auto PresetData::*field)
    {
        return std::function<bool (const PresetData&, const PresetData&)> ([field] (const PresetData& a, const PresetData& b) { return a.*field != b.*field; });
    };
    const auto anything = std::function<bool (const PresetData&)> ([] (const PresetData&) { return true; });

    const GateCase cases[] = {
        { "delayType", false, differs (&PresetData::delayType), ring (&PresetData::delayType, 6), 0.14 },
        { "reverbType", false, differs (&PresetData::reverbType), ring (&PresetData::reverbType, 6), 0.14 },
        { "waveType", false, differs (&PresetData::waveType), ring (&PresetData::waveType, 5), 0.2 },
        { "osc2WaveType", false, differs (&PresetData::osc2WaveType), ring (&PresetData::osc2WaveType, 5), 0.2 },
        { "lfo1Shape", false, differs (&PresetData::lfo1Shape), ring (&PresetData::lfo1Shape, 4), 0.14 },
        { "lfo2Shape", false, differs (&PresetData::lfo2Shape), ring (&PresetData::lfo2Shape, 4), 0.12 },
        { "lfo3Shape", false, differs (&PresetData::lfo3Shape), ring (&PresetData::lfo3Shape, 4), 0.12 },
        { "auraCharacter", false, differs (&PresetData::auraCharacter), ring (&PresetData::auraCharacter, 4), 0.12 },
        { "sparkleGlowEnabled", false, differs (&PresetData::sparkleGlowEnabled), anything, 0.1 },
        { "ensemble", false, differs (&PresetData::ensemble), anything, 0.18 },
        { "dimension", false, differs (&PresetData::dimension), anything, 0.16 },
        { "morphMode from 3", false, differs (&PresetData::morphMode), ring (&PresetData::morphMode, 7), 0.4 },
        { "osc2Coarse from 19", false, differs (&PresetData::osc2Coarse),
          [] (const PresetData& s) { return s.osc2Coarse == 19 || s.osc2Coarse == -24 || s.osc2Coarse == -12 || s.osc2Coarse == -7
                                            || s.osc2Coarse == 0 || s.osc2Coarse == 7 || s.osc2Coarse == 12; }, 0.24 },
        { "unisonVoices from 2", false, differs (&PresetData::unisonVoices),
          [] (const PresetData& s) { return s.unisonVoices == 2 || s.unisonVoices == 4; }, 0.26 },
        { "engine1Mode at 0", false, differs (&PresetData::engine1Mode), ring (&PresetData::engine1Mode, 5), 0.07 },
        { "engine3Mode at 0", false, differs (&PresetData::engine3Mode), ring (&PresetData::engine3Mode, 5), 0.07 },
        { "engine2Mode at 4", true, differs (&PresetData::engine2Mode), ring (&PresetData::engine2Mode, 5), 0.07 },
        { "filter1Mode at 0", false, differs (&PresetData::filter1Mode), ring (&PresetData::filter1Mode, 4), 0.07 },
        { "filter3Mode at 3", true, differs (&PresetData::filter3Mode), ring (&PresetData::filter3Mode, 4), 0.07 },
        { "filter2Mode at 3", true, differs (&PresetData::filter2Mode), ring (&PresetData::filter2Mode, 4), 0.07 },
    };

    auto low = inspired (3000009);
    low.morphMode = 3;
    low.osc2Coarse = 19;
    low.unisonVoices = 2;
    low.engine1Mode = low.engine2Mode = low.engine3Mode = 0;
    low.filter1Mode = low.filter2Mode = low.filter3Mode = 0;
    auto high = low;
    high.engine1Mode = high.engine2Mode = high.engine3Mode = 4;
    high.filter1Mode = high.filter2Mode = high.filter3Mode = 3;

    constexpr int runs = 20000;
    std::vector<int> changes (std::size (cases), 0);
    juce::Random random (99);

    for (int run = 0; run < runs; ++run)
    {
        const bool fromHigh = (run % 2) == 1;
        const auto& start = fromHigh ? high : low;
        const auto evolved = ondrelis::evolveSound (start, random, run);

        for (size_t i = 0; i < std::size (cases); ++i)
        {
            const auto& gate = cases[i];
            ASSERT_TRUE (gate.valid (evolved)) << gate.name << " left its range";
            if (gate.startHigh == fromHigh && gate.changed (start, evolved))
                ++changes[i];
        }
    }

    for (size_t i = 0; i < std::size (cases); ++i)
    {
        const double p = cases[i].probability;
        const double share = changes[i] / (runs / 2.0);
        const double tolerance = 4.5 * std::sqrt (p * (1.0 - p) / (runs / 2.0));
        EXPECT_NEAR (share, p, tolerance) << cases[i].name;
    }
}

TEST (EvolveGenerator, EnsembleAndDimensionSettleWithTheirSwitches)
{
    // Ensemble on but nearly silent, dimension off with a loud mix.
    auto quiet = inspired (5000015);
    quiet.ensemble = true;
    quiet.ensembleAmount = 0.0f;
    quiet.dimension = false;
    quiet.dimensionAmount = 0.5f;
    quiet.dimensionMix = 0.58f;

    // Dimension on but nearly silent.
    auto faint = quiet;
    faint.dimension = true;
    faint.dimensionAmount = 0.0f;
    faint.dimensionMix = 0.3f;

    juce::Random random (7);
    int ensembleOn = 0, ensembleOff = 0, dimensionOff = 0, dimensionRevived = 0;

    for (int run = 0; run < 1000; ++run)
    {
        const auto a = ondrelis::evolveSound (quiet, random, 1);
        if (a.ensemble)
        {
            ++ensembleOn;
            EXPECT_GE (a.ensembleAmount, 0.32f);
            EXPECT_LE (a.ensembleAmount, 0.52f);
        }
        else
        {
            ++ensembleOff;
            EXPECT_EQ (a.ensembleAmount, 0.0f);
        }
        if (! a.dimension)
        {
            ++dimensionOff;
            EXPECT_EQ (a.dimensionAmount, 0.0f);
            EXPECT_EQ (a.dimensionMix, 0.18f);
        }

        const auto b = ondrelis::evolveSound (faint, random, 1);
        if (b.dimension)
        {
            ++dimensionRevived;
            EXPECT_GE (b.dimensionAmount, 0.3f);
            EXPECT_LE (b.dimensionAmount, 0.5f);
            EXPECT_GE (b.dimensionMix, 0.22f);
            EXPECT_LE (b.dimensionMix, 0.38f);
        }
    }

    EXPECT_GT (ensembleOn, 0);
    EXPECT_GT (ensembleOff, 0);
    EXPECT_GT (dimensionOff, 0);
    EXPECT_GT (dimensionRevived, 0);
}

TEST (EvolveGenerator, UnwalkedFieldsKeepTheirValues)
{
    auto start = inspired (9000027);
    start.osc1Coarse = -5;
    start.velocityToAmp = 0.4f;
    start.velocityToFilter = 0.3f;
    start.glideTime = 0.12f;
    start.filterModel = 1;
    start.filterSlope = 1;
    start.filterMode = 2;
    start.delayEnabled = true;
    start.delayTime = 0.61f;
    start.delayFeedback = 0.33f;
    start.delayMix = 0.1f;
    start.reverbDamp = 0.37f;
    start.lfo1Phase = 0.25f;
    start.lfo1Smooth = 0.2f;
    start.lfo1Bend = 0.7f;
    start.lfo1Bias = 0.35f;
    start.lfo2Enabled = false;
    start.lfo2Rate = 0.9f;
    start.lfo2Depth = 0.03f;
    start.lfo2Phase = 0.5f;
    start.lfo2Smooth = 0.1f;
    start.lfo2Bend = 0.6f;
    start.lfo2Bias = 0.45f;
    start.lfo2Target = 3;
    start.unisonRandomPhaseEnabled = false;

    const char* const keptKeys[] = {
        "osc1Coarse", "velocityToAmp", "velocityToFilter", "filterMode", "filterModel", "filterSlope", "glideTime",
        "whiteNoiseMix", "pinkNoiseMix", "noiseColor", "noiseFilterCutoff", "unisonPhaseWidth", "unisonRandomPhaseEnabled",
        "delayEnabled", "delayTime", "delayFeedback", "delayMix", "reverbDamp", "lfo1Phase", "lfo1Smooth", "lfo1Bend",
        "lfo1Bias", "lfo1Target", "lfo2Enabled", "lfo2Rate", "lfo2Depth", "lfo2Phase", "lfo2Smooth", "lfo2Bend",
        "lfo2Bias", "lfo2Target", "seed",
        "matrix1Source", "matrix1Target", "matrix1Amount", "matrix6Source", "matrix6Target", "matrix6Amount",
        "matrix12Source", "matrix12Target", "matrix12Amount",
    };

    const auto before = quorin::test::presetFieldTexts (start);
    for (juce::int64 seed = 1; seed <= 30; ++seed)
    {
        const auto after = quorin::test::presetFieldTexts (ondrelis::generateEvolvedSound (start, seed, 1));
        for (const char* key : keptKeys)
        {
            const auto find = [key] (const auto& fields)
            {
                return std::find_if (fields.begin(), fields.end(), [key] (const auto& f) { return f.first == key; });
            };
            ASSERT_NE (find (before), before.end()) << key;
            EXPECT_EQ (find (after)->second, find (before)->second) << key << " changed (seed " << seed << ")";
        }
    }
}

TEST (EvolveGenerator, SeededEvolutionsMatchTheirGoldenRecords)
{
    const PresetData plain;
    const auto glass = inspired (2000006);
    const auto bowed = inspired (4000012);
    const auto twice = ondrelis::generateEvolvedSound (ondrelis::generateEvolvedSound (bowed, 5, 2), 6, 3);

    quorin::test::expectGoldenRecords ("evolve_golden.tsv", {
        { "default, seed 1", ondrelis::generateEvolvedSound (plain, 1, 1) },
        { "default, seed -9", ondrelis::generateEvolvedSound (plain, -9, 2) },
        { "glass, seed 1", ondrelis::generateEvolvedSound (glass, 1, 3) },
        { "glass, seed 424242", ondrelis::generateEvolvedSound (glass, 424242, 4) },
        { "bowed, seed 77", ondrelis::generateEvolvedSound (bowed, 77, 5) },
        { "bowed, twice", twice },
    });
}
