/*
 * These tests call the output-stage and resonator-blend functions directly, without a processor,
 * on hand-built states and frames. The glint tests step addGlintSample one sample at a time and
 * watch its countdown, envelope, output and random state. The output tests check that
 * finishOutputSample keeps non-finite sums out of its slew memory and limits the step per sample,
 * and that addOutputSample maps a stereo sample onto one or six channels. The resonator tests
 * check clamping, matrix offsets, variant rounding and the ranges of blended profiles.
 */
#include "voice/modulation/MacroFrame.h"
#include "voice/OutputStage.h"
#include "voice/layers/ResonatorBlend.h"
#include "presets/PresetData.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
using namespace ondrelis;

MacroFrame glassFrame (float glass)
{
    // All fields other than glass, air and width keep the values of a default-constructed frame.
    MacroFrame frame;
    frame[MacroFrame::glass] = glass;
    frame[MacroFrame::air] = 0.5f;
    frame[MacroFrame::width] = 0.5f;
    return frame;
}

TEST (RenderOutputStage, NoGlassNoGlint)
{
    GlintState glint;
    std::uint32_t random = 12345;
    StereoSample sum;
    for (int i = 0; i < 48000; ++i)
        addGlintSample (glint, random, sum, glassFrame (0.001f), 0, true, 0.0f, 48000.0);
    EXPECT_EQ (random, 12345u);
    EXPECT_EQ (glint.countdown, 0);
    EXPECT_EQ (sum.left, 0.0f);
}

TEST (RenderOutputStage, FullGlassDrawsEventsNoSoonerThan64SamplesApart)
{
    juce::ScopedNoDenormals noDenormals;
    GlintState glint;
    std::uint32_t random = 1;
    float peak = 0.0f;
    for (int i = 0; i < 48000 * 4; ++i)
    {
        StereoSample sum;
        const int before = glint.countdown;
        addGlintSample (glint, random, sum, glassFrame (1.0f), 1, true, 0.0f, 48000.0);
        // A rise in the countdown marks a newly drawn event, whose gap must be at least 64
        // samples.
        if (glint.countdown > before)
        {
            ASSERT_GE (glint.countdown, 64);
        }
        peak = std::max (peak, std::abs (sum.left));
    }
    EXPECT_GT (peak, 0.001f); // events started and sounded
    EXPECT_LT (peak, 0.2f);
}

TEST (RenderOutputStage, SaverModesAndSilenceFadeTheGlintUnheard)
{
    for (int mode : { 2, 3 })
    {
        GlintState glint;
        glint.output = 0.5f;
        glint.envelope = 0.3f;
        glint.countdown = 10;
        std::uint32_t random = 99;
        StereoSample sum;
        addGlintSample (glint, random, sum, glassFrame (1.0f), mode, true, 0.0f, 44100.0);
        EXPECT_EQ (sum.left, 0.0f);
        // In modes 2 and 3 a single call scales the output by 0.9 (0.5 becomes 0.45), zeroes the
        // envelope, and sets the countdown to 4410, which is 0.1 s at 44100 Hz. It draws no random
        // number.
        EXPECT_EQ (glint.output, 0.45f);
        EXPECT_EQ (glint.envelope, 0.0f);
        EXPECT_EQ (glint.countdown, 4410);
        EXPECT_EQ (random, 99u);
    }

    GlintState glint;
    glint.countdown = 9000;
    std::uint32_t random = 99;
    StereoSample sum;
    // Passing false in the flag that the cases above pass as true leaves a pending countdown of
    // 9000 untouched.
    addGlintSample (glint, random, sum, glassFrame (1.0f), 0, false, 0.0f, 44100.0);
    EXPECT_EQ (glint.countdown, 9000);
}

TEST (RenderOutputStage, NonFiniteSamplesNeverReachTheSlewMemory)
{
    juce::ScopedNoDenormals noDenormals;
    const MacroFrame frame;
    const float nan = std::numeric_limits<float>::quiet_NaN();

    float gain = 0.5f / 2.05f;
    std::array<float, 2> last { 0.3f, -0.3f };
    // The NaN sum counts as zero. With slew on, the output moves 0.14 from the last value of 0.3,
    // giving 0.16, and that finite result is what the slew memory stores.
    auto out = finishOutputSample ({ nan, nan }, frame, false, gain, true, gain, last);
    EXPECT_FLOAT_EQ (out.left, 0.16f);
    EXPECT_FLOAT_EQ (out.right, -0.16f);
    EXPECT_EQ (last[0], out.left);

    last = { 0.3f, -0.3f };
    // With slew off, a NaN comes out as exactly 0.
    out = finishOutputSample ({ nan, std::numeric_limits<float>::infinity() }, frame, false, gain, false, gain, last);
    EXPECT_EQ (out.left, 0.0f);
    EXPECT_NE (out.right, 0.0f); // an infinite sum saturates to a finite value
    EXPECT_TRUE (std::isfinite (out.right));
}

