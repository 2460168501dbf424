/*
 * These tests exercise processStringModel through a StringRig. The rig owns two delay lines with
 * guard zones, their write positions and three loop states. StringInputs bundles all 50 scalar
 * controls. pluck plays a single strike, measuredLoopDelay finds the sample at which the strike
 * first returns into line B, measuredPeriod estimates the ringing period by autocorrelation, and
 * rms measures blocks of output. The tests check the rounding and clamping of getStringLoopDelay
 * against the measured return, the pitch and decay of the ring, and bounds under extreme input.
 * They also check that invalid setups change nothing and that write positions always wrap back
 * inside the lines.
 */
#include "engine/Profiles.h"
#include "engine/StringModel.h"

#include <gtest/gtest.h>
#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

using namespace ondrelis::engine;

namespace
{
constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
constexpr float infinity = std::numeric_limits<float>::infinity();

// Every control of one string call, named as the model names them.
struct StringInputs
{
    float excitation = 0.0f, exciterPush = 0.0f, exciterWeight = 0.0f, exciterFriction = 0.0f;
    float bodyLow = 0.0f, bodyWood = 0.0f, bodyGlass = 0.0f, bodyMetal = 0.0f;
    float bodyInputTone = 0.0f, bodyOutput = 0.0f, bodyMaterial = 0.0f, bodyModal = 0.0f;
    float level = 1.0f, bodyGlassWeight = 0.0f, bodyMetalWeight = 0.0f, bodyHollowWeight = 0.0f;
    float warmthDrive = 0.3f, lineBRatio = 1.0f, drive = 0.5f, feedbackOffset = 0.0f;
    float directMix = 1.0f, bowMix = 0.0f, outputGain = 1.0f, stateMix = 0.0f;
    float bodyInputMix = 0.0f, crossMix = 0.0f, bodyOutMix = 0.0f, modalMix = 0.0f;
    float driveMix = 1.0f, reflection = 0.0f, sympathetic = 0.0f, bowing = 0.0f;
    float damping = 0.0f, bodySend = 0.0f, shimmer = 0.0f, stringEdge = 0.0f;
    float loopGain = 0.99f, loss = 1.0f, dampingDrive = 0.0f, frequency = 440.0f;
    float detune = 1.0f, tone = 0.5f, motion = 0.0f, sustainLevel = 1.0f;
    float envelope = 1.0f, bowDrive = 0.0f, velocity = 1.0f, macroBody = 0.5f;
    float macroDamp = 0.5f, sampleRate = 48000.0f;
};
// Exactly 50 floats with no padding, which the bounded-output test relies on when it copies 50
// floats of 1.0 over a whole StringInputs.
static_assert (sizeof (StringInputs) == 50 * sizeof (float));

// One voice's string: two lines with guard zones on both sides (to catch writes out of
// range), their write positions and the three loop states.
struct StringRig
{
    // 64 samples on each side of each line are filled with this marker value, so any write outside
    // 0..len-1 changes one and fails guardsIntact.
    static constexpr int guard = 64;
    static constexpr float guardValue = 12345.0f;

    int len;
    std::vector<float> storageA, storageB;
    int idxA = 0, idxB = 0;
    float feedbackState = 0.0f, loopState = 0.0f, loopLowState = 0.0f;
    // Defaults are string profile 0, body profile 0 and exciter profile 1. The constructor also
    // zeroes lossOffset.
    StringProfile string = getStringProfile (0);
    BodyProfile body = getBodyProfile (0);
    ExciterProfile exciter = getExciterProfile (1);

    // Each storage holds length plus two guards; only the middle length samples belong to the
    // line.
    explicit StringRig (int length = stringLineLength)
        : len (length),
          storageA ((size_t) (length + 2 * guard), 0.0f),
          storageB ((size_t) (length + 2 * guard), 0.0f)
    {
        for (auto* storage : { &storageA, &storageB })
        {
            std::fill (storage->begin(), storage->begin() + guard, guardValue);
            std::fill (storage->end() - guard, storage->end(), guardValue);
        }
        string.lossOffset = 0.0f;
    }

