/*
 * Tests runIdleModulationSources, which moves the three LFOs, three random sources, the resonance
 * drift and an eight-entry value array while no voice plays. It also tests the processor paths
 * that call it. SourceRig bundles everything that call reads and writes, so a rig can be copied,
 * run and compared field by field with another. Standalone cases cover exact first-sample values,
 * spans that change nothing, spans cut into pieces, and how often routes are re-read in each
 * performance mode. Processor cases show that silent blocks use this same advance, and what panic,
 * prepareToPlay and releaseResources reset.
 */
#include "presets/PresetData.h"
#include "support/ModulationFixtures.h"
#include "support/ProcessorHarness.h"
#include "voice/modulation/MacroFrame.h"
#include "voice/modulation/ModulationSources.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using ondrelis::PresetData;

constexpr double twoPi = 6.283185307179586;

// Everything the idle advance reads and writes besides the sound.
struct SourceRig
{
    ondrelis::ModulationSourceState sources;
    ondrelis::DeterministicRandomState random;
    // Slots as the tests read them: 0..2 are the LFO outputs, 3..5 the random sources, 6 the
    // drift, and 7 Slow Motion.
    std::array<float, 8> values {};

    void run (const PresetData& sound, int mode, double sampleRate, int n)
    {
        // Flushes denormals for the duration of the call, so long smoothing tails become zero
        // instead of staying denormal.
        juce::ScopedNoDenormals noDenormals;
        ondrelis::runIdleModulationSources (sources, random, values, sound, mode, sampleRate, n);
    }
};

// Uses exact equality on every field, including the doubles, so any change in the arithmetic
// between two paths shows up.
void expectSameRig (const SourceRig& a, const SourceRig& b)
{
    EXPECT_EQ (a.sources.lfoPhases, b.sources.lfoPhases);
    EXPECT_EQ (a.sources.lfoOutputs, b.sources.lfoOutputs);
    EXPECT_EQ (a.sources.driftPhase, b.sources.driftPhase);
    EXPECT_EQ (a.random.randomSourceStates, b.random.randomSourceStates);
    EXPECT_EQ (a.random.randomSourceValues, b.random.randomSourceValues);
    EXPECT_EQ (a.random.randomSourceTargets, b.random.randomSourceTargets);
    EXPECT_EQ (a.values, b.values);
}

// All matrix sources and targets are 0 (Off), so only the sound's own settings steer the sources.
// The LFOs get three different shapes and the random sources different smooth and bias values, so
// their first-sample values differ.
PresetData soundWithoutRoutes()
{
    PresetData sound;
    sound.matrixSources.fill (0);
    sound.matrixTargets.fill (0);
    sound.lfo1Rate = 2.0f;
    sound.lfo1Depth = 0.8f;
    sound.lfo1Phase = 0.25f;
    sound.lfo1Smooth = 0.0f;
    sound.lfo1Shape = 0;
    sound.lfo2Rate = 1.0f;
    sound.lfo2Depth = 0.5f;
    sound.lfo2Phase = 0.0f;
    sound.lfo2Smooth = 1.0f;
    sound.lfo2Shape = 1;
    sound.lfo3Rate = 4.0f;
    sound.lfo3Depth = 1.0f;
    sound.lfo3Phase = 0.5f;
    sound.lfo3Smooth = 0.0f;
    sound.lfo3Shape = 2;
    sound.rnd1Rate = 1.0f;
    sound.rnd1Depth = 1.0f;
    sound.rnd1Smooth = 0.0f;
    sound.rnd1Bias = 0.5f;
    sound.rnd2Rate = 0.5f;
    sound.rnd2Depth = 0.6f;
    sound.rnd2Smooth = 0.5f;
    sound.rnd2Bias = 1.0f;
    sound.rnd3Rate = 0.0f;          // limited to 0.001
    sound.rnd3Depth = 0.4f;
    sound.rnd3Smooth = 1.0f;
    sound.rnd3Bias = 0.0f;
    return sound;
}

using quorin::test::firstUniformFrom;

