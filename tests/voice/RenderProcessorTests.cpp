// The voices as the host hears them: the real processor driven block by block.

#include "support/ProcessorHarness.h"
#include "support/RenderProbe.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace quorin::test;

namespace
{
// Default sample rate for the harnesses and for the seconds and pitch helpers; tests that vary the
// rate pass their own.
constexpr double rate = 48000.0;

// Builds a harness in the given performance mode, with the mode set as a plain (unnormalised)
// parameter value. Effects are switched off unless asked for, so the output is the voices alone.
std::unique_ptr<ProcessorHarness> makeHarness (int mode, double sampleRate = rate, int blockSize = 256, bool effects = false)
{
    auto harness = std::make_unique<ProcessorHarness> (sampleRate, blockSize);
    setPlainParameter (harness->processor(), "performanceMode", static_cast<float> (mode));
    if (! effects)
        switchEffectsOff (harness->processor());
    return harness;
}

// Converts seconds to a sample count by truncation, e.g. 0.5 s at 48 kHz gives 24000 samples.
int seconds (double s, double sampleRate = rate) { return static_cast<int> (s * sampleRate); }

// Equal-tempered frequency with note 69 at 440 Hz: note 57 gives 220 Hz, note 60 about 261.63 Hz.
double noteHz (int note) { return 440.0 * std::pow (2.0, (note - 69) / 12.0); }
} // namespace

TEST (RenderVoices, ANoteSoundsAndTheOutputReturnsToExactSilence)
{
    // Mode 1 with a half-second note: both channels must carry signal while it is held, and from 4
    // s on (3.5 s after the note-off) every sample must be exactly zero, not merely small.
    auto harness = makeHarness (1);
    const auto out = harness->render (seconds (6.0), { { 0, noteOn (60) }, { seconds (0.5), noteOff (60) } });

    EXPECT_GT (out.getMagnitude (0, 0, seconds (0.5)), 0.02f);
    EXPECT_GT (out.getMagnitude (1, 0, seconds (0.5)), 0.02f);
    EXPECT_EQ (peakFrom (out, seconds (4.0)), 0.0f);

    // Nothing held: exact silence from the first sample.
    auto quiet = makeHarness (0);
    // Mode 0 with no MIDI at all must give zero from sample 0.
    EXPECT_EQ (peakFrom (quiet->render (seconds (0.5)), 0), 0.0f);
}

// The engines' modal core and utility partials are deliberately detuned by the
// voice's random walks and the tone macro, so the pitch is measured with the
// engines set to play the oscillators ("Full" and "Optimal") and on the single
// sine of "Ultra Saver".
TEST (RenderVoices, PitchFollowsTheKeysByOctaves)
{
    // Keys exactly 12 semitones apart from 28 to 100, so each adjacent pair should measure 1200
    // cents.
    const std::vector<int> notes { 28, 40, 52, 64, 76, 88, 100 };
    // Modes 0, 1 and 3 only; mode 2 is not measured here.
    for (int mode : { 0, 1, 3 })
    {
        std::vector<double> measured;
        for (int note : notes)
        {
            // A fresh harness for every note, so no voice or walk state from the previous note
            // reaches the measurement.
            auto harness = makeHarness (mode);
            setPlainParameter (harness->processor(), "engine1Mode", 0.0f);
            setPlainParameter (harness->processor(), "engine2Mode", 0.0f);
            setPlainParameter (harness->processor(), "engine3Mix", 0.0f);
            const auto out = harness->render (seconds (1.8), { { 0, noteOn (note, 0.9f) } });
            const double expected = noteHz (note);
            // The search window is ±3% around the expected pitch (about ±51 cents) and starts 0.4
            // s in, past the attack.
            measured.push_back (measurePeakFrequency (out, 0, seconds (0.4), rate, expected / 1.03, expected * 1.03));
        }

        for (size_t k = 1; k < notes.size(); ++k)
        {
            // Measured interval minus the nominal 100 cents per semitone, e.g. 82.4 Hz to 164.8 Hz
            // gives 1200 − 1200 = 0. Only the spacing is checked, so a constant offset in absolute
            // tuning passes.
            const double cents = 1200.0 * std::log2 (measured[k] / measured[k - 1]) - 100.0 * (notes[k] - notes[k - 1]);
            EXPECT_LT (std::abs (cents), 10.0) << "mode " << mode << ", notes " << notes[k - 1] << " to " << notes[k] << ": "
                                               << measured[k - 1] << " Hz to " << measured[k] << " Hz";
        }
    }
}

