/*
 * Tests the motion route stage, where data flows from idleMotionSourceValues to sumMotionRoutes to
 * applyMotionRouteSums. The first picks the source values that exist with no voice playing, and
 * the second sums the matrix routes aimed at targets 67..96. The third applies those sums to the
 * sound's LFO and random-source settings, clamping each setting. motionRoutePeriod gives how many
 * samples pass between evaluations in each mode. Sums are indexed from firstMotionTarget, so
 * target 67 is entry 0.
 */
#include "presets/PresetData.h"
#include "support/ModulationFixtures.h"
#include "voice/modulation/MacroFrame.h"
#include "voice/modulation/IdleMotionRoutes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using ondrelis::PresetData;
using quorin::test::Route;
using quorin::test::soundWithRoutes;

// Source values 0..27 with source s worth 0.01 s, so a sum names its sources.
ondrelis::MatrixSourceValues numberedSources()
{
    // Since source s is worth 0.01 s, a sum of 0.03 at amount 1 can only come from source 3.
    ondrelis::MatrixSourceValues values {};
    for (size_t s = 0; s < values.size(); ++s)
        values[s] = 0.01f * static_cast<float> (s);
    return values;
}

float sumFor (const ondrelis::MotionRouteSums& sums, int target)
{
    // Offsets by firstMotionTarget, so target 80 reads entry 13.
    return sums[static_cast<size_t> (target - ondrelis::firstMotionTarget)];
}

TEST (MotionRoutes, RoutePeriodFollowsThePerformanceMode)
{
    EXPECT_EQ (ondrelis::motionRoutePeriod (0), 8);
    EXPECT_EQ (ondrelis::motionRoutePeriod (1), 16);
    EXPECT_EQ (ondrelis::motionRoutePeriod (2), 32);
    // Modes 2 and 3 share the 32-sample period.
    EXPECT_EQ (ondrelis::motionRoutePeriod (3), 32);
}

TEST (MotionRoutes, IdleSourcesAreTheGlobalSourcesAndTheMacros)
{
    const std::array<float, 8> live { 0.1f, -0.2f, 0.3f, -0.4f, 0.5f, -0.6f, 0.7f, 0.9f };
    ondrelis::MacroFrame frame;
    for (int slot = 0; slot < ondrelis::MacroFrame::numSlots; ++slot)
        frame[slot] = 0.02f * static_cast<float> (slot + 1);

    // live[0..5] become sources 1..6 and live[6] becomes source 15, while live[7] is not used.
    // Macro slot k becomes source 17 + k as 2x - 1, so slot 0 at 0.02 gives -0.96.
    const auto values = ondrelis::idleMotionSourceValues (live, frame);

    EXPECT_EQ (values[0], 0.0f);
    for (int s = 1; s <= 6; ++s)
        EXPECT_EQ (values[static_cast<size_t> (s)], live[static_cast<size_t> (s - 1)]) << s;
    for (int s = 7; s <= 14; ++s)
        EXPECT_EQ (values[static_cast<size_t> (s)], 0.0f) << "per-voice source " << s;
    EXPECT_EQ (values[15], 0.7f);
    EXPECT_EQ (values[16], 0.0f);   // Slow Motion counts 0 without voices
    for (int s = 17; s <= 27; ++s)
        EXPECT_NEAR (values[static_cast<size_t> (s)], 2.0f * 0.02f * static_cast<float> (s - 16) - 1.0f, 1.0e-6f) << s;
}

// Amounts clamp to -1..1, and magnitudes of 0.0001 drop out while 0.00011 passes. Source 20, worth
// 0.2, shows the cut-off acts on the amount rather than the product. Source 0 and sources past 27
// add nothing.
TEST (MotionRoutes, SumsTakeLiveRoutesToTargets67To96Only)
{
    struct Case { Route route; int target; float expected; };
    const Case cases[] = {
        { { 3, 67, 1.0f }, 67, 0.03f },
        { { 3, 96, -0.5f }, 96, -0.015f },
        { { 3, 80, 1.5f }, 80, 0.03f },                       // amount limited to 1
        { { 3, 80, -4.0f }, 80, -0.03f },
        { { 3, 80, 0.0001f }, 80, 0.0f },                     // too small: off
        { { 3, 80, -0.0001f }, 80, 0.0f },
        { { 20, 80, 0.00011f }, 80, 0.00011f * 0.2f },
        { { 0, 80, 1.0f }, 80, 0.0f },                        // source Off
        { { 31, 80, 1.0f }, 80, 0.0f },                       // beyond the source table
    };
    for (const auto& c : cases)
    {
        const auto sums = ondrelis::sumMotionRoutes (soundWithRoutes ({ c.route }), numberedSources());
        for (int t = ondrelis::firstMotionTarget; t <= ondrelis::lastMotionTarget; ++t)
            EXPECT_NEAR (sumFor (sums, t), t == c.target ? c.expected : 0.0f, 1.0e-7f)
                << "route " << c.route.source << " -> " << c.route.target << " amount " << c.route.amount << ", target " << t;
    }

    // A route aimed outside 67..96 leaves every sum zero, even for valid targets such as 1 and
    // 164.
    for (const int outside : { 66, 97, 1, 164, 200, -3 })
    {
        const auto sums = ondrelis::sumMotionRoutes (soundWithRoutes ({ { 5, outside, 1.0f } }), numberedSources());
        for (float sum : sums)
            EXPECT_EQ (sum, 0.0f) << outside;
    }
}