    // Skips the front guard, so index 0..len-1 addresses exactly the line proper.
    float* lineA() { return storageA.data() + guard; }
    float* lineB() { return storageB.data() + guard; }

    // Checks both ends of both storages and stops at the first guard sample that no longer holds
    // the marker.
    bool guardsIntact() const
    {
        for (const auto* storage : { &storageA, &storageB })
            for (int i = 0; i < guard; ++i)
                if ((*storage)[(size_t) i] != guardValue || (*storage)[storage->size() - 1 - (size_t) i] != guardValue)
                    return false;
        return true;
    }

    // Runs one sample on the rig's own lines; the overload below lets a test pass a missing line
    // or a different length.
    float step (const StringInputs& j) { return step (j, lineA(), lineB(), len); }

    // The write positions and the three loop states are passed by reference, so the model updates
    // them in place. The wrap and invalid-setup tests observe this directly.
    float step (const StringInputs& j, float* a, float* b, int length)
    {
        return processStringModel (a, b, length, idxA, idxB, feedbackState, loopState, loopLowState, string, body, exciter,
                                   j.excitation, j.exciterPush, j.exciterWeight, j.exciterFriction,
                                   j.bodyLow, j.bodyWood, j.bodyGlass, j.bodyMetal,
                                   j.bodyInputTone, j.bodyOutput, j.bodyMaterial, j.bodyModal,
                                   j.level, j.bodyGlassWeight, j.bodyMetalWeight, j.bodyHollowWeight,
                                   j.warmthDrive, j.lineBRatio, j.drive, j.feedbackOffset,
                                   j.directMix, j.bowMix, j.outputGain, j.stateMix,
                                   j.bodyInputMix, j.crossMix, j.bodyOutMix, j.modalMix,
                                   j.driveMix, j.reflection, j.sympathetic, j.bowing,
                                   j.damping, j.bodySend, j.shimmer, j.stringEdge,
                                   j.loopGain, j.loss, j.dampingDrive, j.frequency,
                                   j.detune, j.tone, j.motion, j.sustainLevel,
                                   j.envelope, j.bowDrive, j.velocity, j.macroBody,
                                   j.macroDamp, j.sampleRate);
    }
};

// The string's answer to a single strike.
std::vector<float> pluck (StringRig& rig, StringInputs inputs, int length)
{
    // The excitation is 1 on the first sample and 0 after it. inputs is a copy, so the caller's
    // controls keep their own excitation.
    std::vector<float> out;
    for (int i = 0; i < length; ++i)
    {
        inputs.excitation = i == 0 ? 1.0f : 0.0f;
        out.push_back (rig.step (inputs));
    }
    return out;
}

// The strike's first return in line B: the loop delay in samples.
int measuredLoopDelay (StringRig& rig, StringInputs inputs)
{
    // Notes line B's write position before each step and, after the step, checks the value written
    // there. The first step after the strike to write a nonzero value gives the loop delay in
    // samples; for example, a delay of 100 returns 100. The result is -1 if nothing comes back
    // within len samples.
    for (int n = 0; n < rig.len; ++n)
    {
        inputs.excitation = n == 0 ? 1.0f : 0.0f;
        const int written = rig.idxB;
        rig.step (inputs);
        if (n > 0 && rig.lineB()[written] != 0.0f)
            return n;
    }
    return -1;
}

// Period in samples of a steady tone, from the autocorrelation peak (refined by a
// parabola through its neighbours) within minLag..maxLag. The mean is taken out first:
// the loop keeps the strike's offset longer than its ring.
double measuredPeriod (const std::vector<float>& x, int start, int minLag, int maxLag)
{
    // The mean covers every sample the correlation touches, from start through start + window +
    // maxLag. x must therefore hold at least that many samples, plus one more for the refinement
    // at maxLag + 1.
    const int window = 4096;
    double mean = 0.0;
    for (int i = start; i < start + window + maxLag + 1; ++i)
        mean += x[(size_t) i];
    mean /= window + maxLag + 1;

    auto correlation = [&] (int lag)
    {
        double sum = 0.0;
        for (int i = start; i < start + window; ++i)
            sum += (x[(size_t) i] - mean) * (x[(size_t) (i + lag)] - mean);
        return sum;
    };

    // Keeps the lag with the largest correlation; if several are equal, the first one wins.
    int best = minLag;
    double bestValue = -1.0e300;
    for (int lag = minLag; lag <= maxLag; ++lag)
    {
        const double c = correlation (lag);
        if (c > bestValue)
        {
            bestValue = c;
            best = lag;
        }
    }

    // The vertex of the parabola through the peak and its two neighbours shifts the peak towards
    // the larger neighbour. For example, before 0.8, peak 1.0 and after 0.9 give a curvature of
    // -0.3 and an offset of 0.5 × (-0.1) / (-0.3) ≈ +0.17. If the curvature is not negative, the
    // whole-sample lag stands.
    const double before = correlation (best - 1), after = correlation (best + 1);
    const double curvature = before - 2.0 * bestValue + after;
    return best + (curvature < 0.0 ? 0.5 * (before - after) / curvature : 0.0);
}

// Root mean square of count samples starting at from, summed in double precision.
double rms (const std::vector<float>& x, size_t from, size_t count)
{
    double sum = 0.0;
    for (size_t i = from; i < from + count; ++i)
        sum += (double) x[i] * x[i];
    return std::sqrt (sum / (double) count);
}
} // namespace

