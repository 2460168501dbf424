/*
 * Checks buildMacroFrame, which turns a PresetData into a frame of slots indexed by MacroFrame
 * constants. The tests rebuild the expected slots independently. uncolouredOf shapes and
 * cross-couples the knobs, and rulesByType gives each body type (morphMode 0 to 6) a target line
 * per slot. Each slot then moves toward its target by a blend set by aether and depth. Further
 * tests pin the all-zero frame on body type 0, the clamping of the body type and of the mix,
 * spread and drive slots, the copy slots, and that the processor builds the same frame from its
 * current sound.
 */
#include "presets/PresetData.h"
#include "support/ProcessorHarness.h"
#include "voice/modulation/MacroFrame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
using ondrelis::MacroFrame;
using ondrelis::PresetData;

PresetData silentSound (int morphMode)
{
    // Every knob, sparkle, glow and internal motion is 0, and only spread 14, mix 0.52 and drive
    // 0.24 stay nonzero. The frame then shows the fixed offsets and the body-type colouring alone.
    PresetData s;
    s.aether = s.drift = s.tone = s.motion = s.depth = s.width = s.space = s.air = s.warmth = 0.0f;
    s.sparkleAmount = s.glowAmount = 0.0f;
    s.internalMotion1 = s.internalMotion2 = s.internalMotion3 = s.slowDriftAmount = 0.0f;
    s.unisonSpread = 14.0f;
    s.oscMix = 0.52f;
    s.filterDrive = 0.24f;
    s.morphMode = morphMode;
    return s;
}

TEST (MacroFrame, AllMacrosAtZeroOnWood)
{
    const auto f = ondrelis::buildMacroFrame (silentSound (0));

    // Blend 0.32; warmth 0.08 before colouring (a dark tone adds 0.16 x 0.5).
    struct Case { int slot; double expected; };
    // Worked for warmth: 0.08 has type 0's target 1.18 × 0.08 + 0.24 = 0.3344 and moves by blend
    // 0.32, giving 0.08 + 0.2544 × 0.32 = 0.161408. Tone, damp and glow go from 0 to 0.32 times
    // their offsets 0.1, 0.16 and 0.1. Spread and mix add 4 and 0.08 times damp, and each bipolar
    // slot is 2x − 1.
    const Case cases[] = {
        { MacroFrame::exciter, 0.0 }, { MacroFrame::string, 0.0 }, { MacroFrame::tone, 0.032 },
        { MacroFrame::body, 0.0 }, { MacroFrame::damp, 0.0512 }, { MacroFrame::width, 0.0 },
        { MacroFrame::space, 0.0 }, { MacroFrame::air, 0.0 }, { MacroFrame::warmth, 0.161408 },
        { MacroFrame::glass, 0.0 }, { MacroFrame::glow, 0.032 }, { MacroFrame::spare, 0.0 },
        { MacroFrame::exciterBipolar, -1.0 }, { MacroFrame::toneBipolar, -0.936 }, { MacroFrame::bodyBipolar, -1.0 },
        { MacroFrame::dampBipolar, -0.8976 }, { MacroFrame::widthBipolar, -1.0 }, { MacroFrame::spaceBipolar, -1.0 },
        { MacroFrame::airBipolar, -1.0 }, { MacroFrame::warmthBipolar, 2.0 * 0.161408 - 1.0 },
        { MacroFrame::exciterLevel, 0.0 }, { MacroFrame::stringLevel, 0.0 }, { MacroFrame::bodyLevel, 0.0 },
        { MacroFrame::dampLevel, 0.0512 }, { MacroFrame::widthLevel, 0.0 }, { MacroFrame::spaceLevel, 0.0 },
        { MacroFrame::airLevel, 0.0 }, { MacroFrame::warmthLevel, 0.161408 },
        { MacroFrame::spread, 14.0 + 0.2048 }, { MacroFrame::mix, 0.52 + 0.004096 },
        { MacroFrame::drive, 0.3 * 0.161408 + 0.24 }, { MacroFrame::driveNormalized, (0.3 * 0.161408 + 0.24) / 5.0 },
        { MacroFrame::airSquared, 0.0 }, { MacroFrame::brightness, 0.58 * 0.032 },
        { MacroFrame::warmthBody, 0.78 * 0.161408 + 0.18 * (1.0 - 0.032) },
        { MacroFrame::exciterShape, 0.0 }, { MacroFrame::exciterCore, 0.0 }, { MacroFrame::stringCore, 0.0 },
        { MacroFrame::toneCore, 0.032 }, { MacroFrame::bodyCore, 0.0 },
    };
    // This checks only that the counts match: adding a slot to MacroFrame breaks the build until
    // the table grows to match.
    static_assert (std::size (cases) == MacroFrame::numSlots);

    for (const auto& c : cases)
        EXPECT_NEAR (f[c.slot], c.expected, 2.0e-6 * std::max (1.0, std::abs (c.expected))) << "slot " << c.slot;
}