TEST (MotionRoutes, RoutesOnOneTargetAddBeforeTheClamp)
{
    ondrelis::MatrixSourceValues values {};
    values[1] = 1.0f;
    values[2] = -1.0f;

    // Two 0.8 routes add to 1.6, and the clamp then gives 1. Below, 0.8 - 0.5 = 0.3 shows that
    // routes of opposite sign cancel before clamping.
    auto sums = ondrelis::sumMotionRoutes (soundWithRoutes ({ { 1, 70, 0.8f }, { 1, 70, 0.8f } }), values);
    EXPECT_EQ (sumFor (sums, 70), 1.0f);

    sums = ondrelis::sumMotionRoutes (soundWithRoutes ({ { 1, 70, 0.8f }, { 2, 70, 0.5f }, { 1, 71, -0.3f } }), values);
    EXPECT_NEAR (sumFor (sums, 70), 0.3f, 1.0e-7f);
    EXPECT_NEAR (sumFor (sums, 71), -0.3f, 1.0e-7f);
}

TEST (MotionRoutes, WithoutSumsTheSettingsAreTheSoundsOwn)
{
    PresetData sound;
    sound.lfo2Rate = 3.0f;
    sound.lfo2Depth = 0.6f;
    sound.lfo2Phase = 0.2f;
    sound.lfo2Smooth = 0.3f;
    sound.lfo2Bend = 0.7f;
    sound.lfo2Bias = 0.1f;
    sound.lfo3Rate = 0.0f;          // LFO rates limited to 0.001..20
    sound.rnd1Rate = 4.0f;          // RND rates limited to 0.001..1, the rest to 0..1
    sound.rnd2Rate = 0.0f;
    sound.rnd3Depth = 1.5f;
    sound.rnd3Smooth = -0.2f;
    sound.rnd3Bias = 2.0f;

    // With empty sums the sound's values come back clamped: LFO rate 0 becomes 0.001, RND rate 4
    // becomes 1, depth 1.5 becomes 1, smooth -0.2 becomes 0, and bias 2 becomes 1.
    const auto settings = ondrelis::applyMotionRouteSums (sound, {});
    const auto& l2 = settings.lfos[1];
    EXPECT_EQ (l2.rate, 3.0f);
    EXPECT_EQ (l2.depth, 0.6f);
    EXPECT_EQ (l2.phase, 0.2f);
    EXPECT_EQ (l2.smooth, 0.3f);
    EXPECT_EQ (l2.bend, 0.7f);
    EXPECT_EQ (l2.bias, 0.1f);
    EXPECT_EQ (settings.lfos[2].rate, 0.001f);
    EXPECT_EQ (settings.randomSources[0].rate, 1.0f);
    EXPECT_EQ (settings.randomSources[1].rate, 0.001f);
    EXPECT_EQ (settings.randomSources[2].depth, 1.0f);
    EXPECT_EQ (settings.randomSources[2].smooth, 0.0f);
    EXPECT_EQ (settings.randomSources[2].bias, 1.0f);
}

