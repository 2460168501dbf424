/*
 * Tests for the modulation routing and frame building, called directly on a preset with no
 * processor involved. sortMatrixRoutes splits a sound's matrix routes into per-voice and motion
 * lists and raises flags for slow motion and the noise filter; getLoadConditions and
 * getRenderUnisonCount map a performance mode and voice count to what may run, and
 * evaluateLayerGates turns that into per-layer switches. The fixture runs makeVoiceRoutePlan,
 * prepareVoiceModulation and computeVoiceModulation in that order, and the last test takes motion
 * routes through evaluateMotionRoutes and then applyMotionRouteOffsets into LFO and random-source
 * settings.
 */
#include "presets/PresetData.h"
#include "support/ModulationFixtures.h"
#include "voice/modulation/MacroFrame.h"
#include "voice/modulation/RenderFrame.h"
#include "voice/modulation/RenderMotionRoutes.h"
#include "voice/modulation/VoiceModulation.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace ondrelis;
using quorin::test::soundWithRoutes;

TEST (RenderRouting, RoutesAreSortedByWhereTheyAct)
{
    // Of eight routes only two per-voice routes and one motion route survive; amount 0.0001 is
    // dropped while −0.0002 is kept, so the threshold for a live route lies between those
    // magnitudes.
    const auto sorted = sortMatrixRoutes (soundWithRoutes ({
        { 1, 1, 0.0001f },   // too small: ignored
        { 1, 2, -0.0002f },  // live, per voice
        { 40, 136, 1.5f },   // source beyond the table reads 27, amount used as 1
        { 3, 70, 0.5f },     // motion
        { 2, 150, 1.0f },    // note-on only
        { 2, 110, 1.0f },    // effects only
        { 0, 5, 1.0f },      // no source
        { 4, 0, 1.0f },      // no target
    }));

    ASSERT_EQ (sorted.voice.size, 2);
    EXPECT_EQ (sorted.voice.entries[0].target, 2);
    EXPECT_EQ (sorted.voice.entries[0].amount, -0.0002f);
    EXPECT_EQ (sorted.voice.entries[1].source, 27);
    EXPECT_EQ (sorted.voice.entries[1].amount, 1.0f);
    ASSERT_EQ (sorted.motion.size, 1);
    EXPECT_EQ (sorted.motion.entries[0].target, 70);
    // None of these routes uses source 16, target 143 or a target past the table's end, the cases
    // that raise the flags in the next test.
    EXPECT_FALSE (sorted.slowMotionInUse);
    EXPECT_FALSE (sorted.noiseFilterModulated);
}

TEST (RenderRouting, SlowMotionAndNoiseFilterRoutesAreNoticed)
{
    // Target 200 is read as 164 and kept per voice, and a route there counts as slow motion.
    const auto beyond = sortMatrixRoutes (soundWithRoutes ({ { 1, 200, 0.5f } }));
    ASSERT_EQ (beyond.voice.size, 1);
    EXPECT_EQ (beyond.voice.entries[0].target, 164);
    EXPECT_TRUE (beyond.slowMotionInUse);

    EXPECT_TRUE (sortMatrixRoutes (soundWithRoutes ({ { 16, 3, 0.5f } })).slowMotionInUse);
    EXPECT_TRUE (sortMatrixRoutes (soundWithRoutes ({ { 1, 143, 0.5f } })).noiseFilterModulated);
    // Amount 0.00005 is too small for the route to be kept, so it does not raise the flag either.
    EXPECT_FALSE (sortMatrixRoutes (soundWithRoutes ({ { 16, 3, 0.00005f } })).slowMotionInUse);
}

