/*
 * Tests the wave-shape evaluator `waveByType`, its batched form, the unison summing in
 * `sumUnisonCopies` and the per-sample ladder filter `processLegacyLadderSample` against exact
 * values, closed forms and bounds. The batch test sets the process-wide batch maths path through
 * `limitBatchPath` and sets it back at the end, so later tests do not run on the last path it
 * chose. The ladder tests build a `LadderVoice` whose fields start as a reset voice leaves them,
 * then read the cached coefficients back after each call.
 */
#include "voice/LegacyLadderFilter.h"
#include "voice/layers/UnisonOscillator.h"
#include "voice/layers/WaveShapes.h"
#include "engine/LibmBatch.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace
{
using namespace ondrelis;

constexpr double pi = 3.141592653589793;

TEST (RenderWaveShapes, TriangleShapePeaksAtHalfPeriod)
{
    juce::ScopedNoDenormals noDenormals;
    // These are exact comparisons: at half a period the peak must come out exactly 0.82, and
    // exactly 1.04 once p2 goes from 0 to 1. The trough at phase 0 and the zero crossing at a
    // quarter period are checked within 1e-6.
    EXPECT_EQ (waveByType (2, pi, 0.3f, 0.0f, 0.9f), 0.82f);
    EXPECT_EQ (waveByType (2, pi, 0.3f, 1.0f, 0.9f), 1.04f);
    EXPECT_NEAR (waveByType (2, 0.0, 0.0f, 0.0f, 0.0f), -0.82f, 1.0e-6f);
    EXPECT_NEAR (waveByType (2, pi / 2.0, 0.0f, 0.0f, 0.0f), 0.0f, 1.0e-6f);
}

// The batch gives each request exactly waveByType's value, whatever the mix
// of shapes around it (every shape and type beyond the list, phases from 0 to
// far past a turn, where the layered shape's halves stop being exact) and
// on every maths path the processor runs.
TEST (RenderWaveShapes, TheBatchGivesEveryShapeWaveByTypesBits)
{
    juce::ScopedNoDenormals noDenormals;
    std::vector<WaveRequest> requests;
    // `i % 7 - 1` runs from -1 to 5, so one type below and one above 0..4 are included. The phase
    // `0.37 i² - 2` runs from -2 up to about 714.3 at i = 44, many turns past 2π.
    for (int i = 0; i < 45; ++i)
        requests.push_back ({ i % 7 - 1, 0.37 * i * i - 2.0, 0.11f * static_cast<float> (i % 9), 0.9f - 0.07f * static_cast<float> (i % 13),
                              0.05f * static_cast<float> (i % 20) });
    // This phase is so small that it would be subnormal as a float, and it is tried on the layered
    // shape.
    requests.push_back ({ 4, 1.0e-45, 0.5f, 0.5f, 0.5f });

    // Each path the machine offers is forced in turn, so the batch must match the scalar function
    // on all of them.
    for (const auto path : engine::libm::availableBatchPaths())
    {
        engine::libm::limitBatchPath (path);
        // Chunk lengths cycle 1, 2, …, maxWaveBatch, 1, …, so that chunks start at offsets 0, 1,
        // 3, 6, and so on. Every batch size is used, and each request is checked at several
        // positions within a batch.
        for (size_t first = 0, length = 1; first < requests.size(); first += length, length = length % maxWaveBatch + 1)
        {
            // The last chunk is cut to the requests that remain.
            const auto count = static_cast<int> (std::min (length, requests.size() - first));
            float out[maxWaveBatch];
            waveByTypeBatch (requests.data() + first, count, out);
            for (int j = 0; j < count; ++j)
            {
                const auto& q = requests[first + static_cast<size_t> (j)];
                const float expected = waveByType (q.type, q.phase, q.p1, q.p2, q.p3);
                // `memcmp` compares bits, so a result of -0 where +0 is expected, or a different
                // NaN, fails here even though `EXPECT_EQ` could pass it.
                EXPECT_EQ (std::memcmp (&out[j], &expected, sizeof expected), 0)
                    << "type " << q.type << " at " << q.phase << " (" << engine::libm::batchPathName (path) << ")";
            }
        }
    }
    // The path is left on `wideLanes`, so tests that run after this one do not inherit whichever
    // path the loop set last.
    engine::libm::limitBatchPath (engine::libm::BatchPath::wideLanes);
}

TEST (RenderWaveShapes, ClosedFormValues)
{
    juce::ScopedNoDenormals noDenormals;
    // Harmonic saw at a quarter period: 0.58 - 0.16 / 3, scaled by 0.36 p1 + 0.74.
    EXPECT_NEAR (waveByType (1, pi / 2.0, 0.5f, 0.0f, 0.0f), (0.58f - 0.16f / 3.0f) * 0.92f, 1.0e-6f);
    // Driven square at phase 0 only hears the second sine: sin (k pi), k = 0.15 p2 + 0.31.
    const float k = 0.15f * 0.4f + 0.31f;
    // Here k = 0.06 + 0.31 = 0.37.
    EXPECT_NEAR (waveByType (3, 0.0, 0.0f, 0.4f, 1.0f), 0.88f * std::tanh (-0.42f * std::sin (k * 3.14159265f) * 1.7f), 1.0e-6f);
    // Layered shape at phase 0: 0.16 x tri (0) = -0.16 before the soft clip.
    EXPECT_NEAR (waveByType (4, 0.0, 0.0f, 0.0f, 0.0f), std::tanh (-0.16f), 1.0e-6f);
}

TEST (RenderWaveShapes, OutOfRangeTypesFallBackToTheOuterShapes)
{
    juce::ScopedNoDenormals noDenormals;
    for (double phase : { 0.0, 0.7, 2.0, 4.5, 6.2 })
    {
        // Type 9 must give the same bits as type 4, and -3 the same as type 0.
        EXPECT_EQ (waveByType (9, phase, 0.2f, 0.5f, 0.7f), waveByType (4, phase, 0.2f, 0.5f, 0.7f));
        EXPECT_EQ (waveByType (-3, phase, 0.2f, 0.5f, 0.7f), waveByType (0, phase, 0.2f, 0.5f, 0.7f));
    }
}

TEST (RenderWaveShapes, EveryShapeStaysBounded)
{
    juce::ScopedNoDenormals noDenormals;
    // Types -1 and 5 lie outside 0..4 and are swept too. All three parameters are at 1, so the
    // check covers the largest settings.
    for (int type = -1; type <= 5; ++type)
        for (int i = 0; i < 512; ++i)
        {
            const double phase = 2.0 * pi * i / 512.0;
            const float value = waveByType (type, phase, 1.0f, 1.0f, 1.0f);
            ASSERT_TRUE (std::isfinite (value));
            ASSERT_LE (std::abs (value), 1.34f) << type << " at " << phase;
        }
}

TEST (RenderUnisonOscillator, OneCopyIsTheWaveShapeAndItsPhaseWraps)
{
    juce::ScopedNoDenormals noDenormals;
    const OscillatorShape shape { 0.3f, 0.6f, 0.2f };
    struct Case { int wave; int type; };
    // Each wave constant maps to a shape type. The unknown wave number 7 must give the layered
    // shape, type 4.
    const Case cases[] = { { modalWave, 0 }, { squareWave, 3 }, { triWave, 2 }, { sawWave, 1 }, { 7, 4 } };

    for (const auto& c : cases)
    {
        double phase = 6.2;
        const double increment = 0.1;
        float pulseWidth = 0.5f;
        // The sample is taken at the phase before it advances. The phase then goes from 6.2 + 0.1
        // = 6.3 past 2π ≈ 6.2832, so it wraps once to about 0.0168.
        const float sample = sumUnisonCopies (&phase, &increment, 1, c.wave, shape, pulseWidth, 0.5f);
        EXPECT_EQ (sample, waveByType (c.type, 6.2, 0.3f, 0.6f, 0.2f)) << c.wave;
        EXPECT_NEAR (phase, 6.3 - 2.0 * pi, 1.0e-12) << c.wave;
    }
}

TEST (RenderUnisonOscillator, CopiesAddAndEachAdvancesByItsOwnIncrement)
{
    juce::ScopedNoDenormals noDenormals;
    std::array<double, 4> phases { 0.1, 0.9, 2.5, 4.0 };
    const std::array<double, 4> increments { 0.01, 0.02, 0.03, 0.04 };
    float pulseWidth = 0.5f;

    float expected = 0.0f;
    for (double phase : phases)
        expected += waveByType (2, phase, 0.0f, 0.0f, 0.0f);

    // An empty `OscillatorShape` leaves p1..p3 at 0. The sum must equal the four triangle values
    // added in order, and each phase then moves by its own increment, for example 4.0 + 0.04.
    EXPECT_EQ (sumUnisonCopies (phases.data(), increments.data(), 4, triWave, {}, pulseWidth, 0.5f), expected);
    EXPECT_DOUBLE_EQ (phases[0], 0.11);
    EXPECT_DOUBLE_EQ (phases[3], 4.04);
}

TEST (RenderUnisonOscillator, PulseWidthEasesOncePerCopy)
{
    juce::ScopedNoDenormals noDenormals;
    std::array<double, 3> phases {};
    const std::array<double, 3> increments {};
    float pulseWidth = 0.5f;
    // The increments are zero, so only the pulse width changes. It moves 0.25% of the way to 0.95
    // once per copy: 0.5 becomes 0.501125 after the first copy.
    sumUnisonCopies (phases.data(), increments.data(), 3, pulseWave, {}, pulseWidth, 0.95f);

    float expected = 0.5f;
    for (int j = 0; j < 3; ++j)
        expected = expected + (0.95f - expected) * 0.0025f;
    EXPECT_EQ (pulseWidth, expected);
}

// The voice fields the ladder reads, as a voice reset leaves them.
struct LadderVoice
{
    // All four stages are shared by both filter instances. Each of the arrays below has one slot
    // per instance.
    std::array<float, 4> ladderStages {};
    // A cutoff and resonance of -1 match no clamped input, so the first call always computes its
    // coefficients.
    std::array<float, 2> ladderCutoff { -1.0f, -1.0f };
    std::array<float, 2> ladderResonance { -1.0f, -1.0f };
    std::array<float, 2> ladderG {};
    std::array<float, 2> ladderK {};
    std::array<int, 2> ladderCountdown {};
};

TEST (RenderLadderFilter, CutoffAndResonanceAreClampedBeforeUse)
{
    juce::ScopedNoDenormals noDenormals;
    struct Case { float cutoff, resonance, usedCutoff, usedResonance, k; };
    // The cutoff is held to 20..19500 and the resonance to 0.01..2. The resonance maps to k = 0 at
    // 0.01 and k = 3.2 at 2.
    const Case cases[] = {
        { 5.0f, 0.01f, 20.0f, 0.01f, 0.0f },
        { 30000.0f, 2.0f, 19500.0f, 2.0f, 3.2f },
        { 1000.0f, 9.0f, 1000.0f, 2.0f, 3.2f },
        { 1000.0f, -1.0f, 1000.0f, 0.01f, 0.0f },
    };
    for (const auto& c : cases)
    {
        LadderVoice voice;
        processLegacyLadderSample (voice, 0.1f, c.cutoff, c.resonance, 0, 48000.0);
        EXPECT_EQ (voice.ladderCutoff[0], c.usedCutoff);
        EXPECT_EQ (voice.ladderResonance[0], c.usedResonance);
        EXPECT_FLOAT_EQ (voice.ladderK[0], c.k);
        // g = 1 − exp(−2π·1.08·fc/fs). For 1000 Hz at 48 kHz the exponent is about −0.141.
        EXPECT_EQ (voice.ladderG[0], 1.0f - std::exp (-6.28318531f * 1.08f * c.usedCutoff / 48000.0f));
        // A fresh computation sets the reuse countdown to 8.
        EXPECT_EQ (voice.ladderCountdown[0], 8);
    }
}

TEST (RenderLadderFilter, CoefficientsAreReusedUntilTheCutoffMovesFarEnough)
{
    juce::ScopedNoDenormals noDenormals;
    LadderVoice voice;
    processLegacyLadderSample (voice, 0.1f, 1000.0f, 0.5f, 0, 48000.0);
    const float g = voice.ladderG[0];

    // A move of 7 Hz keeps the cached cutoff and g and uses up one reuse, so the countdown goes
    // from 8 to 7. A move of 9 Hz, on the next call, recomputes them.
    processLegacyLadderSample (voice, 0.1f, 1007.0f, 0.5f, 0, 48000.0);
    EXPECT_EQ (voice.ladderCutoff[0], 1000.0f);
    EXPECT_EQ (voice.ladderG[0], g);
    EXPECT_EQ (voice.ladderCountdown[0], 7);

    processLegacyLadderSample (voice, 0.1f, 1009.0f, 0.5f, 0, 48000.0);
    EXPECT_EQ (voice.ladderCutoff[0], 1009.0f);
    EXPECT_EQ (voice.ladderCountdown[0], 8);

    // Even a resonance change of 0.004 causes a recompute.
    processLegacyLadderSample (voice, 0.1f, 1009.0f, 0.504f, 0, 48000.0);
    EXPECT_EQ (voice.ladderResonance[0], 0.504f);
}

TEST (RenderLadderFilter, CountdownForcesARecomputeAfterEightReuses)
{
    juce::ScopedNoDenormals noDenormals;
    LadderVoice voice;
    // On instance 1 the countdown is 8 after sample 0 and falls to 0 after sample 8. Sample 9 then
    // computes afresh at 1009 Hz and resets the countdown to 8.
    for (int i = 0; i < 10; ++i)
        processLegacyLadderSample (voice, 0.1f, 1000.0f + static_cast<float> (i), 0.5f, 1, 48000.0);
    // Samples 0 and 9 computed; 1..8 counted down on the first cutoff.
    EXPECT_EQ (voice.ladderCutoff[1], 1009.0f);
    EXPECT_EQ (voice.ladderCountdown[1], 8);
    EXPECT_EQ (voice.ladderCutoff[0], -1.0f); // the other instance untouched
}

TEST (RenderLadderFilter, TwoInstancesShareTheStagesAndTheFilterLowPasses)
{
    juce::ScopedNoDenormals noDenormals;
    LadderVoice voice;
    float out = 0.0f;
    // This runs 4800 samples, 0.1 s at 48 kHz, of a constant 0.5.
    for (int i = 0; i < 4800; ++i)
        out = processLegacyLadderSample (voice, 0.5f, 800.0f, 0.01f, 0, 48000.0);
    // A constant input settles at the stages' saturated fixed point, well above 0.
    EXPECT_GT (out, 0.3f);
    const auto stages = voice.ladderStages;
    // Instance 7 is stored in slot 1 (see the check below), yet it moves the same stages that
    // instance 0 drove.
    processLegacyLadderSample (voice, -0.5f, 800.0f, 0.01f, 7, 48000.0);
    EXPECT_NE (voice.ladderStages, stages);
    EXPECT_EQ (voice.ladderCutoff[1], 800.0f);

    // A tone far above the cutoff comes out much weaker than one below it.
    auto peakAt = [] (double frequency)
    {
        LadderVoice v;
        float peak = 0.0f;
        for (int i = 0; i < 9600; ++i)
        {
            const auto y = processLegacyLadderSample (v, 0.3f * static_cast<float> (std::sin (2.0 * pi * frequency * i / 48000.0)), 500.0f, 0.3f, 0, 48000.0);
            // The first 0.1 s is skipped, so the start-up transient does not set the peak.
            if (i > 4800)
                peak = std::max (peak, std::abs (y));
        }
        return peak;
    };
    // With the cutoff at 500 Hz, an 8 kHz tone must peak below 5% of a 100 Hz tone.
    EXPECT_LT (peakAt (8000.0), 0.05f * peakAt (100.0));
}
} // namespace