// Each setting moves by its own scale. LFO rate is multiplied by 2^(1.5 m) and RND rate by 2^(4 m
// / 3). Depth and bias move by 0.35 m and phase by 0.5 m. LFO smooth and bend move by 0.45 m, RND
// smooth by 0.55 m and RND bias by 0.5 m. The result is then clamped, for example 0.25 - 0.5 gives
// phase 0.
TEST (MotionRoutes, SumsMoveEachSettingByItsOwnScale)
{
    PresetData sound;
    sound.lfo1Rate = 2.0f;
    sound.lfo1Depth = 0.5f;
    sound.lfo1Phase = 0.25f;
    sound.lfo1Smooth = 0.5f;
    sound.lfo1Bend = 0.5f;
    sound.lfo1Bias = 0.5f;
    sound.lfo3Rate = 15.0f;
    sound.rnd1Rate = 0.5f;
    sound.rnd1Depth = 0.5f;
    sound.rnd1Smooth = 0.5f;
    sound.rnd1Bias = 0.5f;
    sound.rnd3Rate = 5.0f;

    // Which setting a target moves: LFO k from 67 + 6 (k - 1), RND k from 85 + 4 (k - 1).
    enum Field { rate, depth, phase, smooth, bend, bias };
    struct Case { int target; float m; bool lfo; int index; Field field; double expected; };
    const Case cases[] = {
        { 67, 1.0f, true, 0, rate, 2.0 * std::pow (2.0, 1.5) },
        { 67, -1.0f, true, 0, rate, 2.0 * std::pow (2.0, -1.5) },
        { 67, 0.5f, true, 0, rate, 2.0 * std::pow (2.0, 0.75) },
        { 79, 1.0f, true, 2, rate, 20.0 },                    // 15 x 2.83 is beyond 20 Hz
        { 68, 1.0f, true, 0, depth, 0.85 },
        { 68, -1.0f, true, 0, depth, 0.15 },
        { 69, 1.0f, true, 0, phase, 0.75 },
        { 69, -1.0f, true, 0, phase, 0.0 },
        { 70, 0.4f, true, 0, smooth, 0.68 },
        { 71, -1.0f, true, 0, bend, 0.05 },
        { 72, 1.0f, true, 0, bias, 0.85 },
        { 85, -1.0f, false, 0, rate, 0.5 * std::pow (2.0, -4.0 / 3.0) },
        { 85, 1.0f, false, 0, rate, 1.0 },                    // 0.5 x 2.52 is beyond 1
        { 93, -1.0f, false, 2, rate, std::pow (2.0, -4.0 / 3.0) },   // 5 is first limited to 1
        { 86, 1.0f, false, 0, depth, 0.85 },
        { 87, -0.5f, false, 0, smooth, 0.225 },
        { 87, 1.0f, false, 0, smooth, 1.0 },
        { 88, -0.6f, false, 0, bias, 0.2 },
    };

    for (const auto& c : cases)
    {
        ondrelis::MotionRouteSums sums {};
        sums[static_cast<size_t> (c.target - ondrelis::firstMotionTarget)] = c.m;
        const auto settings = ondrelis::applyMotionRouteSums (sound, sums);

        float actual = 0.0f;
        if (c.lfo)
        {
            const auto& l = settings.lfos[static_cast<size_t> (c.index)];
            // LFO fields are listed in the order of Field, so the rate of LFO k sits at target 67
            // + 6 (k - 1).
            const float fields[] = { l.rate, l.depth, l.phase, l.smooth, l.bend, l.bias };
            actual = fields[c.field];
        }
        else
        {
            const auto& r = settings.randomSources[static_cast<size_t> (c.index)];
            // Random sources have no phase or bend, so those slots read 0 and no case asks for
            // them.
            const float fields[] = { r.rate, r.depth, 0.0f, r.smooth, 0.0f, r.bias };
            actual = fields[c.field];
        }
        // The tolerance grows with the expected value, so rates up to 20 are compared relative to
        // their size.
        EXPECT_NEAR (actual, c.expected, 2.0e-6 * std::max (1.0, c.expected)) << "target " << c.target << " m " << c.m;
    }
}

TEST (MotionRoutes, RandomSourceCanModulateItsOwnRate)
{
    PresetData sound = soundWithRoutes ({ { 4, 85, 0.75f } });
    sound.rnd1Rate = 0.3f;

    const std::array<float, 8> live { 0.0f, 0.0f, 0.0f, -0.8f, 0.0f, 0.0f, 0.0f, 0.0f };
    // live[3] is RND 1 (source 4), so its own value feeds its rate. With 0.75 x -0.8 = -0.6, rate
    // 0.3 becomes 0.3 x 2^-0.8, about 0.172. RND 2 has no route and keeps its rate.
    const auto sums = ondrelis::sumMotionRoutes (sound, ondrelis::idleMotionSourceValues (live, {}));
    const auto settings = ondrelis::applyMotionRouteSums (sound, sums);

    EXPECT_NEAR (settings.randomSources[0].rate, 0.3 * std::pow (2.0, 4.0 * (0.75 * -0.8) / 3.0), 1.0e-6);
    EXPECT_EQ (settings.randomSources[1].rate, sound.rnd2Rate);
}
} // namespace