TEST (IdleModulation, OneSampleAdvancesEverySourceOnce)
{
    const PresetData sound = soundWithoutRoutes();
    SourceRig rig;
    // Seeds 1, 2 and 3 let the expected random values be computed with firstUniformFrom on the
    // same seeds.
    rig.random.randomSourceStates = { 1u, 2u, 3u };
    // Starts nonzero so the test can show that the idle advance writes 0 into Slow Motion.
    rig.values[7] = 0.5f;

    rig.run (sound, 1, 48000.0, 1);

    // The phase moves by rate times 2 pi divided by the sample rate; 2 Hz at 48 kHz gives about
    // 0.000262 rad.
    EXPECT_NEAR (rig.sources.lfoPhases[0], 2.0 * twoPi / 48000.0, 1.0e-12);
    EXPECT_NEAR (rig.sources.lfoPhases[1], 1.0 * twoPi / 48000.0, 1.0e-12);
    EXPECT_NEAR (rig.sources.lfoPhases[2], 4.0 * twoPi / 48000.0, 1.0e-12);

    // LFO 1: sine crest through a 1.5 ms smoother; LFO 2: triangle trough
    // through 70 ms; LFO 3: saw at half period, 0.
    EXPECT_NEAR (rig.values[0], 0.8 / 72.0, 1.0e-7);
    // The divisors are smoothing times the sample rate: 0.0015 x 48000 = 72 and 0.07 x 48000 =
    // 3360. The triangle starts at -1, which times depth 0.5 gives -0.5/3360.
    EXPECT_NEAR (rig.values[1], -0.5 / 3360.0, 1.0e-8);
    EXPECT_NEAR (rig.values[2], 0.0, 1.0e-7);

    // A random step is (A x rate + B) x (1 - 0.84 smooth), with A and B set per source. Each value
    // moves from 0 by that fraction towards its target.
    const double steps[3] = { 0.0018 + 0.00009, (0.0014 * 0.5 + 0.00007) * (1.0 - 0.84 * 0.5),
                              0.00001 }; // (0.001 x 0.001 + 0.00005) x 0.16 is below the floor
    // Bias 0.5 adds nothing, bias 1 adds 0.625 and bias 0 subtracts 0.625. The sum is clamped to
    // -1..1 before depth scales it.
    const double biasTerms[3] = { 0.0, 0.625, -0.625 };
    const double depths[3] = { 1.0, 0.6, 0.4 };
    for (size_t k = 0; k < 3; ++k)
    {
        const double value = steps[k] * firstUniformFrom (static_cast<std::uint32_t> (k + 1));
        EXPECT_NEAR (rig.values[3 + k], juce::jlimit (-1.0, 1.0, value + biasTerms[k]) * depths[k], 1.0e-6) << k;
    }

    // The drift's pace comes from the body and string macros, eased above their knees.
    const auto frame = ondrelis::buildMacroFrame (sound);
    // Above its knee a macro counts less; body 0.8 counts as 0.45 + 0.2 x 0.35 = 0.52.
    const double body = frame[ondrelis::MacroFrame::body], string = frame[ondrelis::MacroFrame::string];
    const double d = body > 0.45 ? 0.45 + 0.2 * (body - 0.45) : body;
    const double e = string > 0.55 ? 0.55 + 0.4 * (string - 0.55) : string;
    const double driftPhase = (0.02 * d + 0.065 * e + 0.014) * twoPi / 48000.0;
    EXPECT_NEAR (rig.sources.driftPhase, driftPhase, 1.0e-11);
    // The 0.0012 tolerance allows for the fast sine, whose error against std::sin the steps tests
    // keep below 0.0011.
    EXPECT_NEAR (rig.values[6], 0.68 * std::sin (driftPhase) + 0.32 * std::sin (0.37 * driftPhase + 1.4), 0.0012);

    EXPECT_EQ (rig.values[7], 0.0f);   // no voice, no Slow Motion
}

// Zero or negative sample counts and zero or negative sample rates must all leave every field of
// the rig exactly as it started, including the stored outputs and random values.
TEST (IdleModulation, NothingMovesForNoSamplesOrNoSampleRate)
{
    SourceRig start;
    start.sources.lfoPhases = { 0.1, 0.2, 0.3 };
    start.sources.lfoOutputs = { 0.4f, -0.5f, 0.6f };
    start.sources.driftPhase = 1.5;
    start.random.randomSourceStates = { 11u, 12u, 13u };
    start.values = { 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f };

    struct Case { int n; double sampleRate; };
    for (const auto& c : { Case { 0, 48000.0 }, Case { -64, 48000.0 }, Case { 64, 0.0 }, Case { 64, -44100.0 } })
    {
        SourceRig rig = start;
        rig.run (PresetData(), 0, c.sampleRate, c.n);
        expectSameRig (rig, start);
    }
}