//==============================================================================
// The body-type colouring, checked against the macros worked out here from
// their shaping and cross-coupling.

struct Uncoloured
{
    // These are the slots after shaping and cross-coupling but before body-type colouring. e and s
    // are the shaped aether and drift.
    double e, s, warmth, tone, air, damp, glass, width, glow, body, space;
};

Uncoloured uncolouredOf (const PresetData& p)
{
    // Each knob goes through a power curve or the smoothstep 3x² − 2x³, clamped to [0, 1]. For
    // example, tone gains 0.08 × (air − 0.5) when air is above half and loses 0.06 × (warmth −
    // 0.5) when warmth is above half.
    const auto clamp01 = [] (double x) { return std::clamp (x, 0.0, 1.0); };
    const auto smooth = [&] (double x) { x = clamp01 (x); return 3.0 * x * x - 2.0 * x * x * x; };

    const double e = clamp01 (std::pow (p.aether, 0.9)), s = clamp01 (std::pow (p.drift, 1.28));
    const double T = smooth (p.tone), M = smooth (p.motion), W = smooth (p.warmth);
    const double damp = clamp01 (std::pow (p.depth, 0.82)), width = smooth (p.width);
    const double space0 = clamp01 (std::pow (p.space, 0.92)), air0 = clamp01 (std::pow (p.air, 1.08));

    Uncoloured u {};
    u.e = e;
    u.s = s;
    u.damp = damp;
    u.width = width;
    u.glass = clamp01 (std::pow (p.sparkleAmount, 1.16));
    u.glow = clamp01 (std::pow (p.glowAmount, 1.04));
    u.tone = clamp01 (T + std::max (0.0, 0.08 * (air0 - 0.5)) - std::max (0.0, 0.06 * (W - 0.5)));
    u.body = clamp01 (0.1 * s + M + 0.1 * p.internalMotion1 + 0.14 * p.internalMotion2 + 0.08 * p.internalMotion3
                      + 0.1 * p.slowDriftAmount);
    u.air = std::min (1.0, air0 + std::max (0.0, 0.05 * (T - 0.5)));
    // Space adds a share of the coupled body, so body must be computed first.
    u.space = std::min (1.0, 0.06 * width + space0 + 0.08 * u.body);
    // Warmth grows only when tone is below half. At tone 0 it gains 0.16 × 0.5 = 0.08, the value
    // the zero-frame test starts from.
    u.warmth = std::min (1.0, W + std::max (0.0, 0.16 * (0.5 - T)));
    return u;
}

// Target p x + q of one slot for one body type, capped at 1 where marked.
struct Rule
{
    int slot;
    double p, q;
    // Only the target is capped at 1; the test clamps the blended result to [0, 1] for every rule.
    bool capped;
};