TEST (EngineString, LoopDelayFollowsPitchAndSampleRate)
{
    const juce::ScopedNoDenormals noDenormals;

    struct Case
    {
        const char* label;
        float sampleRate, frequency, detune, lineBRatio;
        int expected;
    };
    const Case cases[] {
        { "480 Hz at 48 kHz", 48000.0f, 480.0f, 1.0f, 1.0f, 100 },
        { "an octave up through the line ratio", 48000.0f, 240.0f, 1.0f, 2.0f, 100 },
        { "detuned a fifth up", 48000.0f, 320.0f, 1.5f, 1.0f, 100 },
        { "100.5 rounds up", 4020.0f, 40.0f, 1.0f, 1.0f, 101 },
        { "102.5 rounds up", 4100.0f, 40.0f, 1.0f, 1.0f, 103 },
        { "20 kHz is raised to the shortest delay", 48000.0f, 20000.0f, 1.0f, 1.0f, 8 },
        { "above 0.42 of the rate", 48000.0f, 30000.0f, 1.0f, 1.0f, 8 },
        { "10 Hz is treated as 20 Hz", 48000.0f, 10.0f, 1.0f, 1.0f, 2400 },
        { "0 Hz is treated as 20 Hz", 48000.0f, 0.0f, 1.0f, 1.0f, 2400 },
        { "the longest delay fits the line", 192000.0f, 20.0f, 1.0f, 1.0f, stringLineLength - 2 },
    };

    for (const auto& c : cases)
    {
        StringRig rig;
        // Both the measured return and getStringLoopDelay must give the expected value.
        rig.idxB = stringLineLength - 5; // the first return has to wrap round the line
        StringInputs in;
        in.sampleRate = c.sampleRate;
        in.frequency = c.frequency;
        in.detune = c.detune;
        in.lineBRatio = c.lineBRatio;
        EXPECT_EQ (measuredLoopDelay (rig, in), c.expected) << c.label;
        EXPECT_EQ (getStringLoopDelay (c.frequency, c.detune, c.lineBRatio, c.sampleRate, stringLineLength), c.expected) << c.label;
    }
}