TEST (RenderRouting, LoadConditionsAndUnisonFollowModeAndVoiceCount)
{
    // Expected load flags and unison count for each mode and number of active voices.
    struct Case { int mode, voices; bool rate, quality, resonator; int unison; };
    // In this table mode 0 keeps everything at 16 voices; mode 1 loses full quality by 4 voices,
    // the resonator at 5 and full rate at 6, and unisons only with a single voice; mode 2 never
    // has full rate or quality and keeps the resonator up to 4 voices; mode 3 runs nothing extra.
    const Case cases[] = {
        { 0, 16, true, true, true, 16 },
        { 1, 1, true, true, true, 2 },
        { 1, 4, true, false, true, 1 },
        { 1, 5, true, false, false, 1 },
        { 1, 6, false, false, false, 1 },
        { 2, 4, false, false, true, 1 },
        { 2, 5, false, false, false, 1 },
        { 3, 1, false, false, false, 1 },
    };
    for (const auto& c : cases)
    {
        const auto load = getLoadConditions (c.mode, c.voices);
        EXPECT_EQ (load.fullRate, c.rate) << c.mode << "/" << c.voices;
        EXPECT_EQ (load.fullQuality, c.quality) << c.mode << "/" << c.voices;
        EXPECT_EQ (load.resonatorOn, c.resonator) << c.mode << "/" << c.voices;
        EXPECT_EQ (getRenderUnisonCount (c.mode, c.voices, 16), c.unison) << c.mode << "/" << c.voices;
    }
    // The third argument bounds the count: 0 still gives 1, and 40 gives no more than 16.
    EXPECT_EQ (getRenderUnisonCount (0, 3, 0), 1);
    EXPECT_EQ (getRenderUnisonCount (0, 3, 40), 16);
}

TEST (RenderRouting, LayerGatesNeedTheirLoadAndLevel)
{
    PresetData sound;
    // A default preset and its macro frame.
    const auto frame = buildMacroFrame (sound);

    // Mode 0 with one voice gates every listed layer and running phase on.
    const auto full = evaluateLayerGates (frame, sound, getLoadConditions (0, 1), false);
    EXPECT_TRUE (full.subOctave && full.bell && full.breath && full.shimmer && full.aura && full.glow && full.airTexture);
    EXPECT_TRUE (full.morphCore && full.airPhaseRunning && full.walksRunning);

    // Mode 1 with 5 voices (full rate, reduced quality, no resonator) keeps the sub octave, bell
    // and air phase but drops breath, shimmer, aura, glow and both morphs.
    const auto busy = evaluateLayerGates (frame, sound, getLoadConditions (1, 5), false);
    EXPECT_TRUE (busy.subOctave && busy.bell && busy.airPhaseRunning);
    EXPECT_FALSE (busy.breath || busy.shimmer || busy.aura || busy.glow || busy.morphCore || busy.morphAir);

    // Without layers that need them, the walks run only for slow drift or a route.
    sound.slowDriftAmount = 0.0005f;
    const auto saver = evaluateLayerGates (frame, sound, getLoadConditions (2, 1), false);
    EXPECT_FALSE (saver.subOctave || saver.airPhaseRunning || saver.walksRunning);
    // With the last argument true the walks run even though the drift is below that level.
    EXPECT_TRUE (evaluateLayerGates (frame, sound, getLoadConditions (2, 1), true).walksRunning);
    sound.slowDriftAmount = 0.0006f;
    EXPECT_TRUE (evaluateLayerGates (frame, sound, getLoadConditions (2, 1), false).walksRunning);
}

TEST (RenderRouting, FrameCoefficientsKeepTheVoiceFiltersBelowNyquist)
{
    PresetData sound;
    const auto mf = buildMacroFrame (sound);
    // The cutoff ceiling stays at 20 kHz where the rate allows; 10804.5 Hz at 22050 Hz equals 0.49
    // × 22050, and both results agree with the smaller of 20 kHz and 0.49 × rate.
    EXPECT_EQ (buildRenderFrame (sound, mf, 0, 1, 44100.0).maxFilterCutoff, 20000.0f);
    EXPECT_EQ (buildRenderFrame (sound, mf, 0, 1, 96000.0).maxFilterCutoff, 20000.0f);
    EXPECT_FLOAT_EQ (buildRenderFrame (sound, mf, 0, 1, 22050.0).maxFilterCutoff, 10804.5f);

    const auto frame = buildRenderFrame (sound, mf, 1, 3, 48000.0);
    // Both masks are one less than a power of two; in mode 1 the control mask grows from 3 with
    // one voice to 7 with three, and mode 3 gives 15 with one voice.
    EXPECT_EQ (frame.routeCadenceMask, 15);
    EXPECT_EQ (frame.controlMask, 7);
    EXPECT_EQ (buildRenderFrame (sound, mf, 1, 1, 48000.0).controlMask, 3);
    EXPECT_EQ (buildRenderFrame (sound, mf, 3, 1, 48000.0).controlMask, 15);
    // Controller smoothing for a 6 ms one-pole at 48 kHz: 1 − exp(−1/288) ≈ 0.00347.
    EXPECT_FLOAT_EQ (frame.controllerFast, static_cast<float> (1.0 - std::exp (-1.0 / (0.006 * 48000.0))));
    // Macro-style sources are mapped from 0..1 to −1..1; index 26 carries sparkleAmount and index
    // 17 the first macro-frame value.
    EXPECT_EQ (frame.callSourceValues[26], 2.0f * sound.sparkleAmount - 1.0f);
    EXPECT_EQ (frame.callSourceValues[17], 2.0f * mf[0] - 1.0f);
}