// There is one list per body type, indexed by morphMode 0 to 6. Slots a type does not list keep
// their uncoloured value. Each rule reads and writes only its own slot, so order within a list
// does not matter.
const std::vector<Rule> rulesByType[7] = {
    { { MacroFrame::warmth, 1.18, 0.24, true }, { MacroFrame::tone, 0.82, 0.1, false }, { MacroFrame::air, 0.72, 0.0, false },
      { MacroFrame::damp, 1.08, 0.16, true }, { MacroFrame::glow, 1.0, 0.1, true } },
    { { MacroFrame::warmth, 0.7, 0.0, false }, { MacroFrame::tone, 1.0, 0.1, true }, { MacroFrame::air, 1.16, 0.24, true },
      { MacroFrame::glass, 1.2, 0.2, true }, { MacroFrame::width, 1.0, 0.12, true } },
    { { MacroFrame::warmth, 0.62, 0.0, false }, { MacroFrame::tone, 1.12, 0.18, true }, { MacroFrame::damp, 1.0, 0.1, true },
      { MacroFrame::glass, 1.0, 0.16, true }, { MacroFrame::body, 0.76, 0.08, false } },
    { { MacroFrame::warmth, 0.94, 0.08, true }, { MacroFrame::tone, 0.94, 0.08, true }, { MacroFrame::air, 0.94, 0.08, true },
      { MacroFrame::damp, 0.96, 0.08, true } },
    { { MacroFrame::tone, 0.78, 0.0, false }, { MacroFrame::damp, 1.12, 0.16, true }, { MacroFrame::glass, 0.58, 0.0, false },
      { MacroFrame::width, 1.0, 0.1, true }, { MacroFrame::space, 1.12, 0.18, true } },
    { { MacroFrame::warmth, 1.1, 0.22, true }, { MacroFrame::tone, 0.58, 0.0, false }, { MacroFrame::air, 0.46, 0.0, false },
      { MacroFrame::damp, 1.18, 0.2, true }, { MacroFrame::glass, 0.42, 0.0, false }, { MacroFrame::glow, 1.0, 0.16, true } },
    { { MacroFrame::warmth, 0.42, 0.0, false }, { MacroFrame::tone, 1.08, 0.16, true }, { MacroFrame::air, 1.2, 0.3, true },
      { MacroFrame::glass, 1.24, 0.26, true }, { MacroFrame::width, 1.0, 0.18, true } },
};

PresetData variedSound (float aether, float depth)
{
    // Every input is nonzero, so each coupling and rule moves its slot. Aether and depth are
    // parameters because they set the blend.
    PresetData s;
    s.aether = aether;
    s.depth = depth;
    s.drift = 0.5f;
    s.tone = 0.3f;
    s.motion = 0.4f;
    s.width = 0.6f;
    s.space = 0.5f;
    s.air = 0.7f;
    s.warmth = 0.6f;
    s.sparkleAmount = 0.5f;
    s.glowAmount = 0.9f;
    s.internalMotion1 = 0.2f;
    s.internalMotion2 = 0.3f;
    s.internalMotion3 = 0.1f;
    s.slowDriftAmount = 0.4f;
    s.unisonSpread = 6.0f;
    s.oscMix = 0.4f;
    s.filterDrive = 1.5f;
    return s;
}