// Whatever the arguments (NaN, infinities, zero or negative detune, tiny or huge rates), the delay
// must stay in [8, len - 2] for lines of 16, 100 and stringLineLength samples.
TEST (EngineString, LoopDelayIsAValidOffsetForAnyArgument)
{
    struct Case
    {
        float frequency, detune, lineBRatio, sampleRate;
    };
    const Case cases[] {
        { notANumber, 1.0f, 1.0f, 48000.0f }, { 440.0f, notANumber, 1.0f, 48000.0f }, { 440.0f, 1.0f, notANumber, 48000.0f },
        { 440.0f, 1.0f, 1.0f, notANumber }, { infinity, 1.0f, 1.0f, 48000.0f }, { -infinity, 1.0f, 1.0f, 48000.0f },
        { infinity, 0.0f, 1.0f, 48000.0f }, { 440.0f, 1.0f, 1.0f, infinity }, { infinity, 1.0f, 1.0f, infinity },
        { 440.0f, 1.0f, 1.0f, 1.0e-30f }, { 440.0f, 1.0f, 1.0f, 3.0e38f }, { -440.0f, -1.0f, -1.0f, 48000.0f },
    };

    for (int len : { 16, 100, stringLineLength })
    {
        for (const auto& c : cases)
        {
            const int delay = getStringLoopDelay (c.frequency, c.detune, c.lineBRatio, c.sampleRate, len);
            EXPECT_GE (delay, 8);
            EXPECT_LE (delay, len - 2);
        }
    }
}

// Each case plucks for 16384 samples and measures the period from sample 1024 on. The lag search
// runs from half to one and a half times the loop delay, so a multiple of the period cannot win.
// For example, 261.63 Hz at 44.1 kHz is about 168.56 samples, which rounds to a delay of 169.
TEST (EngineString, RingsAtThePitchOfItsDelay)
{
    const juce::ScopedNoDenormals noDenormals;

    struct Case
    {
        float frequency, lineBRatio, sampleRate;
    };
    const Case cases[] {
        { 110.0f, 1.0f, 48000.0f }, { 261.63f, 1.0f, 44100.0f }, { 440.0f, 1.0f, 48000.0f },
        { 220.0f, 2.0f, 48000.0f }, { 1000.0f, 1.0f, 96000.0f }, { 2000.0f, 1.0f, 48000.0f },
    };

    for (const auto& c : cases)
    {
        StringRig rig;
        StringInputs in;
        in.frequency = c.frequency;
        in.lineBRatio = c.lineBRatio;
        in.sampleRate = c.sampleRate;
        const auto out = pluck (rig, in, 16384);

        const int delay = getStringLoopDelay (c.frequency, 1.0f, c.lineBRatio, c.sampleRate, stringLineLength);
        const double period = measuredPeriod (out, 1024, delay / 2 + 1, delay * 3 / 2);

        // The loop's low-pass adds a fraction of a sample to the delay line's length,
        // and the delay is the note's period rounded to whole samples.
        EXPECT_GE (period, delay - 0.05) << c.frequency << " Hz";
        // The upper bound of delay + 1 leaves room for the fraction of a sample the low-pass adds.
        EXPECT_LT (period, delay + 1.0) << c.frequency << " Hz";
        // Compares against the exact period, so the rounding of the delay must keep it within one
        // sample.
        EXPECT_NEAR (period, c.sampleRate / (c.frequency * c.lineBRatio), 1.0) << c.frequency << " Hz";
    }
}

// Rings for 48000 samples in blocks of 4800 (0.1 s at the default rate), at loop gains of 0.99 and
// 1.0. The free ring must lose energy from each block to the next from block 1 on, and its last
// block must fall below half of its first. Full damping must cut block 1 below a tenth of the free
// ring and the last block below 1e-6.
TEST (EngineString, RingDecaysAndDampingShortensIt)
{
    const juce::ScopedNoDenormals noDenormals;
    const size_t block = 4800;

    auto ring = [&] (float damping, float loopGain)
    {
        StringRig rig;
        StringInputs in;
        in.damping = damping;
        in.loopGain = loopGain;
        return pluck (rig, in, 48000);
    };

    for (float loopGain : { 0.99f, 1.0f })
    {
        const auto free = ring (0.0f, loopGain);
        const auto damped = ring (1.0f, loopGain);

        // Block by block, the free ring only loses energy.
        for (size_t b = 1; b + 1 < free.size() / block; ++b)
            EXPECT_LT (rms (free, (b + 1) * block, block), rms (free, b * block, block)) << "block " << b;
        EXPECT_LT (rms (free, free.size() - block, block), 0.5 * rms (free, 0, block));

        EXPECT_LT (rms (damped, block, block), 0.1 * rms (free, block, block));
        EXPECT_LT (rms (damped, damped.size() - block, block), 1.0e-6);
    }
}