TEST (RenderVoices, PitchWheelBendsByTwoSemitones)
{
    auto plain = makeHarness (3);
    const auto straight = plain->render (seconds (3.0), { { 0, noteOn (60) } });
    auto bent = makeHarness (3);
    // The wheel is sent at its 14-bit maximum 16383 ahead of the note-on at the same sample, so
    // the note starts already bent.
    const auto up = bent->render (seconds (3.0), { { 0, juce::MidiMessage::pitchWheel (1, 16383) }, { 0, noteOn (60) } });

    // Note 60 is about 261.6 Hz, inside 250..275 Hz; two semitones up is about 293.7 Hz, inside
    // the 280..310 Hz window used for the bent note.
    const double f0 = measurePeakFrequency (straight, 0, seconds (0.6), rate, 250.0, 275.0);
    const double f1 = measurePeakFrequency (up, 0, seconds (0.6), rate, 280.0, 310.0);
    EXPECT_NEAR (1200.0 * std::log2 (f1 / f0), 200.0, 5.0) << f0 << " Hz bent to " << f1 << " Hz";
}

TEST (RenderVoices, VoiceLimitsAreAudible)
{
    struct Case { int mode; int limit; };
    // Each performance mode paired with the number of keys it can sound at once.
    for (const auto& c : { Case { 0, 16 }, Case { 1, 12 }, Case { 2, 3 }, Case { 3, 2 } })
    {
        // One key below the limit, where a free slot remains, and exactly at the limit, where none
        // does.
        for (int held : { c.limit - 1, c.limit })
        {
            std::vector<TimedMidi> base;
            for (int k = 0; k < held; ++k)
                base.push_back ({ 10 * k, noteOn (40 + 3 * k, 0.8f) });

            auto withKey = base;
            withKey.push_back ({ 1500, noteOn (100, 1.0f) });
            auto withoutKey = base;
            // The counterpart puts ignoredController() at the same sample in place of the extra
            // key, so both lists have the same number of events at the same times.
            withoutKey.push_back ({ 1500, ignoredController() });

            auto a = makeHarness (c.mode);
            auto b = makeHarness (c.mode);
            // The outputs should match bit for bit exactly when the pool is full: then the extra
            // key must change nothing, while with a slot free it must be heard.
            const bool same = bitIdentical (a->render (3000, withKey), b->render (3000, withoutKey));
            EXPECT_EQ (same, held == c.limit) << "mode " << c.mode << " with " << held << " keys held";
        }
    }
}

TEST (RenderVoices, UltraSaverChannelsAreIdentical)
{
    // Effects are left on so the left/right comparison covers the whole output path in mode 3.
    auto harness = makeHarness (3, rate, 256, true);
    const auto out = harness->render (seconds (1.0), { { 0, noteOn (48) }, { 100, noteOn (55) }, { seconds (0.5), noteOff (48) } });
    // Asserted first so that a silent output cannot pass the channel comparison trivially.
    ASSERT_GT (out.getMagnitude (0, 0, out.getNumSamples()), 0.01f);
    EXPECT_EQ (std::memcmp (out.getReadPointer (0), out.getReadPointer (1), sizeof (float) * static_cast<size_t> (out.getNumSamples())), 0);
}

TEST (RenderVoices, SaverModesCutReleasedVoicesInTime)
{
    struct Case { int mode; double limit; };
    // Each saver mode with the time in seconds after the note-off by which the output must be
    // exactly silent.
    for (const auto& c : { Case { 2, 1.1 }, Case { 3, 0.62 } })
    {
        auto harness = makeHarness (c.mode);
        // A long release with full sustain keeps the note loud at the key-up, so only the mode's
        // own cut can end it within the limit.
        setPlainParameter (harness->processor(), "release", 30.0f);
        setPlainParameter (harness->processor(), "sustain", 1.0f);
        const int releaseAt = seconds (0.4);
        const auto out = harness->render (seconds (2.5), { { 0, noteOn (52, 1.0f) }, { releaseAt, noteOff (52) } });

        // The 1000 samples just before the note-off must still sound.
        EXPECT_GT (out.getMagnitude (0, releaseAt - 1000, 1000), 0.01f) << "mode " << c.mode;
        // From limit seconds plus 2 samples after the note-off to the end of the render, every
        // sample must be zero: 1.1 s in mode 2, 0.62 s in mode 3.
        EXPECT_EQ (peakFrom (out, releaseAt + seconds (c.limit) + 2), 0.0f) << "mode " << c.mode;
    }
}

