/*
 * Tests the per-sample building blocks of the modulation sources, each called directly on a small
 * state struct. They are the fast sine, the LFO wave shapes, bend and bias shaping, the smoothing
 * coefficient, and the LFO phase advance. The rest are the random walk, the resonance drift and
 * the per-voice Slow Motion walk. Cases sit at the edges: clamped inputs, phase wraps, sample
 * rates at or below 1, and exact generator draws. The idle tests build their expected values from
 * these same formulas, so a change here has to be carried over there.
 */
#include "support/ModulationFixtures.h"
#include "voice/modulation/FastSine.h"
#include "voice/modulation/ModulationSourceSteps.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace
{
constexpr double pi = 3.141592653589793;
constexpr double twoPi = 2.0 * pi;

using quorin::test::firstUniformFrom;

// Phases far outside 0..2 pi still hit exact landmarks, which shows the phase is folded first. The
// sweep covers about -14.6 to 14.6 rad and keeps the error against std::sin under 0.0011.
TEST (FastSine, MatchesTheSineAtItsLandmarksAndFoldsAnyPhase)
{
    struct Case { double phase; float expected; };
    const Case cases[] = {
        { 0.0, 0.0f },
        { pi / 2.0, 1.0f },
        { -pi / 2.0, -1.0f },
        { pi, 0.0f },
        { 3.0 * pi / 2.0, -1.0f },
        { twoPi + pi / 2.0, 1.0f },
        { -5.0 * pi / 2.0, -1.0f },
        { 1000.0 * twoPi + pi / 2.0, 1.0f },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (ondrelis::fastSine (c.phase), c.expected, 2.0e-6f) << c.phase;

    float worst = 0.0f;
    for (int i = -2000; i <= 2000; ++i)
    {
        const double phase = i * 0.00731;
        worst = std::max (worst, std::abs (ondrelis::fastSine (phase) - static_cast<float> (std::sin (phase))));
    }
    EXPECT_LT (worst, 0.0011f);
}

TEST (LfoWaves, ShapesAtTheirPhaseEdges)
{
    struct Case { double periodFraction; int shape; double expected; };
    // The triangle runs from -1 at phase 0 to 1 at half a period. The saw rises from -1 to just
    // under 1, so 0.999 gives 0.998. The stepped shape holds the sine of the step start over 16
    // steps, so a quarter period is step 4, where the sine is 1.
    const Case cases[] = {
        { 0.0, ondrelis::lfoTriangle, -1.0 },
        { 0.25, ondrelis::lfoTriangle, 0.0 },
        { 0.5, ondrelis::lfoTriangle, 1.0 },
        { 0.75, ondrelis::lfoTriangle, 0.0 },
        { 0.0, ondrelis::lfoSaw, -1.0 },
        { 0.5, ondrelis::lfoSaw, 0.0 },
        { 0.999, ondrelis::lfoSaw, 0.998 },
        { 0.0, ondrelis::lfoStepped, 0.0 },
        { 1.0 / 32.0, ondrelis::lfoStepped, 0.0 },            // still on the first step
        { 0.25, ondrelis::lfoStepped, 1.0 },                  // step 4 of 16
        { 0.99, ondrelis::lfoStepped, std::sin (twoPi * 15.0 / 16.0) },
        { 0.99, 7, std::sin (twoPi * 15.0 / 16.0) },          // shapes above 3 are stepped too
        { 0.3, ondrelis::lfoSine, std::sin (twoPi * 0.3) },
        { 0.3, -1, std::sin (twoPi * 0.3) },                  // unknown shapes fall back to sine
        { 0.75, ondrelis::lfoSine, -1.0 },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (ondrelis::lfoWaveByShape (c.periodFraction * twoPi, c.shape), c.expected, 1.0e-6)
            << "shape " << c.shape << " at " << c.periodFraction;
}

TEST (LfoWaves, BendAndBiasShapeTheUnipolarValue)
{
    struct Case { float wave, bend, bias, expected; };
    // With u = (wave + 1) / 2 and a = 2 (bend - 0.5), the power is 3 at a magnitude of 0.5 and 5
    // at 1. A positive a gives u^p and a negative a gives 1 - (1 - u)^p. The bias shifts the
    // bipolar result by 1.2 (bias - 0.5) and then clamps it.
    const Case cases[] = {
        // Straight: bend and bias at 0.5 give the wave back.
        { -1.0f, 0.5f, 0.5f, -1.0f },
        { -0.3f, 0.5f, 0.5f, -0.3f },
        { 0.7f, 0.5f, 0.5f, 0.7f },
        { 1.0f, 0.5f, 0.5f, 1.0f },
        // Bend 1: u^5 of u = 0.5 is 1/32.
        { 0.0f, 1.0f, 0.5f, 2.0f / 32.0f - 1.0f },
        { 1.0f, 1.0f, 0.5f, 1.0f },
        { -1.0f, 1.0f, 0.5f, -1.0f },
        // Bend 0: 1 - (1 - u)^5.
        { 0.0f, 0.0f, 0.5f, 1.0f - 2.0f / 32.0f },
        // Bend 0.75 (a = 0.5): u^3.
        { 0.0f, 0.75f, 0.5f, 2.0f / 8.0f - 1.0f },
        // Bend 0.25 (a = -0.5): 1 - (1 - u)^3.
        { 0.0f, 0.25f, 0.5f, 1.0f - 2.0f / 8.0f },
        // Beyond the range the curve stays at the fifth power.
        { 0.0f, 2.0f, 0.5f, 2.0f / 32.0f - 1.0f },
        { 0.0f, -1.0f, 0.5f, 1.0f - 2.0f / 32.0f },
        // Within the dead zone around 0.5 nothing bends.
        { 0.4f, 0.5004f, 0.5f, 0.4f },
        { 0.4f, 0.4996f, 0.5f, 0.4f },
        // Bias 1 adds 0.6, bias 0 takes 0.6 away, both clamp at the ends.
        { 0.0f, 0.5f, 1.0f, 0.6f },
        { 0.5f, 0.5f, 1.0f, 1.0f },
        { -0.5f, 0.5f, 0.0f, -1.0f },
        { 0.2f, 0.5f, 0.0f, -0.4f },
        { 0.0f, 0.5f, 2.0f, 0.6f },                           // bias limited to 0..1
        { 0.0f, 0.5f, -3.0f, -0.6f },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (ondrelis::shapeLfoOutput (c.wave, c.bend, c.bias), c.expected, 2.0e-6f)
            << "wave " << c.wave << " bend " << c.bend << " bias " << c.bias;
}

TEST (LfoWaves, SmoothingCoefficientFollowsTheSmoothingTime)
{
    struct Case { float smooth; double sampleRate; float expected; };
    // The coefficient is 1 over smoothing time times sample rate. At 1 MHz, 0.07 s gives about
    // 0.0000143, which is raised to the floor of 0.00005. At 100 Hz, 0.0015 s gives about 6.7,
    // which is capped at 1.
    const Case cases[] = {
        { 0.0f, 48000.0, 1.0f / 72.0f },                      // 1.5 ms
        { 1.0f, 48000.0, 1.0f / 3360.0f },                    // 70 ms
        { 5.0f, 48000.0, 1.0f / 3360.0f },                    // smooth limited to 1
        { -1.0f, 48000.0, 1.0f / 72.0f },
        { 1.0f, 1.0e6, 0.00005f },                            // floor of the coefficient
        { 0.0f, 100.0, 1.0f },                                // ceiling
        { 0.5f, 1.0, 1.0f },                                  // sample rate 1 or less: no smoothing
        { 0.5f, 0.0, 1.0f },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (ondrelis::lfoSmoothingCoefficient (c.smooth, c.sampleRate), c.expected, c.expected * 1.0e-6f)
            << c.smooth << " at " << c.sampleRate;
}

TEST (LfoStep, RateIsLimitedToOneThousandthHzUpToTwentyHz)
{
    struct Case { float rate; double expectedHz; };
    const Case cases[] = { { 0.0f, 0.001 }, { -3.0f, 0.001 }, { 50.0f, 20.0 }, { 2.5f, 2.5 } };

    for (const auto& c : cases)
    {
        ondrelis::ModulationSourceState state;
        ondrelis::LfoSettings settings;
        settings.rate = c.rate;
        // Only LFO 1 is advanced; the other phases must stay 0, which shows the index selects a
        // single slot.
        ondrelis::advanceLfo (state, 1, ondrelis::lfoSine, settings, 48000.0);
        EXPECT_NEAR (state.lfoPhases[1], c.expectedHz * twoPi / 48000.0, 1.0e-12) << c.rate;
        EXPECT_EQ (state.lfoPhases[0], 0.0);
        EXPECT_EQ (state.lfoPhases[2], 0.0);
    }
}

TEST (LfoStep, PhaseWrapsOnceAtTwoPi)
{
    ondrelis::ModulationSourceState state;
    state.lfoPhases[0] = twoPi - 1.0e-4;
    ondrelis::LfoSettings settings;
    settings.rate = 10.0f;
    const double increment = 10.0 * twoPi / 1000.0;
    // One step adds 10 x 2 pi / 1000 = 0.0628 to a phase just under 2 pi; one subtraction of 2 pi
    // leaves about 0.0627.
    ondrelis::advanceLfo (state, 0, ondrelis::lfoSine, settings, 1000.0);
    EXPECT_NEAR (state.lfoPhases[0], twoPi - 1.0e-4 + increment - twoPi, 1.0e-12);
}

TEST (LfoStep, OutputReadsTheWaveAtPhasePlusOffsetBeforeAdvancing)
{
    // At a sample rate of 1 the smoothing passes the shaped wave straight through.
    struct Case { int shape; float phaseSetting; double statePhase; float expected; };
    // The wave is read at phase plus 2 pi times the offset. For the saw, pi/2 plus half a period
    // is three-quarters of a period, so it reads -1 + 2 x 0.75 = 0.5.
    const Case cases[] = {
        { ondrelis::lfoSine, 0.25f, 0.0, 1.0f },
        { ondrelis::lfoSine, 1.0f, 0.0, 0.0f },               // a full period of offset wraps to 0
        { ondrelis::lfoSine, 1.5f, 0.0, 0.0f },               // offset limited to 1
        { ondrelis::lfoSine, -0.5f, pi / 2.0, 1.0f },         // offset limited to 0
        { ondrelis::lfoTriangle, 0.5f, 0.0, 1.0f },
        { ondrelis::lfoTriangle, 0.75f, pi / 2.0, -1.0f },    // pi/2 + 3 pi/2 folds to 0
        { ondrelis::lfoSaw, 0.5f, pi / 2.0, 0.5f },
    };
    for (const auto& c : cases)
    {
        ondrelis::ModulationSourceState state;
        state.lfoPhases[2] = c.statePhase;
        ondrelis::LfoSettings settings;
        settings.rate = 0.001f;
        settings.phase = c.phaseSetting;
        const float output = ondrelis::advanceLfo (state, 2, c.shape, settings, 1.0);
        EXPECT_NEAR (output, c.expected, 1.0e-6f) << "shape " << c.shape << " offset " << c.phaseSetting;
        EXPECT_EQ (state.lfoOutputs[2], output);
        // The step uses the float 0.001 widened to double, which is not exactly 0.001, so the
        // expected value does the same.
        EXPECT_NEAR (state.lfoPhases[2], c.statePhase + static_cast<double> (0.001f) * twoPi, 1.0e-12);
    }
}

TEST (LfoStep, OutputGlidesTowardsTheShapedWave)
{
    ondrelis::ModulationSourceState state;
    ondrelis::LfoSettings settings;
    settings.rate = 0.001f;
    settings.phase = 0.25f;   // the sine's crest
    settings.smooth = 0.0f;

    // Starting from 0, the first step covers 1/72 of the distance to the crest and the second
    // covers 1/72 of what is left.
    const float first = ondrelis::advanceLfo (state, 0, ondrelis::lfoSine, settings, 48000.0);
    EXPECT_NEAR (first, 1.0f / 72.0f, 1.0e-7f);
    const float second = ondrelis::advanceLfo (state, 0, ondrelis::lfoSine, settings, 48000.0);
    EXPECT_NEAR (second, first + (1.0f - first) / 72.0f, 1.0e-6f);
    EXPECT_EQ (state.lfoOutputs[0], second);
}

TEST (RandomSources, FirstStepDrawsEachTargetFromItsOwnGenerator)
{
    juce::ScopedNoDenormals noDenormals;
    ondrelis::DeterministicRandomState random;
    random.randomSourceStates = { 1u, 2u, 3u };

    std::array<ondrelis::RandomSourceSettings, 3> settings {};
    // The order is rate, depth, smooth, bias, matching the sound fields used in the idle tests.
    settings[0] = { 1.0f, 1.0f, 0.0f, 0.5f };
    settings[1] = { 0.5f, 0.8f, 0.5f, 1.0f };
    settings[2] = { 0.001f, 0.4f, 1.0f, 0.0f };

    // Step size (A x rate + B) x (1 - 0.84 smooth) with the per-source A and B.
    const double steps[3] = { (0.0018 * 1.0 + 0.00009) * 1.0,
                              (0.0014 * 0.5 + 0.00007) * (1.0 - 0.84 * 0.5),
                              0.00001 }; // (0.001 x 0.001 + 0.00005) x 0.16 is below the floor
    const double biasTerms[3] = { 0.0, 0.625, -0.625 };

    const auto values = ondrelis::advanceRandomSources (random, settings);

    for (size_t k = 0; k < 3; ++k)
    {
        // Each target must equal the first draw from its own seed. The value starts at 0 and moves
        // one step fraction towards it.
        const float target = firstUniformFrom (static_cast<std::uint32_t> (k + 1));
        EXPECT_EQ (random.randomSourceTargets[k], target) << k;
        EXPECT_NEAR (random.randomSourceValues[k], steps[k] * target, 1.0e-9) << k;
        const double expected = juce::jlimit (-1.0, 1.0, steps[k] * target + biasTerms[k]) * settings[k].depth;
        EXPECT_NEAR (values[k], expected, 1.0e-6) << k;
    }
}

TEST (RandomSources, NewTargetOnlyWhenTheValueHasArrived)
{
    struct Case { float value; float target; bool draws; };
    // A draw happens once the value is within a small distance of its target: gaps of 0.01 and
    // 0.015 draw, while 0.03 and 0.9 do not. A changed generator state shows that a draw happened.
    const Case cases[] = {
        { 0.49f, 0.5f, true },
        { -0.3f, -0.315f, true },
        { 0.47f, 0.5f, false },
        { 0.0f, -0.9f, false },
    };
    for (const auto& c : cases)
    {
        ondrelis::DeterministicRandomState random;
        random.randomSourceStates = { 5u, 6u, 7u };
        random.randomSourceValues = { c.value, 0.0f, 0.0f };
        random.randomSourceTargets = { c.target, 0.5f, 0.5f };
        std::array<ondrelis::RandomSourceSettings, 3> settings {};

        ondrelis::advanceRandomSources (random, settings);

        EXPECT_EQ (random.randomSourceStates[0] != 5u, c.draws) << c.value << " -> " << c.target;
        EXPECT_EQ (random.randomSourceTargets[0] == c.target, ! c.draws);
        EXPECT_EQ (random.randomSourceStates[1], 6u);   // far from their targets: no draw
        EXPECT_EQ (random.randomSourceStates[2], 7u);
    }
}

TEST (RandomSources, FullSmoothingCutsTheStepToSixteenPercent)
{
    const auto stepWith = [] (float smooth)
    {
        ondrelis::DeterministicRandomState random;
        random.randomSourceValues = { 0.0f, 0.0f, 0.0f };
        random.randomSourceTargets = { 1.0f, 1.0f, 1.0f };
        std::array<ondrelis::RandomSourceSettings, 3> settings {};
        for (auto& s : settings)
            s = { 0.6f, 1.0f, smooth, 0.5f };
        ondrelis::advanceRandomSources (random, settings);
        return random.randomSourceValues;
    };

    const auto plain = stepWith (0.0f);
    const auto smoothed = stepWith (1.0f);
    // Full smoothing multiplies the step by 1 - 0.84 = 0.16, whatever the source's A and B are.
    for (size_t k = 0; k < 3; ++k)
        EXPECT_NEAR (smoothed[k] / plain[k], 0.16f, 1.0e-6f) << k;
}

TEST (RandomSources, ValuesStayInsideTheirBiasedRange)
{
    juce::ScopedNoDenormals noDenormals;
    struct Case { float depth, bias, lowest, highest; };
    // Bias 1 shifts the walk by 0.625, so its lowest value is -1 + 0.625 = -0.375 and the top is
    // clamped at 1. Depth 0 pins every value at 0.
    const Case cases[] = {
        { 1.0f, 0.5f, -1.0f, 1.0f },
        { 1.0f, 1.0f, -0.375f, 1.0f },
        { 1.0f, 0.0f, -1.0f, 0.375f },
        { 0.4f, 0.5f, -0.4f, 0.4f },
        { 0.0f, 1.0f, 0.0f, 0.0f },
    };
    for (const auto& c : cases)
    {
        ondrelis::DeterministicRandomState random;
        random.randomSourceStates = { 0x1234567u, 0x89ABCDEu, 0x5555u };
        std::array<ondrelis::RandomSourceSettings, 3> settings {};
        for (auto& s : settings)
            s = { 1.0f, c.depth, 0.0f, c.bias };

        float lowest = 10.0f, highest = -10.0f;
        for (int i = 0; i < 200000; ++i)
            for (float v : ondrelis::advanceRandomSources (random, settings))
            {
                lowest = std::min (lowest, v);
                highest = std::max (highest, v);
            }

        EXPECT_GE (lowest, c.lowest - 1.0e-6f) << c.depth << " " << c.bias;
        EXPECT_LE (highest, c.highest + 1.0e-6f) << c.depth << " " << c.bias;
        // The walk covers most of the range, and a bias pushes it into the clamp.
        EXPECT_LT (lowest, c.lowest + 0.25f * c.depth + 1.0e-6f);
        EXPECT_GT (highest, c.highest - 0.25f * c.depth - 1.0e-6f);
    }
}

TEST (ResonanceDrift, RateEasesAboveTheKneesOfBodyAndString)
{
    struct Case { float body, string; double expected; };
    // The rate is 0.014 plus 0.02 times the eased body and 0.065 times the eased string. Body 0.8
    // counts as 0.52 while string 0.1 stays below its knee.
    const Case cases[] = {
        { 0.0f, 0.0f, 0.014 },
        { 0.3f, 0.2f, 0.02 * 0.3 + 0.065 * 0.2 + 0.014 },
        { 0.45f, 0.55f, 0.02 * 0.45 + 0.065 * 0.55 + 0.014 },
        { 1.0f, 1.0f, 0.02 * (0.45 + 0.2 * 0.55) + 0.065 * (0.55 + 0.4 * 0.45) + 0.014 },
        { 0.8f, 0.1f, 0.02 * (0.45 + 0.2 * 0.35) + 0.065 * 0.1 + 0.014 },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (ondrelis::resonanceDriftRate (c.body, c.string), c.expected, 1.0e-7) << c.body << " " << c.string;
}

TEST (ResonanceDrift, PhaseAdvancesAndWrapsOnce)
{
    double phase = 1.0;
    // Each step adds rate x 2 pi / sample rate, so 0.05 Hz at 48 kHz adds about 6.5e-6 rad.
    ondrelis::advanceDriftPhase (phase, 0.05f, 48000.0);
    EXPECT_NEAR (phase, 1.0 + 0.05 * twoPi / 48000.0, 1.0e-12);

    phase = twoPi - 1.0e-9;
    ondrelis::advanceDriftPhase (phase, 0.05f, 48000.0);
    // The wrap subtracts 2 pi once, leaving the step minus the 1e-9 that was short of 2 pi.
    EXPECT_NEAR (phase, 0.05 * twoPi / 48000.0 - 1.0e-9, 1.0e-12);
}

TEST (ResonanceDrift, ValueIsTwoWeightedSinesOfTheSamePhase)
{
    for (const double p : { 0.0, 0.5, pi / 2.0, 2.0, pi, 4.5, twoPi - 0.01 })
    {
        // The second sine runs at 0.37 times the phase, offset by 1.4 rad; at phase 0 only that
        // term remains.
        const double expected = 0.68 * std::sin (p) + 0.32 * std::sin (0.37 * p + 1.4);
        EXPECT_NEAR (ondrelis::resonanceDriftValue (p), expected, 0.0012) << p;
    }
    EXPECT_NEAR (ondrelis::resonanceDriftValue (0.0), 0.32f * ondrelis::fastSine (1.4), 1.0e-7f);
}

TEST (SlowMotion, WalkMovesTowardsItsTargetAtTheAmountsPace)
{
    struct Case { float walk, target, amount; double factor; double scaled; };
    // The pace is 0.00004 + 0.00032 x amount, with the amount clamped to 0..1. The output is the
    // walk times the clamped amount, so an amount of 0 still moves the walk but outputs 0.
    const Case cases[] = {
        { 0.2f, 0.8f, 0.5f, 0.00032 * 0.5 + 0.00004, 0.5 },
        { 0.2f, -0.8f, 1.0f, 0.00036, 1.0 },
        { 0.2f, 0.8f, 0.0f, 0.00004, 0.0 },                   // no amount: the walk moves, the value is 0
        { 0.2f, 0.8f, 3.0f, 0.00036, 1.0 },                   // amount limited to 1
        { 0.2f, 0.8f, -1.0f, 0.00004, 0.0 },
    };
    for (const auto& c : cases)
    {
        float walk = c.walk, target = c.target;
        std::uint32_t noise = 99u;
        ondrelis::advanceSlowMotionWalk (walk, target, noise, c.amount);
        const float value = ondrelis::slowMotionValue (walk, c.amount);
        const double moved = c.walk + (c.target - c.walk) * c.factor;
        EXPECT_NEAR (walk, moved, 1.0e-7) << c.amount;
        EXPECT_NEAR (value, moved * c.scaled, 1.0e-7) << c.amount;
        EXPECT_EQ (target, c.target);
        // A walk far from its target must neither redraw the target nor touch the voice generator.
        EXPECT_EQ (noise, 99u);
    }
}

TEST (SlowMotion, ArrivedWalkDrawsFromTheVoiceGenerator)
{
    float walk = 0.3f, target = 0.31f;
    std::uint32_t noise = 1u;
    // A walk within 0.01 of its target draws a new one from the voice generator and moves towards
    // it in the same call, at the full-amount pace of 0.00036.
    ondrelis::advanceSlowMotionWalk (walk, target, noise, 1.0f);
    EXPECT_EQ (target, firstUniformFrom (1u));
    EXPECT_EQ (noise, 270369u);
    EXPECT_NEAR (walk, 0.3 + (target - 0.3) * 0.00036, 1.0e-7);
}

TEST (SlowMotion, GlobalSourceKeepsTheValueOfLargestMagnitude)
{
    float global = 0.0f;   // reset at the start of each sample
    // -0.5 beats 0.3 and 0.4 on magnitude; when two values tie, the earlier one stays.
    for (float v : { 0.3f, -0.5f, 0.4f, 0.5f, -0.2f })
        ondrelis::offerSlowMotionValue (global, v);
    EXPECT_EQ (global, -0.5f);   // a later equal magnitude does not replace it

    global = 0.0f;
    ondrelis::offerSlowMotionValue (global, 0.0f);
    EXPECT_EQ (global, 0.0f);
}
} // namespace