TEST (RenderOutputStage, FullRateLimitsTheStepTo014)
{
    juce::ScopedNoDenormals noDenormals;
    const MacroFrame frame;
    float gain = 1.0f;
    std::array<float, 2> last {};
    // The level is found by inverting the atanh, so that its settled output is 0.5. With slew on
    // the steps go 0.14, 0.28 and 0.42, and the fourth sample reaches 0.5.
    const float level = std::atanh (0.5f / 2.05f) / (0.96f * 1.13f);

    std::vector<float> steps;
    for (int i = 0; i < 5; ++i)
        steps.push_back (finishOutputSample ({ level, level }, frame, false, 1.0f, true, gain, last).left);
    EXPECT_FLOAT_EQ (steps[0], 0.14f);
    EXPECT_FLOAT_EQ (steps[2], 0.42f);
    EXPECT_NEAR (steps[3], 0.5f, 1.0e-5f);

    last = {};
    // With slew off, the same input reaches 0.5 in a single sample.
    EXPECT_NEAR (finishOutputSample ({ level, level }, frame, false, 1.0f, false, gain, last).left, 0.5f, 1.0e-5f);
}

TEST (RenderOutputStage, ChannelLayouts)
{
    std::array<float, 6> samples {};
    std::array<float*, 6> channels {};
    for (size_t c = 0; c < 6; ++c)
        channels[c] = &samples[c];

    addOutputSample (channels.data(), 1, 0, { 0.2f, 0.4f });
    // A mono output takes the sum of left and right times 0.7071: (0.2 + 0.4) × 0.7071.
    EXPECT_FLOAT_EQ (samples[0], 0.6f * 0.7071f);

    samples = {};
    addOutputSample (channels.data(), 6, 0, { 0.2f, 0.4f });
    EXPECT_EQ (samples[0], 0.2f);
    EXPECT_EQ (samples[1], 0.4f);
    // The four extra channels each get the mean of left and right, which is 0.3.
    for (size_t c = 2; c < 6; ++c)
        EXPECT_FLOAT_EQ (samples[c], 0.3f);
}

TEST (RenderResonatorBlend, MatrixMovesParametersByAtMostAThird)
{
    PresetData sound;
    sound.quorinBodyDrive = 1.4f; // an old preset's out-of-range value
    QuorinMatrixFrame matrix;
    auto p = getEffectiveResonatorParameters (sound, matrix);
    EXPECT_EQ (p[exciterContact], sound.quorinExciterContact);
    // The stored 1.4 is clamped to 1.0.
    EXPECT_EQ (p[bodyDrive], 1.0f);
    EXPECT_EQ (p[stringOvertone], sound.quorinStringOvertone);

    matrix.entries[0] = 5.0f;
    matrix.entries[45] = -5.0f;
    p = getEffectiveResonatorParameters (sound, matrix);
    // Matrix entry 0 at 5.0 moves exciterContact up by 0.35. Entry 45 at -5.0 drives
    // stringOvertone down to 0.
    EXPECT_FLOAT_EQ (p[exciterContact], sound.quorinExciterContact + 0.35f);
    EXPECT_EQ (p[stringOvertone], 0.0f);
}

TEST (RenderResonatorBlend, VariantStepsRoundHalvesToEven)
{
    // Steps come in sixths. 1/12 is half a step and rounds to even 0; 0.25 is 1.5 steps and rounds
    // to even 2, giving 2/6. Inputs outside 0 to 1, such as -1 and 3, end at 0 and 1.
    EXPECT_EQ (getVariantStep (1.0f / 12.0f), 0.0f);
    EXPECT_EQ (getVariantStep (0.25f), 2.0f / 6.0f);
    EXPECT_EQ (getVariantStep (-1.0f), 0.0f);
    EXPECT_EQ (getVariantStep (3.0f), 1.0f);
}

TEST (RenderResonatorBlend, BlendedProfilesStayWithinTheirRanges)
{
    juce::ScopedNoDenormals noDenormals;
    PresetData sound;
    // The frame is built once, before the loop, so the fields changed inside the loop do not reach
    // it.
    MacroFrame frame = buildMacroFrame (sound);
    for (float value : { 0.0f, 0.5f, 1.0f })
        for (int type = 0; type < 7; ++type)
        {
            // aether and drift run in opposite directions as type goes from 0 to 6. The expected
            // exciterType and bodyType follow morphMode.
            sound.aether = static_cast<float> (type) / 6.0f;
            sound.drift = static_cast<float> (6 - type) / 6.0f;
            sound.morphMode = type;
            sound.quorinExciterMaterialVariant = value;
            sound.quorinBodyVariant = 1.0f - value;
            const auto r = blendResonator (sound, frame, {}, value);
            EXPECT_EQ (r.exciterType, type);
            EXPECT_EQ (r.bodyType, type);
            EXPECT_GE (r.exciter.softness, 0.02f);
            EXPECT_LE (r.exciter.click, 0.62f);
            EXPECT_GE (r.exciter.decay, 0.18f);
            EXPECT_LE (r.exciter.decay, 2.75f);
            EXPECT_GE (r.body.ringing, 0.05f);
            EXPECT_LE (r.body.modeRatio4, 5.08f);
            EXPECT_GE (r.body.modeRatio1, 0.42f);
            EXPECT_LE (r.string.drive, 0.95f);
            EXPECT_GE (r.loss, 0.035f);
            EXPECT_LE (r.loss, 0.82f);
            EXPECT_LE (r.envelopeRate, 1.75f);
        }
}
} // namespace