TEST (RenderVoices, FreshInstancesRenderBitIdentically)
{
    // A fixed event pattern of 24 groups, 700 samples apart, each holding a note-on, a note-off, a
    // pitch-wheel move, a mod-wheel (CC 1) change and channel pressure, so both instances receive
    // identical input.
    std::vector<TimedMidi> events;
    for (int k = 0; k < 24; ++k)
    {
        // Notes cycle through 36..85 in steps of 7 mod 50 and velocity rises by 0.03 per group,
        // e.g. k = 23 gives note 36 + 161 % 50 = 47 at velocity 0.99.
        events.push_back ({ 700 * k + 13, noteOn (36 + (k * 7) % 50, 0.3f + 0.03f * static_cast<float> (k)) });
        events.push_back ({ 700 * k + 500, noteOff (36 + ((k + 5) * 7) % 50) });
        // Wheel values stay within the 14-bit range 0..16383 through the modulo.
        events.push_back ({ 700 * k + 200, juce::MidiMessage::pitchWheel (1, (k * 1777) % 16384) });
        events.push_back ({ 700 * k + 300, juce::MidiMessage::controllerEvent (1, 1, (k * 11) % 128) });
        events.push_back ({ 700 * k + 350, juce::MidiMessage::channelPressureChange (1, (k * 17) % 128) });
    }

    for (int mode = 0; mode < 4; ++mode)
    {
        // Two fresh instances per mode, with a block size of 200 that is not a power of two and
        // effects on; their renders must agree bit for bit.
        auto a = makeHarness (mode, rate, 200, true);
        auto b = makeHarness (mode, rate, 200, true);
        EXPECT_TRUE (bitIdentical (a->render (seconds (0.4), events), b->render (seconds (0.4), events))) << "mode " << mode;
    }
}

TEST (RenderVoices, RandomAutomationNeverGivesNonFiniteOrSubnormalOutput)
{
    for (double sampleRate : { 22050.0, 44100.0, 96000.0 })
    {
        ProcessorHarness harness (sampleRate, 256);
        auto& processor = harness.processor();
        // The generator is seeded from the sample rate, so each run repeats the same automation.
        juce::Random random (static_cast<juce::int64> (sampleRate));
        juce::AudioBuffer<float> block (2, 256);
        SampleCensus total;

        // 120 blocks of 256 samples per rate.
        for (int b = 0; b < 120; ++b)
        {
            // Every parameter jumps to a random normalised value before each block.
            for (auto* parameter : processor.getParameters())
                parameter->setValue (random.nextFloat());

            juce::MidiBuffer midi;
            // Each block gets one note-on at a random note in 24..103 at a random offset in
            // 0..255; a note-off for an independent random note follows half the time.
            midi.addEvent (noteOn (24 + random.nextInt (80), random.nextFloat()), random.nextInt (256));
            if (random.nextBool())
                midi.addEvent (noteOff (24 + random.nextInt (80)), random.nextInt (256));
            midi.addEvent (juce::MidiMessage::pitchWheel (1, random.nextInt (16384)), random.nextInt (256));

            // The same buffer is processed in place block after block, so nothing but the
            // processor decides its contents.
            harness.processOneBlock (block, midi);
            const auto census = censusOf (block);
            total.nans += census.nans;
            total.infinities += census.infinities;
            total.subnormals += census.subnormals;
            // Counts are summed over all blocks and the peak kept, so a single bad sample anywhere
            // fails the rate.
            total.peak = juce::jmax (total.peak, census.peak);
        }

        EXPECT_EQ (total.nans, 0) << sampleRate;
        EXPECT_EQ (total.infinities, 0) << sampleRate;
        EXPECT_EQ (total.subnormals, 0) << sampleRate;
        // A positive peak shows the output was not simply silenced to avoid bad values.
        EXPECT_GT (total.peak, 0.0f) << sampleRate;
    }
}

// The voice filters open up to 20 kHz; at a sample rate below 40 kHz that is
// beyond half the sample rate, where a state-variable filter would run away
// and the output guard would leave nothing but silence.
TEST (RenderVoices, OpenFiltersKeepSoundingAtLowSampleRates)
{
    // Both rates are below 40 kHz, so a 20 kHz cutoff lies above their Nyquist frequencies of
    // 11025 Hz and 16000 Hz.
    for (double sampleRate : { 22050.0, 32000.0 })
    {
        auto harness = makeHarness (0, sampleRate);
        auto& processor = harness->processor();
        setPlainParameter (processor, "filter1Mode", 1.0f);   // SVF
        setPlainParameter (processor, "filter2Mode", 1.0f);   // LP12
        setPlainParameter (processor, "cutoff", 20000.0f);
        // Full envelope amount and key tracking push the demanded cutoff higher still, past the 20
        // kHz set above.
        setPlainParameter (processor, "filterEnvAmount", 1.0f);
        setPlainParameter (processor, "filterKeyTrack", 1.0f);

        // Note 96 (about 2093 Hz) at full velocity, so key tracking drives the filters hard.
        const auto out = harness->render (seconds (1.0, sampleRate), { { 0, noteOn (96, 1.0f) } });
        const auto census = censusOf (out);
        EXPECT_EQ (census.nans + census.infinities + census.subnormals, 0) << sampleRate;
        const int half = out.getNumSamples() / 2;
        // The second half must still sound, above 0.005, rather than being cut to silence by the
        // output guard.
        EXPECT_GT (out.getMagnitude (0, half, half), 0.005f) << sampleRate;
        // The 256 samples just before the half must not be all zero.
        EXPECT_GT (out.getMagnitude (0, half - 256, 256), 0.0f) << sampleRate;
    }
}