// A default sound, its macro frame, zeroed source values and one modulation result shared by every
// run.
struct RenderVoiceModulation : ::testing::Test
{
    PresetData sound;
    MacroFrame frame = buildMacroFrame (sound);
    MatrixSourceValues sources {};
    VoiceModulation modulation;
    VoiceRoutePlan plan;

    // Builds a plan from the given routes, resets the modulation from the frame and computes it;
    // the returned reference is the fixture's own object, so a later run overwrites what an
    // earlier one returned.
    const VoiceModulation& run (std::initializer_list<MatrixRoute> routes, float pressure = 0.0f, float wheel = 0.0f)
    {
        MatrixRouteList list;
        for (const auto& r : routes)
            list.add (r);
        plan = makeVoiceRoutePlan (list);
        prepareVoiceModulation (modulation, frame);
        computeVoiceModulation (modulation, plan, sources, pressure, wheel, frame, sound);
        return modulation;
    }
};

TEST_F (RenderVoiceModulation, ARouteMovesItsMacroByAtMostAThirdAndStaysInRange)
{
    sources[1] = 1.0f;
    frame[MacroFrame::tone] = 0.5f;
    // Tone 0.5 with a full source at amount 1 ends at 0.85, so one route moves a macro by 0.35.
    EXPECT_FLOAT_EQ (run ({ { 1, 1, 1.0f } }).tone, 0.85f);

    frame[MacroFrame::tone] = 0.9f;
    // 0.9 + 0.35 clamps at 1, and the unrouted glass macro keeps its frame value.
    EXPECT_EQ (run ({ { 1, 1, 1.0f } }).tone, 1.0f);
    EXPECT_EQ (modulation.macros[MacroFrame::tone], 1.0f);
    EXPECT_EQ (modulation.macros[MacroFrame::glass], frame[MacroFrame::glass]);
}

