/*
 * Tests processBodyModel, the per-sample body resonator of one voice. A small Body wrapper owns
 * the filter and mode states that the function updates in place, and a BodyInputs struct carries
 * every other argument. Impulse responses of the modal sum are analysed with a zero-padded FFT and
 * a Goertzel probe. They check that the four modes ring at the profile's ratios of a base
 * frequency, that modeCount limits the driven modes and is clamped to 1..4, and that modes left
 * out decay rather than stop. A stress test drives profile types 0 to 6 with extreme inputs and
 * checks that each output stays finite and in range.
 */
#include "engine/Profiles.h"
#include "engine/BodyModel.h"

#include <gtest/gtest.h>
#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

using namespace ondrelis::engine;

namespace
{
// The controls of one body call other than its states and profiles.
struct BodyInputs
{
    // The string and exciter inputs default to zero; the stress test sets them all to its drive
    // value.
    float stringFeedback = 0.0f, stringEdge = 0.0f, exciterWeight = 0.0f, exciterPush = 0.0f, stringLow = 0.0f;
    float excitation = 0.0f, warmthDrive = 0.3f, tone = 0.5f, motion = 0.3f, dampingDrive = 0.3f;
    float frequency = 220.0f, modA = 0.0f, modB = 0.0f;
    float macroWarmth = 0.5f, macroBody = 0.5f, macroSpace = 0.0f, macroAir = 0.5f, macroTone = 0.5f, macroDamp = 0.5f;
    float sparkleColor = 0.3f, glassBias = 0.0f, metalBias = 0.0f;
    // The mode frequencies depend on this rate, so strongestPeaks and magnitudeAt must be given
    // the same value.
    double sampleRate = 48000.0;
    // Out-of-range counts are clamped to 1..4, as ModeCountOutsideOneToFourIsClamped shows.
    int modeCount = 4;
};

// One voice's body: its states and profiles.
struct Body
{
    // These states are passed by reference and carried from one sample to the next; a new Body
    // starts them at zero.
    float inputFollower = 0.0f, woodState = 0.0f, glassState = 0.0f, metalState = 0.0f, lowState = 0.0f;
    // Two state values for each of the four modes; the tests read them directly to see each mode
    // ring.
    std::array<float, 4> modeOut1 {}, modeOut2 {};
    BodyProfile profile;
    // Every Body uses exciter profile 1.
    ExciterProfile exciter = getExciterProfile (1);

    explicit Body (const BodyProfile& p) : profile (p) {}