TEST (MacroFrame, EveryBodyTypeBlendsItsSlotsTowardsItsTargets)
{
    // Aether 1 and depth 1 make the blend 1: every coloured slot lands on its target.
    for (const auto& [aether, depth] : { std::pair { 1.0f, 1.0f }, std::pair { 0.5f, 0.5f }, std::pair { 0.0f, 0.9f } })
    {
        for (int type = 0; type < 7; ++type)
        {
            PresetData sound = variedSound (aether, depth);
            sound.morphMode = type;
            const auto f = ondrelis::buildMacroFrame (sound);
            const auto u = uncolouredOf (sound);
            // The blend is 0.32 with aether and depth at 0 and 0.42 + 0.32 + 0.26 = 1 with both at
            // 1. At 0.5 and 0.5 it is about 0.42 × 0.536 + 0.32 + 0.26 × 0.566 ≈ 0.69.
            const double blend = 0.42 * u.e + 0.32 + 0.26 * u.damp;

            // Space is filled from the uncoloured body, so on type 2, which colours body, the
            // expected space still carries the uncoloured body's share.
            std::array<double, MacroFrame::numSlots> expected {};
            expected[MacroFrame::warmth] = u.warmth;
            expected[MacroFrame::tone] = u.tone;
            expected[MacroFrame::air] = u.air;
            expected[MacroFrame::damp] = u.damp;
            expected[MacroFrame::glass] = u.glass;
            expected[MacroFrame::width] = u.width;
            expected[MacroFrame::glow] = u.glow;
            expected[MacroFrame::body] = u.body;
            expected[MacroFrame::space] = u.space;

            for (const auto& rule : rulesByType[type])
            {
                const double x = expected[static_cast<size_t> (rule.slot)];
                double target = rule.p * x + rule.q;
                if (rule.capped)
                    target = std::min (1.0, target);
                // The slot moves the fraction blend of the way from x to its target, then is
                // clamped to [0, 1].
                expected[static_cast<size_t> (rule.slot)] = std::clamp (x + (target - x) * blend, 0.0, 1.0);
            }

            for (int slot : { MacroFrame::warmth, MacroFrame::tone, MacroFrame::air, MacroFrame::damp, MacroFrame::glass,
                              MacroFrame::width, MacroFrame::glow, MacroFrame::body, MacroFrame::space })
                EXPECT_NEAR (f[slot], expected[static_cast<size_t> (slot)], 3.0e-6)
                    << "type " << type << " slot " << slot << " aether " << aether << " depth " << depth;

            // The combined slots follow from the coloured ones.
            const double tone = expected[MacroFrame::tone], air = expected[MacroFrame::air];
            const double warmth = expected[MacroFrame::warmth], damp = expected[MacroFrame::damp];
            const double width = expected[MacroFrame::width], body = expected[MacroFrame::body];
            EXPECT_NEAR (f[MacroFrame::spaceBipolar], 2.0 * expected[MacroFrame::space] - 1.0, 6.0e-6);
            // Spread uses the shaped drift s and the coloured damp, width and body, on top of the
            // preset's unison spread of 6.
            EXPECT_NEAR (f[MacroFrame::spread], 4.0 * damp + 6.0 + 3.0 * width + 3.0 * u.s + 8.0 * body, 3.0e-5);
            // Mix is held in [0.18, 0.82], the limits the next test pins.
            EXPECT_NEAR (f[MacroFrame::mix], std::clamp (0.08 * damp + 0.4 + 0.06 * u.e, 0.18, 0.82), 3.0e-6);
            // The 1.5 here is the preset's filterDrive from variedSound.
            EXPECT_NEAR (f[MacroFrame::drive], 0.3 * warmth + 1.5 + 0.65 * u.e, 6.0e-6);
            EXPECT_NEAR (f[MacroFrame::airSquared], air * air, 6.0e-6);
            EXPECT_NEAR (f[MacroFrame::brightness], 0.58 * tone + 0.42 * air, 6.0e-6);
            EXPECT_NEAR (f[MacroFrame::warmthBody], 0.78 * warmth + 0.18 * (1.0 - tone), 6.0e-6);
        }
    }
}

TEST (MacroFrame, BodyTypeOutsideTheListIsClampedToIt)
{
    struct Case { int stored; int treatedAs; };
    // An out-of-range morphMode must give a frame equal, slot for slot, to the nearest end, 0 or
    // 6.
    for (const auto& c : { Case { 9, 6 }, Case { 7, 6 }, Case { -1, 0 }, Case { -40, 0 } })
    {
        PresetData stored = variedSound (0.6f, 0.4f), listed = stored;
        stored.morphMode = c.stored;
        listed.morphMode = c.treatedAs;
        EXPECT_EQ (ondrelis::buildMacroFrame (stored).values, ondrelis::buildMacroFrame (listed).values) << c.stored;
    }
}