TEST_F (RenderVoiceModulation, PressureAndWheelAlwaysPlay)
{
    // With no routes at all, full pressure and wheel still move targets 31, 1, 2 and 161 by fixed
    // amounts.
    const auto& m = run ({}, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ (m.offsets (31), 0.55f);
    EXPECT_FLOAT_EQ (m.offsets (1), 0.1f);
    EXPECT_FLOAT_EQ (m.offsets (2), 0.5f);
    EXPECT_FLOAT_EQ (m.offsets (161), 0.34f);
    // Resonator entries follow their targets: targets 16..53 sit at index target − 16 (31 at 15),
    // and targets 8..15 at index target + 30.
    EXPECT_FLOAT_EQ (m.resonatorMatrix[31 - 16], 0.55f); // exciter pressure
    EXPECT_FLOAT_EQ (m.resonatorMatrix[38 + 13 - 8], 0.22f); // string harmonic
    // internalMotion1 rises by 0.35 times target 161's offset of 0.34, capped at 1.
    EXPECT_FLOAT_EQ (m.internalMotion1, std::min (sound.internalMotion1 + 0.35f * 0.34f, 1.0f));

    // Nothing carries over to the next voice of the same call.
    computeVoiceModulation (modulation, plan, sources, 0.0f, 0.0f, frame, sound);
    EXPECT_EQ (modulation.offsets (31), 0.0f);
    EXPECT_EQ (modulation.offsets (2), 0.0f);
}

TEST_F (RenderVoiceModulation, OffsetsAddBeforeTheirClamp)
{
    sources[1] = 1.0f;
    sources[2] = -0.5f;
    // Two +1 routes on target 136 sum to 2 and clamp to 1; a −0.5 source at 0.4 gives −0.2 on
    // target 137.
    const auto& m = run ({ { 1, 136, 1.0f }, { 1, 136, 1.0f }, { 2, 137, 0.4f } });
    EXPECT_EQ (m.offsets (136), 1.0f);
    EXPECT_FLOAT_EQ (m.offsets (137), -0.2f);

    // +1 and −0.5 on the same target give 0.5, so the clamp acts on the sum, not on each route.
    const auto& again = run ({ { 1, 136, 1.0f }, { 2, 136, 1.0f } });
    EXPECT_FLOAT_EQ (again.offsets (136), 0.5f);
}

TEST_F (RenderVoiceModulation, AggregatesAndResonatorMatrixFollowTheirTargets)
{
    sources[1] = 1.0f;
    // Target 4 at full amount gives a width boost of 0.85; the other four routes land in the
    // resonator matrix at the indices described above, each at its amount.
    const auto& m = run ({ { 1, 4, 1.0f }, { 1, 16, 0.25f }, { 1, 53, -0.5f }, { 1, 8, 0.75f }, { 1, 15, 1.0f } });
    EXPECT_FLOAT_EQ (m.widthBoost, 0.85f);
    EXPECT_EQ (m.resonatorMatrix[0], 0.25f);
    EXPECT_EQ (m.resonatorMatrix[37], -0.5f);
    EXPECT_EQ (m.resonatorMatrix[38], 0.75f);
    EXPECT_EQ (m.resonatorMatrix[45], 1.0f);

    // Targets 154 and 155 together give an aura boost of 1 and raise auraAmount by 0.35, capped at
    // 1.
    const auto& aura = run ({ { 1, 154, 1.0f }, { 1, 155, 1.0f } });
    EXPECT_EQ (aura.auraBoost, 1.0f);
    EXPECT_EQ (aura.auraAmount, std::min (sound.auraAmount + 0.35f, 1.0f));
}

TEST (RenderRouting, MotionRoutesSumThenClampThenMoveTheSettings)
{
    PresetData sound;
    MatrixRouteList routes;
    // Two 0.8 routes on target 67 sum to 1.6 and clamp to 1; offsets are indexed from target 67.
    routes.add ({ 1, 67, 0.8f });
    routes.add ({ 1, 67, 0.8f });
    routes.add ({ 2, 86, -1.0f });
    routes.add ({ 7, 92, 0.5f });
    MatrixSourceValues sources {};
    sources[1] = 1.0f;
    sources[2] = 1.0f;
    sources[7] = 0.4f;

    const auto offsets = evaluateMotionRoutes (routes, sources);
    EXPECT_EQ (offsets[0], 1.0f);
    EXPECT_EQ (offsets[86 - 67], -1.0f);
    EXPECT_FLOAT_EQ (offsets[92 - 67], 0.2f);

    const auto settings = applyMotionRouteOffsets (offsets, sound);
    // A full rate offset multiplies lfo1Rate by 2^1.5 ≈ 2.83, i.e. one and a half octaves; LFO 2
    // has no route, so its factor is 2^0 = 1.
    EXPECT_FLOAT_EQ (settings.lfos[0].rate, sound.lfo1Rate * std::pow (2.0f, 1.5f));
    EXPECT_EQ (settings.lfos[1].rate, std::pow (2.0f, 0.0f) * sound.lfo2Rate);
    // Target 86 at −1 lowers rnd1Depth by 0.35, floored at 0; target 92 at 0.2 raises rnd2Bias by
    // 0.1, half its offset.
    EXPECT_FLOAT_EQ (settings.randomSources[0].depth, std::max (sound.rnd1Depth - 0.35f, 0.0f));
    EXPECT_FLOAT_EQ (settings.randomSources[1].bias, sound.rnd2Bias + 0.1f);

    // Out-of-range values: the unmodulated settings read rnd1Rate 7 as 1 but pass lfo1Depth 3
    // unchanged.
    sound.rnd1Rate = 7.0f;
    sound.lfo1Depth = 3.0f;
    const auto plain = unmodulatedMotionSettings (sound);
    EXPECT_EQ (plain.randomSources[0].rate, 1.0f);
    EXPECT_EQ (plain.lfos[0].depth, 3.0f);
}
} // namespace