// Uses the extreme profiles (type 6 for string, body and exciter), a feedback state already at 1,
// all other controls at 1, and random excitation in [-2, 2). For 30000 samples the output must
// stay finite with a peak under 15. Both loop states must end within ±1, the guards must be
// intact, and |A| + |B| must be at most 2 at every index of the lines.
TEST (EngineString, StaysFiniteAndBoundedForExtremeArguments)
{
    const juce::ScopedNoDenormals noDenormals;

    struct Case
    {
        const char* label;
        float damping, dampingDrive, loss, loopGain, frequency, sampleRate;
    };
    const Case cases[] {
        { "no damping, full loop gain", 0.0f, 0.0f, 0.0f, 1.0f, 440.0f, 48000.0f },
        { "full damping", 1.0f, 1.0f, 1.0f, 0.0f, 440.0f, 48000.0f },
        { "loop gain far above one", 0.0f, 0.0f, 1.0f, 50.0f, 440.0f, 48000.0f },
        { "shortest delay", 0.0f, 0.0f, 1.0f, 1.0f, 20000.0f, 48000.0f },
        { "longest delay", 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 192000.0f },
        { "longest delay, full damping", 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 192000.0f },
    };

    for (const auto& c : cases)
    {
        StringRig rig;
        rig.string = getStringProfile (6);
        rig.body = getBodyProfile (6);
        rig.exciter = getExciterProfile (6);
        rig.feedbackState = 1.0f;

        // Every other control fully open, a loud noisy excitation.
        StringInputs in;
        std::array<float, 50> allOpen;
        allOpen.fill (1.0f);
        // This fills all 50 fields at once, relying on the static_assert above; the named
        // overrides follow.
        std::memcpy (static_cast<void*> (&in), allOpen.data(), sizeof (in));
        in.damping = c.damping;
        in.dampingDrive = c.dampingDrive;
        in.loss = c.loss;
        in.loopGain = c.loopGain;
        in.frequency = c.frequency;
        in.sampleRate = c.sampleRate;
        in.detune = 1.0f;
        in.lineBRatio = 1.0f;

        juce::Random random (7);
        float peak = 0.0f;
        for (int i = 0; i < 30000; ++i)
        {
            in.excitation = 4.0f * (random.nextFloat() - 0.5f);
            const float out = rig.step (in);
            ASSERT_TRUE (std::isfinite (out)) << c.label;
            peak = std::max (peak, std::abs (out));
        }

        EXPECT_LT (peak, 15.0f) << c.label;
        EXPECT_LE (std::abs (rig.loopState), 1.0f) << c.label;
        EXPECT_LE (std::abs (rig.loopLowState), 1.0f) << c.label;
        EXPECT_TRUE (rig.guardsIntact()) << c.label;
        for (int i = 0; i < rig.len; ++i)
            ASSERT_LE (std::abs (rig.lineA()[i]) + std::abs (rig.lineB()[i]), 2.0f) << c.label;
    }
}