// Main Exciter is a macro source, fixed for a fixed sound. The pieces 100 + 1 + 1947 add up to
// 2048, and the cut points are not multiples of any route period.
TEST (IdleModulation, SplittingASpanChangesNothing)
{
    // With routes that read constant sources, where a span is cut does not matter:
    // the sources run on exactly as in one long span.
    PresetData sound = soundWithoutRoutes();
    sound.matrixSources[0] = 17;   // Main Exciter
    sound.matrixTargets[0] = 73;   // LFO 2 rate
    sound.matrixAmounts[0] = 0.7f;

    SourceRig whole;
    whole.random.randomSourceStates = { 21u, 22u, 23u };
    SourceRig split = whole;

    whole.run (sound, 0, 44100.0, 2048);
    split.run (sound, 0, 44100.0, 100);
    split.run (sound, 0, 44100.0, 1);
    split.run (sound, 0, 44100.0, 1947);

    expectSameRig (split, whole);
}

// Route periods are 8, 16 and 32 samples for modes 0, 1 and 2 or 3. Over n samples the routes are
// read at multiples of the period below n. With mode 1 and 32 samples, the last read is at 16, not
// 32.
TEST (IdleModulation, RoutesAreReadAgainOncePerRoutePeriod)
{
    // RND 1 drives LFO 1's depth. The depth in force at the last sample shows
    // which sample the routes were last evaluated at: from the RND 1 value
    // left by the sample before that point (or the value found at the start).
    PresetData sound = soundWithoutRoutes();
    sound.lfo1Depth = 0.5f;
    sound.matrixSources[0] = 4;
    sound.matrixTargets[0] = 68;
    sound.matrixAmounts[0] = 1.0f;

    SourceRig start;
    start.random.randomSourceStates = { 31u, 32u, 33u };
    // RND 1 starts far from its target so it moves every sample, which gives each read point a
    // different depth.
    start.random.randomSourceValues = { 0.9f, 0.0f, 0.0f };
    start.random.randomSourceTargets = { -0.9f, 0.0f, 0.0f };
    // A run of zero samples leaves this value in place, so it stands for RND 1 when the last read
    // is at sample 0.
    start.values[3] = 0.2f;

    struct Case { int mode; int n; int lastEvaluation; };
    const Case cases[] = {
        { 0, 9, 8 }, { 1, 9, 0 }, { 2, 9, 0 },
        { 0, 17, 16 }, { 1, 17, 16 }, { 2, 17, 0 }, { 3, 17, 0 },
        { 1, 40, 32 }, { 2, 40, 32 }, { 0, 40, 32 }, { 0, 39, 32 }, { 1, 32, 16 },
    };
    for (const auto& c : cases)
    {
        SourceRig full = start;
        full.run (sound, c.mode, 48000.0, c.n);

        SourceRig upToEvaluation = start;
        upToEvaluation.run (sound, c.mode, 48000.0, c.lastEvaluation);
        const double rnd1 = upToEvaluation.values[3];
        // The 0.35 scale for the depth target matches the routes tests, where a full sum moves
        // depth 0.5 to 0.85.
        const double depth = juce::jlimit (0.0, 1.0, 0.5 + 0.35 * juce::jlimit (-1.0, 1.0, rnd1));

        ASSERT_NE (full.sources.lfoOutputs[0], 0.0f);
        // Dividing the output by the raw LFO value gives back the depth that was applied.
        EXPECT_NEAR (full.values[0] / full.sources.lfoOutputs[0], depth, 1.0e-6)
            << "mode " << c.mode << ", " << c.n << " samples";
    }
}

// The test derives Main Exciter as 2e - 1 with e = aether^0.9. Aether 0.35 gives e of about 0.389,
// so the route lowers the depth to about 0.461. Slow Motion and Amp Env give 0, so their full
// routes add nothing. values[7] starts at 1 to show the idle path does not read the stored Slow
// Motion value.
TEST (IdleModulation, MacroSourcesCountAndSlowMotionDoesNot)
{
    PresetData sound = soundWithoutRoutes();
    sound.aether = 0.35f;
    sound.lfo1Depth = 0.5f;
    sound.matrixSources[0] = 17;   // Main Exciter: 2 e - 1
    sound.matrixTargets[0] = 68;
    sound.matrixAmounts[0] = 0.5f;
    sound.matrixSources[1] = 16;   // Slow Motion: 0 without voices
    sound.matrixTargets[1] = 68;
    sound.matrixAmounts[1] = 1.0f;
    sound.matrixSources[2] = 7;    // Amp Env: 0 without voices
    sound.matrixTargets[2] = 68;
    sound.matrixAmounts[2] = 1.0f;

    SourceRig rig;
    rig.values[7] = 1.0f;
    rig.run (sound, 1, 48000.0, 5);

    const double e = std::pow (0.35, 0.9);
    const double depth = 0.5 + 0.35 * (0.5 * (2.0 * e - 1.0));
    EXPECT_NEAR (rig.values[0] / rig.sources.lfoOutputs[0], depth, 1.0e-6);
}