TEST (MacroFrame, CombinedSlotsStayWithinTheirLimits)
{
    struct Case { const char* what; float oscMix, unisonSpread, filterDrive; int slot; float expected; };
    // Preset values far outside normal ranges push each combined slot onto its limit: mix to
    // [0.18, 0.82], spread to [0, 44], drive to [0, 5], and driveNormalized, which is drive / 5 in
    // the zero frame, to at most 1.
    const Case cases[] = {
        { "mix floor", 0.0f, 14.0f, 0.24f, MacroFrame::mix, 0.18f },
        { "mix ceiling", 1.0f, 14.0f, 0.24f, MacroFrame::mix, 0.82f },
        { "spread ceiling", 0.5f, 100.0f, 0.24f, MacroFrame::spread, 44.0f },
        { "spread floor", 0.5f, -50.0f, 0.24f, MacroFrame::spread, 0.0f },
        { "drive ceiling", 0.5f, 14.0f, 100.0f, MacroFrame::drive, 5.0f },
        { "drive normalised ceiling", 0.5f, 14.0f, 100.0f, MacroFrame::driveNormalized, 1.0f },
        { "drive floor", 0.5f, 14.0f, -3.0f, MacroFrame::drive, 0.0f },
    };
    for (const auto& c : cases)
    {
        PresetData sound = silentSound (0);
        sound.oscMix = c.oscMix;
        sound.unisonSpread = c.unisonSpread;
        sound.filterDrive = c.filterDrive;
        EXPECT_EQ (ondrelis::buildMacroFrame (sound)[c.slot], c.expected) << c.what;
    }

    // No drive at all: no filter drive, no exciter, and a bright tone on a
    // body type that leaves warmth alone keeps warmth at 0.
    PresetData dry = silentSound (4);
    dry.tone = 1.0f;
    dry.filterDrive = 0.0f;
    // At tone 1 the warmth boost 0.16 × (0.5 − 1) is negative and is dropped, and type 4 has no
    // warmth rule. Warmth therefore stays 0, and drive is 0.3 × 0 + 0 = 0.
    const auto f = ondrelis::buildMacroFrame (dry);
    EXPECT_EQ (f[MacroFrame::warmth], 0.0f);
    EXPECT_EQ (f[MacroFrame::drive], 0.0f);
    EXPECT_EQ (f[MacroFrame::driveNormalized], 0.0f);
}

TEST (MacroFrame, SpareSlotIsZeroAndCopiesMatchTheirSources)
{
    // The copies are checked over every body type and three sounds, including the all-zero one, so
    // they must follow their sources after any colouring.
    for (int type = 0; type < 7; ++type)
        for (const auto& sound : { variedSound (1.0f, 1.0f), variedSound (0.2f, 0.7f), silentSound (type) })
        {
            PresetData s = sound;
            s.morphMode = type;
            const auto f = ondrelis::buildMacroFrame (s);
            EXPECT_EQ (f[MacroFrame::spare], 0.0f);
            for (int copy : { MacroFrame::exciterLevel, MacroFrame::exciterShape, MacroFrame::exciterCore })
                EXPECT_EQ (f[copy], f[MacroFrame::exciter]);
            for (int copy : { MacroFrame::stringLevel, MacroFrame::stringCore })
                EXPECT_EQ (f[copy], f[MacroFrame::string]);
            for (int copy : { MacroFrame::bodyLevel, MacroFrame::bodyCore })
                EXPECT_EQ (f[copy], f[MacroFrame::body]);
            EXPECT_EQ (f[MacroFrame::toneCore], f[MacroFrame::tone]);
            EXPECT_EQ (f[MacroFrame::dampLevel], f[MacroFrame::damp]);
            EXPECT_EQ (f[MacroFrame::widthLevel], f[MacroFrame::width]);
            EXPECT_EQ (f[MacroFrame::spaceLevel], f[MacroFrame::space]);
            EXPECT_EQ (f[MacroFrame::airLevel], f[MacroFrame::air]);
            EXPECT_EQ (f[MacroFrame::warmthLevel], f[MacroFrame::warmth]);
        }
}

TEST (MacroFrame, ProcessorBuildsTheFrameOfItsCurrentSound)
{
    // The harness processor runs at 48 kHz with 512-sample blocks. Its member buildMacroFrame must
    // equal the free function applied to getCurrentSound.
    quorin::test::ProcessorHarness harness (48000.0, 512);
    const auto& processor = harness.processor();
    EXPECT_EQ (processor.buildMacroFrame().values, ondrelis::buildMacroFrame (processor.getCurrentSound()).values);
}
} // namespace