// A single rig is shared across all cases, with its positions and states set to distinctive values
// and excitation at 1. Each invalid setup (a missing line, a 15- or 0-sample line, a zero or
// negative sample rate) must return exactly 0. It must leave both positions, all three states and
// both lines unchanged. Because the rig is shared, a case that changed anything would also fail
// every later case.
TEST (EngineString, InvalidSetupsChangeNothing)
{
    StringRig rig;
    StringInputs in;
    in.excitation = 1.0f;
    rig.idxA = 17;
    rig.idxB = 23;
    rig.feedbackState = 0.25f;
    rig.loopState = 0.5f;
    rig.loopLowState = 0.125f;

    struct Case
    {
        const char* label;
        bool lineA, lineB;
        int len;
        float sampleRate;
    };
    const Case cases[] {
        { "line A missing", false, true, stringLineLength, 48000.0f },
        { "line B missing", true, false, stringLineLength, 48000.0f },
        { "lines of 15 samples", true, true, 15, 48000.0f },
        { "lines of no samples", true, true, 0, 48000.0f },
        { "sample rate 0", true, true, stringLineLength, 0.0f },
        { "negative sample rate", true, true, stringLineLength, -48000.0f },
    };

    for (const auto& c : cases)
    {
        in.sampleRate = c.sampleRate;
        EXPECT_EQ (rig.step (in, c.lineA ? rig.lineA() : nullptr, c.lineB ? rig.lineB() : nullptr, c.len), 0.0f) << c.label;
        EXPECT_EQ (rig.idxA, 17) << c.label;
        EXPECT_EQ (rig.idxB, 23) << c.label;
        EXPECT_EQ (rig.feedbackState, 0.25f) << c.label;
        EXPECT_EQ (rig.loopState, 0.5f) << c.label;
        EXPECT_EQ (rig.loopLowState, 0.125f) << c.label;
        EXPECT_TRUE (std::all_of (rig.lineA(), rig.lineA() + rig.len, [] (float v) { return v == 0.0f; })) << c.label;
        EXPECT_TRUE (std::all_of (rig.lineB(), rig.lineB() + rig.len, [] (float v) { return v == 0.0f; })) << c.label;
    }
}

// A step from the last index must wrap both positions to 0. Then, on 100-sample lines, positions
// far outside the line and non-number or infinite pitch, detune and rate must keep both positions
// in [0, 100) after every step and the guards intact.
TEST (EngineString, WritePositionsWrapAndStayInsideTheLines)
{
    const juce::ScopedNoDenormals noDenormals;

    // From the last sample to the first.
    {
        StringRig rig;
        rig.idxA = rig.len - 1;
        rig.idxB = rig.len - 1;
        rig.step (StringInputs {});
        EXPECT_EQ (rig.idxA, 0);
        EXPECT_EQ (rig.idxB, 0);
    }

    // Positions that were never in the line, and arguments that are not numbers.
    struct Case
    {
        const char* label;
        int idxA, idxB;
        float frequency, detune, sampleRate;
    };
    const Case cases[] {
        { "positions past the end", 5000, 4096, 440.0f, 1.0f, 48000.0f },
        { "negative positions", -1, -100000, 440.0f, 1.0f, 48000.0f },
        { "pitch not a number", 3, 99, notANumber, 1.0f, 48000.0f },
        { "detune not a number", 3, 99, 440.0f, notANumber, 48000.0f },
        { "sample rate not a number", 3, 99, 440.0f, 1.0f, notANumber },
        { "infinite pitch and rate", 3, 99, infinity, 1.0f, infinity },
    };

    for (const auto& c : cases)
    {
        StringRig rig (100);
        rig.idxA = c.idxA;
        rig.idxB = c.idxB;
        StringInputs in;
        in.frequency = c.frequency;
        in.detune = c.detune;
        in.sampleRate = c.sampleRate;
        for (int i = 0; i < 300; ++i)
        {
            // Cycles the excitation through -1, 0 and 1, so the lines receive both signs and
            // silence.
            in.excitation = (i % 3) - 1.0f;
            rig.step (in);
            ASSERT_GE (rig.idxA, 0) << c.label;
            ASSERT_LT (rig.idxA, rig.len) << c.label;
            ASSERT_GE (rig.idxB, 0) << c.label;
            ASSERT_LT (rig.idxB, rig.len) << c.label;
        }
        EXPECT_TRUE (rig.guardsIntact()) << c.label;
    }
}
