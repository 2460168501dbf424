/*
 * These tests run the exciter contact function one sample at a time through a small Exciter
 * wrapper. The wrapper holds the six follower states and a running phase. Each test feeds it
 * repeatable white noise and fixed control sets. The tests check that there is exact silence
 * without noise or bow drive, and that bow type 5 sounds on bow drive alone. They check that a
 * closed envelope and bow leave only a scaled copy of the smoothed contact, and that every type
 * outside 0..6 renders alike. Output and states must stay finite and bounded under extreme
 * profiles and controls.
 */
#include "engine/ExciterModel.h"
#include "engine/Profiles.h"

#include <gtest/gtest.h>
#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

using namespace ondrelis::engine;

namespace
{
// The per-sample controls passed straight into the contact function; each test overrides only the
// fields it needs closed or opened.
struct Controls
{
    float energy = 0.7f, tone = 0.5f, motion = 0.4f, sustainLevel = 1.0f, envelope = 0.8f;
    float bowDrive = 0.03f, bodyMacro = 0.5f, velocity = 0.9f;
};

// One voice's exciter: its six followers and a running phase.
struct Exciter
{
    // The six followers are handed over by reference in index order, so the tests can read them
    // after a step: states[1] is the smoothed contact and states[2] a follower that keeps moving
    // with the envelope closed.
    std::array<float, 6> states {};
    double phase = 0.0;

    // Runs one sample and then advances the phase by 0.06 radians. It wraps the phase back below
    // 2π, so one cycle lasts about 2π / 0.06 ≈ 104.7 samples.
    float step (const ExciterProfile& profile, int type, float noise, const Controls& c)
    {
        const float out = processExciterContact (states[0], states[1], states[2], states[3], states[4], states[5],
                                                 profile, type, noise, c.energy, c.tone, c.motion, c.sustainLevel,
                                                 c.envelope, c.bowDrive, c.bodyMacro, c.velocity, phase);
        phase += 0.06;
        if (phase >= juce::MathConstants<double>::twoPi)
            phase -= juce::MathConstants<double>::twoPi;
        return out;
    }
};

struct WhiteNoise
{
    uint32_t state = 0x12345678u;

    // A 32-bit xorshift with shifts 13, 17 and 5. The low 24 bits (0..16777215) divided by
    // 8388607.5 give 0..2, and subtracting 1 maps that to [-1, 1].
    float next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float> (state & 0xFFFFFF) / 8388607.5f - 1.0f;
    }
};
} // namespace

// With zero noise and zero bow drive, all seven types must give exactly 0.0 for 2000 samples and
// leave every follower at exactly zero. The ASSERT stops a type at its first nonzero sample.
TEST (EngineExciter, SilentWithoutNoiseOrBow)
{
    const juce::ScopedNoDenormals noDenormals;
    Controls controls;
    controls.bowDrive = 0.0f;

    for (int type = 0; type < 7; ++type)
    {
        Exciter exciter;
        for (int i = 0; i < 2000; ++i)
            ASSERT_EQ (exciter.step (getExciterProfile (type), type, 0.0f, controls), 0.0f) << "type " << type;
        for (float s : exciter.states)
            EXPECT_EQ (s, 0.0f);
    }
}

// Uses the default bow drive of 0.03 with no noise at all. The bow type must still reach a peak
// above 0.01 within 2000 samples.
TEST (EngineExciter, TheBowSoundsWithoutNoise)
{
    const juce::ScopedNoDenormals noDenormals;
    Controls controls;
    Exciter exciter;
    float peak = 0.0f;
    for (int i = 0; i < 2000; ++i)
        peak = std::max (peak, std::abs (exciter.step (getExciterProfile (5), 5, 0.0f, controls)));
    EXPECT_GT (peak, 0.01f);
}

// With envelope and bow drive at zero, the output must equal the smoothed contact scaled by two
// profile terms. For example, attack 1 and weight 1 give (0.62 + 0.18) × (0.38 + 0.78) = 0.8 ×
// 1.16 = 0.928.
TEST (EngineExciter, WithoutEnvelopeOrBowOnlyTheSmoothedContactSounds)
{
    const juce::ScopedNoDenormals noDenormals;
    Controls controls;
    controls.envelope = 0.0f;
    controls.bowDrive = 0.0f;
    WhiteNoise noise;

    for (int type = 0; type < 7; ++type)
    {
        const auto profile = getExciterProfile (type);
        Exciter exciter;
        for (int i = 0; i < 300; ++i)
        {
            const float out = exciter.step (profile, type, noise.next(), controls);
            // Read after the step, so this is the follower value the step just produced.
            const float contactSmooth = exciter.states[1];
            EXPECT_FLOAT_EQ (out, (0.62f * profile.attack + 0.18f) * contactSmooth * (0.38f * profile.weight + 0.78f))
                << "type " << type << " sample " << i;
        }
        // The followers keep moving even though the envelope is closed.
        EXPECT_NE (exciter.states[2], 0.0f);
    }
}

// Every render uses profile 3, a fresh exciter and a freshly seeded noise source, so only the type
// argument can change the result. Types -1, 7 and 1000 must match sample for sample, and each of
// 0..6 must differ from them.
TEST (EngineExciter, TypesOutsideTheTableShareTheNeutralConstants)
{
    const juce::ScopedNoDenormals noDenormals;
    const Controls controls;
    const auto profile = getExciterProfile (3);

    auto render = [&] (int type)
    {
        Exciter exciter;
        WhiteNoise noise;
        std::vector<float> out;
        for (int i = 0; i < 400; ++i)
            out.push_back (exciter.step (profile, type, noise.next(), controls));
        return out;
    };

    const auto neutral = render (-1);
    EXPECT_EQ (render (7), neutral);
    EXPECT_EQ (render (1000), neutral);
    for (int type = 0; type < 7; ++type)
        EXPECT_NE (render (type), neutral) << "type " << type;
}

// Sweeps two hand-built profiles, the end profiles 0 and 6, all-open and all-closed controls, and
// types -1..6, each for 20000 samples. Output must stay finite with a peak under 6, and every
// follower must stay within ±2.5.
TEST (EngineExciter, OutputStaysBoundedForExtremeControls)
{
    const juce::ScopedNoDenormals noDenormals;

    // The resonator layer's widest adjusted profile and controls.
    ExciterProfile loudest { 1.0f, 1.0f, 1.0f, 1.0f, 2.75f, 0.52f, 0.62f, 1.0f, 1.0f, 1.0f, 1.0f };
    // Aggregate initialisers fill fields in declaration order; this profile differs from loudest
    // only in its sixth and eighth values.
    ExciterProfile hardest { 1.0f, 1.0f, 1.0f, 1.0f, 2.75f, -0.28f, 0.62f, 0.02f, 1.0f, 1.0f, 1.0f };
    Controls full { 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f };
    Controls none { 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f };

    for (const auto& profile : { loudest, hardest, getExciterProfile (0), getExciterProfile (6) })
    {
        for (const auto& controls : { full, none })
        {
            for (int type = -1; type < 7; ++type)
            {
                Exciter exciter;
                WhiteNoise noise;
                float peak = 0.0f;
                for (int i = 0; i < 20000; ++i)
                {
                    const float out = exciter.step (profile, type, noise.next(), controls);
                    ASSERT_TRUE (std::isfinite (out));
                    peak = std::max (peak, std::abs (out));
                }
                EXPECT_LT (peak, 6.0f) << "type " << type;
                for (float s : exciter.states)
                    EXPECT_LE (std::abs (s), 2.5f);
            }
        }
    }
}