    // Runs one sample: the states go in by reference so the call updates them, and the inputs are
    // forwarded in the order processBodyModel takes them.
    BodyModelResult step (const BodyInputs& in)
    {
        return processBodyModel (inputFollower, woodState, glassState, metalState, lowState, modeOut1, modeOut2,
                                 profile, exciter, in.stringFeedback, in.stringEdge, in.exciterWeight, in.exciterPush,
                                 in.stringLow, in.excitation, in.warmthDrive, in.tone, in.motion, in.dampingDrive,
                                 in.frequency, in.modA, in.modB, in.macroWarmth, in.macroBody, in.macroSpace,
                                 in.macroAir, in.macroTone, in.macroDamp, in.sparkleColor, in.glassBias,
                                 in.metalBias, in.sampleRate, in.modeCount);
    }
};

// The modal sum's ring after a single strike of the excitation.
std::vector<float> modalImpulseResponse (const BodyProfile& profile, BodyInputs in, int length)
{
    // A fresh Body for each call, so every response starts from silent states.
    Body body (profile);
    std::vector<float> out;
    for (int i = 0; i < length; ++i)
    {
        // A unit impulse on the first sample only; everything after it is the modes ringing out.
        in.excitation = i == 0 ? 1.0f : 0.0f;
        out.push_back (body.step (in).modal);
    }
    return out;
}

// Magnitude of the signal's spectrum at one frequency (Goertzel).
double magnitudeAt (const std::vector<float>& x, double frequency, double sampleRate)
{
    // Goertzel's recurrence coefficient is 2·cos(2πf/fs); f does not have to fall on an FFT bin.
    const double coefficient = 2.0 * std::cos (juce::MathConstants<double>::twoPi * frequency / sampleRate);
    double s1 = 0.0, s2 = 0.0;
    for (float v : x)
    {
        const double s0 = v + coefficient * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    // Rounding can push s1² + s2² - c·s1·s2 a little below zero, so it is clamped before the
    // square root.
    return std::sqrt (std::max (0.0, s1 * s1 + s2 * s2 - coefficient * s1 * s2));
}

// Frequencies of the strongest spectral peaks within lo..hi Hz, lowest first (from a
// zero-padded FFT; the rings have died away well before the end of the signal).
std::vector<double> strongestPeaks (const std::vector<float>& x, double sampleRate, double lo, double hi, size_t count)
{
    // 2^17 = 131072 points, so at 48 kHz one bin is about 0.366 Hz, well within the 1% tolerance
    // on mode frequencies.
    constexpr int order = 17;
    constexpr int size = 1 << order;
    juce::dsp::FFT fft (order);
    // performFrequencyOnlyForwardTransform needs a buffer twice the FFT size, and the magnitudes
    // land in its first half.
    std::vector<float> data ((size_t) (2 * size), 0.0f);
    // Input longer than the FFT is cut off; shorter input is zero-padded.
    std::copy (x.begin(), x.begin() + (std::ptrdiff_t) std::min (x.size(), (size_t) size), data.begin());
    fft.performFrequencyOnlyForwardTransform (data.data());

    const double binWidth = sampleRate / size;
    std::vector<std::pair<float, double>> peaks; // magnitude, frequency
    // Bins start at 1 and stop before size/2 - 1, so i - 1 and i + 1 stay valid; the strict test
    // on the left and >= on the right count a flat top only once.
    for (int i = std::max (1, (int) (lo / binWidth)); i < std::min (size / 2 - 1, (int) (hi / binWidth)); ++i)
        if (data[(size_t) i] > data[(size_t) i - 1] && data[(size_t) i] >= data[(size_t) i + 1])
            peaks.emplace_back (data[(size_t) i], i * binWidth);

    // Sorting the (magnitude, frequency) pairs in reverse puts the largest magnitudes first.
    std::sort (peaks.rbegin(), peaks.rend());
    std::vector<double> result;
    for (size_t i = 0; i < std::min (count, peaks.size()); ++i)
        result.push_back (peaks[i].second);
    // Peaks are returned in frequency order, so the test can pair index j with the j-th ratio.
    std::sort (result.begin(), result.end());
    return result;
}

BodyProfile ringingProfile (int type)
{
    // As the resonator layer leaves them with ringing and decay turned up.
    auto profile = getBodyProfile (type);
    profile.ringing = 1.0f;
    profile.decay = 2.2f;
    return profile;
}
} // namespace

TEST (EngineBody, ModesRingAtTheProfileRatiosOfTheNote)
{
    // Denormals are flushed to zero for the scope of the test.
    const juce::ScopedNoDenormals noDenormals;

    struct Case
    {
        const char* label;
        BodyProfile profile;
        double sampleRate;
        float frequency;
        float macroSpace;
    };
    const Case cases[] {
        { "crystal as it is", getBodyProfile (6), 48000.0, 220.0f, 0.0f },
        { "crystal at 96 kHz", getBodyProfile (6), 96000.0, 220.0f, 0.0f },
        { "crystal, more space", getBodyProfile (6), 48000.0, 220.0f, 1.0f },
        { "glass, ringing", ringingProfile (1), 48000.0, 330.0f, 0.0f },
        { "metal, ringing", ringingProfile (2), 44100.0, 196.0f, 0.5f },
        { "hybrid, ringing", ringingProfile (3), 48000.0, 261.6f, 0.0f },
    };

    for (const auto& c : cases)
    {
        BodyInputs in;
        in.sampleRate = c.sampleRate;
        in.frequency = c.frequency;
        in.macroSpace = c.macroSpace;
        // 16384 samples of ring are zero-padded into the 131072-point FFT.
        const auto ring = modalImpulseResponse (c.profile, in, 1 << 14);

        const auto peaks = strongestPeaks (ring, c.sampleRate, 30.0, 3000.0, 4);
        ASSERT_EQ (peaks.size(), 4u) << c.label;

        // The base frequency is a fraction of the note: lower for a large or hollow body,
        // and more space makes a body more hollow.
        const double hollow = std::min (1.0, 0.18 * c.macroSpace + c.profile.hollow);
        // For example, size 0.5 and hollow 0 at 220 Hz give (0.17 + 0.36) · 220 = 116.6 Hz.
        const double base = (0.34 * c.profile.size + 0.36 + 0.1 * hollow) * c.frequency;
        const float ratios[] { c.profile.modeRatio1, c.profile.modeRatio2, c.profile.modeRatio3, c.profile.modeRatio4 };
        for (int j = 0; j < 4; ++j)
            EXPECT_NEAR (peaks[(size_t) j], ratios[j] * base, 0.01 * ratios[j] * base) << c.label << ", mode " << j + 1;

        // Between the modes the body is far quieter than on them.
        for (int j = 0; j < 3; ++j)
        {
            // Halfway between two neighbouring peaks, the ring must be more than five times weaker
            // than at the lower peak.
            const double between = 0.5 * (peaks[(size_t) j] + peaks[(size_t) j + 1]);
            EXPECT_GT (magnitudeAt (ring, peaks[(size_t) j], c.sampleRate), 5.0 * magnitudeAt (ring, between, c.sampleRate))
                << c.label << ", mode " << j + 1;
        }
    }
}

TEST (EngineBody, FewerModesSilenceTheUpperModes)
{
    const juce::ScopedNoDenormals noDenormals;
    BodyInputs in;
    const auto profile = getBodyProfile (6);
    // The default BodyInputs drives all four modes.
    const auto all = modalImpulseResponse (profile, in, 1 << 14);
    const auto peaks = strongestPeaks (all, in.sampleRate, 30.0, 3000.0, 4);
    ASSERT_EQ (peaks.size(), 4u);

    in.modeCount = 1;
    const auto one = modalImpulseResponse (profile, in, 1 << 14);
    // With one mode, mode 1 stays within 30% of its level when all four modes run.
    EXPECT_NEAR (magnitudeAt (one, peaks[0], in.sampleRate), magnitudeAt (all, peaks[0], in.sampleRate),
                 0.3 * magnitudeAt (all, peaks[0], in.sampleRate));
    // Modes 2 to 4 must drop below a tenth of their four-mode level.
    for (size_t j = 1; j < 4; ++j)
        EXPECT_LT (magnitudeAt (one, peaks[j], in.sampleRate), 0.1 * magnitudeAt (all, peaks[j], in.sampleRate)) << "mode " << j + 1;
}

TEST (EngineBody, ModeCountOutsideOneToFourIsClamped)
{
    const juce::ScopedNoDenormals noDenormals;

    auto render = [] (int modeCount)
    {
        Body body (getBodyProfile (2));
        BodyInputs in;
        in.modeCount = modeCount;
        std::vector<float> out;
        for (int i = 0; i < 500; ++i)
        {
            // A sine excitation and a slower sine on the string feedback drive the body, so that
            // one and four modes give different outputs.
            in.excitation = std::sin (0.05f * static_cast<float> (i));
            in.stringFeedback = 0.3f * std::sin (0.011f * static_cast<float> (i));
            out.push_back (body.step (in).output);
        }
        return out;
    };

    const auto one = render (1);
    const auto four = render (4);
    EXPECT_NE (one, four);
    // Counts of 0 and -7 match one mode sample for sample, and 5 and 1000 match four modes.
    EXPECT_EQ (render (0), one);
    EXPECT_EQ (render (-7), one);
    EXPECT_EQ (render (5), four);
    EXPECT_EQ (render (1000), four);
}

TEST (EngineBody, SkippedModesRingDownInsteadOfStopping)
{
    const juce::ScopedNoDenormals noDenormals;
    Body body (getBodyProfile (6));
    BodyInputs in;
    in.excitation = 1.0f;
    // Fifty samples of constant excitation put energy into each mode before two of them are
    // dropped.
    for (int i = 0; i < 50; ++i)
        body.step (in);

    const auto before1 = body.modeOut1;
    const auto before2 = body.modeOut2;
    in.excitation = 0.0f;
    in.modeCount = 2;
    for (int i = 0; i < 100; ++i)
        body.step (in);

    // Modes 3 and 4 are no longer driven and decay by 0.9965 per sample: 0.9965^100 is about
    // 0.704.
    const float decay = std::pow (0.9965f, 100.0f);
    for (size_t j = 2; j < 4; ++j)
    {
        // A mode that was zero would pass the decay check trivially, so it must have rung first.
        ASSERT_NE (before1[j], 0.0f);
        EXPECT_NEAR (body.modeOut1[j], before1[j] * decay, 1.0e-4f * std::abs (before1[j])) << "mode " << j + 1;
        EXPECT_NEAR (body.modeOut2[j], before2[j] * decay, 1.0e-4f * std::abs (before2[j])) << "mode " << j + 1;
    }
}

TEST (EngineBody, StaysBoundedWhateverTheDrive)
{
    const juce::ScopedNoDenormals noDenormals;

    struct Case
    {
        const char* label;
        float drive;
        float frequency;
        double sampleRate;
    };
    // The note frequencies of 0 and 1e6 Hz push the mode frequencies to both extremes, and 192 kHz
    // tests a high sample rate.
    const Case cases[] {
        { "huge drive", 1.0e6f, 220.0f, 48000.0 },
        { "huge negative drive", -1.0e6f, 220.0f, 48000.0 },
        { "unit drive, very low note", 1.0f, 0.0f, 44100.0 },
        { "unit drive, very high note", 1.0f, 1.0e6f, 44100.0 },
        { "unit drive, 192 kHz", 1.0f, 880.0f, 192000.0 },
    };

    for (const auto& c : cases)
    {
        for (int type = 0; type < 7; ++type)
        {
            for (int modeCount : { 1, 4 })
            {
                Body body (ringingProfile (type));
                BodyInputs in;
                in.frequency = c.frequency;
                in.sampleRate = c.sampleRate;
                in.modeCount = modeCount;
                // The macros and tone are set to 1 and both biases to 0.34, so the body runs at
                // its hottest settings.
                in.warmthDrive = in.tone = in.macroWarmth = in.macroAir = in.macroSpace = 1.0f;
                in.glassBias = in.metalBias = 0.34f;
                for (int i = 0; i < 3000; ++i)
                {
                    // A square-like wave: 3 of every 7 samples sit at +drive and 4 at -drive.
                    const float x = (i % 7 < 3 ? c.drive : -c.drive);
                    in.excitation = in.stringFeedback = in.stringEdge = in.exciterWeight = in.exciterPush = in.stringLow = x;
                    const auto r = body.step (in);

                    ASSERT_TRUE (std::isfinite (r.output)) << c.label;
                    // The modal sum stays within ±1, string gain within 0.56..1.25, the five blend
                    // weights within 0..1 and each mode's first state within ±4.
                    ASSERT_LE (std::abs (r.modal), 1.0f);
                    ASSERT_GE (r.stringGain, 0.56f);
                    ASSERT_LE (r.stringGain, 1.25f);
                    for (float w : { r.wood, r.glass, r.metal, r.hollow, r.dark })
                        ASSERT_TRUE (w >= 0.0f && w <= 1.0f);
                    for (size_t j = 0; j < 4; ++j)
                        ASSERT_LE (std::abs (body.modeOut1[j]), 4.0f) << c.label;
                }
            }
        }
    }
}