//==============================================================================
// The processor keeps the sources running while no voice sounds.

SourceRig rigOf (const OndrelisQuorinXAudioProcessor& p)
{
    // Copies the processor's state out through its getters so the same span can be replayed on a
    // standalone rig.
    SourceRig rig;
    rig.sources = p.getModulationSourceState();
    rig.random = p.getDeterministicRandomState();
    rig.values = p.getModulationSourceValues();
    return rig;
}

TEST (IdleModulationInProcessor, SilentBlocksAdvanceTheSourcesThroughTheIdleAdvance)
{
    quorin::test::ProcessorHarness harness (48000.0, 512);
    auto& processor = harness.processor();

    // Takes the state before rendering, then replays the 512 samples with the processor's own
    // sound and mode. Exact equality shows silent blocks run this advance and nothing else.
    SourceRig expected = rigOf (processor);
    harness.render (512);
    expected.run (processor.getCurrentSound(), processor.getActivePerformanceMode(), 48000.0, 512);

    expectSameRig (rigOf (processor), expected);
    EXPECT_GT (processor.getModulationSourceState().lfoPhases[0], 0.0);
    EXPECT_GT (processor.getModulationSourceState().driftPhase, 0.0);
    EXPECT_EQ (processor.getModulationSourceValues()[7], 0.0f);
}

TEST (IdleModulationInProcessor, PanicRestartsTheLfosAndTheDrift)
{
    quorin::test::ProcessorHarness harness (48000.0, 512);
    auto& processor = harness.processor();
    harness.render (1024);
    ASSERT_GT (processor.getModulationSourceState().lfoPhases[0], 0.0);

    // The panic is taken at the next block; a block without samples renders
    // nothing, so it shows the restart alone.
    processor.panic();
    juce::AudioBuffer<float> empty (2, 0);
    juce::MidiBuffer midi;
    harness.processOneBlock (empty, midi);

    const auto& state = processor.getModulationSourceState();
    EXPECT_EQ (state.lfoPhases, (std::array<double, 3> {}));
    EXPECT_EQ (state.lfoOutputs, (std::array<float, 3> {}));
    EXPECT_EQ (state.driftPhase, 0.0);
}

// prepareToPlay clears the LFO outputs but keeps the phases and the drift. releaseResources also
// clears the random values and targets, while the drift has moved on through the extra 512
// samples.
TEST (IdleModulationInProcessor, PrepareAndReleaseClearTheLfoOutputsButKeepThePhases)
{
    quorin::test::ProcessorHarness harness (48000.0, 512);
    auto& processor = harness.processor();
    harness.render (1024);
    const auto running = processor.getModulationSourceState();

    processor.prepareToPlay (48000.0, 512);
    EXPECT_EQ (processor.getModulationSourceState().lfoOutputs, (std::array<float, 3> {}));
    EXPECT_EQ (processor.getModulationSourceState().lfoPhases, running.lfoPhases);
    EXPECT_EQ (processor.getModulationSourceState().driftPhase, running.driftPhase);

    harness.render (512);
    processor.releaseResources();
    const auto& released = processor.getModulationSourceState();
    EXPECT_EQ (released.lfoOutputs, (std::array<float, 3> {}));
    EXPECT_GT (released.driftPhase, running.driftPhase);
    EXPECT_EQ (processor.getDeterministicRandomState().randomSourceValues, (std::array<float, 3> {}));
    EXPECT_EQ (processor.getDeterministicRandomState().randomSourceTargets, (std::array<float, 3> {}));
}

TEST (IdleModulationInProcessor, NoSamplesLeaveTheSourcesAlone)
{
    quorin::test::ProcessorHarness harness (48000.0, 512);
    auto& processor = harness.processor();
    harness.render (512);
    const SourceRig before = rigOf (processor);

    // Unlike the panic case, a zero-sample advance and an empty block must both leave every field
    // untouched.
    processor.advanceIdleModulationSources (0);
    expectSameRig (rigOf (processor), before);

    juce::AudioBuffer<float> empty (2, 0);
    juce::MidiBuffer midi;
    harness.processOneBlock (empty, midi);
    expectSameRig (rigOf (processor), before);
}
} // namespace
