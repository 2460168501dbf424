/*
 * Tests the two per-parameter queries behind the knob indicators: ring
 * (getMatrixModulationAmountForParameter) reports the summed, scaled and limited matrix modulation
 * of one parameter, and led (getModulationLedAmountForParameter) adds filter-envelope and LFO 3
 * motion for the cutoff. The fixture clears all twelve routes, sets routes and values through
 * parameters, and sets voices and source values directly through EngineProbe before publishing.
 * Route and setting changes show in the next query without publishing, while voice and source
 * changes are published, or a block is rendered, before the rings are read.
 */
#include "support/EngineProbe.h"
#include "support/ModulationFixtures.h"
#include "support/ProcessorHarness.h"


#include <gtest/gtest.h>

#include <functional>

using namespace quorin::test;

namespace
{
using Processor = OndrelisQuorinXAudioProcessor;

// Source indices as stored in the route parameters.
enum Source
{
    lfo2 = 2, rnd3 = 6, ampEnv = 7, filterEnv = 8, resonanceEnv = 9, brightnessEnv = 10, bodySendEnv = 11,
    velocity = 12, keyTrack = 13, noteNumber = 14, resonanceDrift = 15, slowMotion = 16,
    macroTone = 19, macroGlass = 26, macroGlow = 27
};

// A prepared processor with every matrix route cleared. Voices and source
// values are set directly and published as the block loop's end would.
class ModulationQueries : public ::testing::Test
{
protected:
    ProcessorHarness harness { 48000.0, 512 };
    Processor& processor = harness.processor();

    void SetUp() override
    {
        // Source 0 with an empty target clears a route, so only routes a test sets can contribute.
        for (int route = 1; route <= 12; ++route)
            setRoute (route, 0, "", 0.0f);
    }

    void setValue (const char* parameterId, float plainValue)
    {
        ASSERT_NE (processor.parameterState.getParameter (parameterId), nullptr) << parameterId;
        processor.setFloatParameter (parameterId, plainValue);
    }

    void setRoute (int route, int source, const char* targetId, float amount)
    {
        const auto prefix = "matrix" + juce::String (route);
        setValue ((prefix + "Source").toRawUTF8(), static_cast<float> (source));
        // An empty target id maps to target 0; any other id is looked up with targetIndexOf.
        setValue ((prefix + "Target").toRawUTF8(), static_cast<float> (*targetId == 0 ? 0 : targetIndexOf (targetId)));
        setValue ((prefix + "Amount").toRawUTF8(), amount);
    }

    // Marks a slot active and held with a note and velocity, bypassing note-on handling; other
    // fields keep what they had, which is why the tests reset all slots between cases.
    ondrelis::OndrelisVoice& soundVoice (int slot, int note, float velocityValue = 0.8f)
    {
        auto& voice = EngineProbe::voice (processor, slot);
        voice.active = true;
        voice.keyDown = true;
        voice.note = note;
        voice.velocity = velocityValue;
        return voice;
    }

    void silenceVoices()
    {
        for (int slot = 0; slot < Processor::numVoiceSlots; ++slot)
            EngineProbe::voice (processor, slot).reset();
    }

    void publish()
    {
        processor.publishEnvelopeTelemetry();
        processor.publishLfoPhaseTelemetry();
        processor.publishMatrixSourceTelemetry();
    }

    float ring (const char* parameterId) const { return processor.getMatrixModulationAmountForParameter (parameterId); }
    float led (const char* parameterId) const { return processor.getModulationLedAmountForParameter (parameterId); }
};
} // namespace

TEST_F (ModulationQueries, UnknownOrEmptyIdentifiersGiveZero)
{
    // A live route on tone is checked first, so the zeros below come from the id lookup and not
    // from a missing route; "Tone" differs only in case.
    setRoute (1, macroTone, "tone", 1.0f);
    setValue ("tone", 1.0f);
    publish();
    ASSERT_NE (ring ("tone"), 0.0f);

    for (const char* id : { "", "noSuchParameter", "Tone" })
    {
        EXPECT_EQ (ring (id), 0.0f) << id;
        EXPECT_EQ (led (id), 0.0f) << id;
    }
}

TEST_F (ModulationQueries, VelocityToCutoffFollowsTheSoundingVoices)
{
    setRoute (1, velocity, "cutoff", 1.0f);

    // Nothing sounds: velocity, envelope and key sources contribute nothing.
    harness.render (512);
    EXPECT_EQ (ring ("cutoff"), 0.0f);

    // The note-on at sample 522 falls 10 samples into this second block.
    harness.render (512, { { 512 + 10, noteOn (60, 1.0f) } });
    // Velocity 1 at amount 1 times the cutoff's scale of 0.32.
    EXPECT_FLOAT_EQ (ring ("cutoff"), 1.0f * 1.0f * 0.32f);

    // Only the route's own target moves.
    EXPECT_EQ (ring ("resonance"), 0.0f);

    processor.panic();
    harness.render (512);
    EXPECT_EQ (ring ("cutoff"), 0.0f);
}

TEST_F (ModulationQueries, EachSourceReadsItsPublishedValue)
{
    struct Case
    {
        const char* name;
        int source;
        std::function<void()> setUp;
        float value;
    };

    auto& sources = EngineProbe::sourceValues (processor);
    auto& sound = EngineProbe::sound (processor);

    // Voice sources take the largest value among active voices, key track and note number the
    // largest magnitude; slow motion takes whichever of the published value and the voice drift is
    // larger in magnitude; without voices the amp envelope reads 0 despite a published value. Key
    // track values fit (note − 60) / 48 limited to 1 (36 gives −0.5, 127 gives 1); note 20 gives
    // 20/127 × 2 − 1 ≈ −0.69, larger than note 100's 0.57; tone 0.75 gives 0.5 and glow 0.25 gives
    // −0.5.
    const Case cases[] = {
        { "LFO 2", lfo2, [&] { sources[1] = -0.5f; }, -0.5f },
        { "RND 3", rnd3, [&] { sources[5] = 0.7f; }, 0.7f },
        { "RND 3 limited", rnd3, [&] { sources[5] = 1.7f; }, 1.0f },
        { "Resonance Drift", resonanceDrift, [&] { sources[6] = 0.3f; }, 0.3f },
        { "Slow Motion without voices", slowMotion, [&] { sources[7] = 0.2f; }, 0.2f },
        { "Slow Motion, a voice larger", slowMotion,
          [&] { sources[7] = 0.2f; sound.slowDriftAmount = 1.0f; soundVoice (3, 60).slowMotion = -0.6f; }, -0.6f },
        { "Slow Motion, published larger", slowMotion,
          [&] { sources[7] = 0.7f; sound.slowDriftAmount = 1.0f; soundVoice (3, 60).slowMotion = -0.6f; }, 0.7f },
        { "Amp Env, largest voice", ampEnv,
          [&] { soundVoice (0, 60).ampEnvLevel = 0.3f; soundVoice (9, 62).ampEnvLevel = 0.8f; }, 0.8f },
        { "Amp Env without voices", ampEnv, [&] { sources[0] = 1.0f; }, 0.0f },
        { "Filter Env", filterEnv, [&] { soundVoice (1, 60).filterEnvLevel = 0.45f; }, 0.45f },
        { "Resonance Env", resonanceEnv, [&] { soundVoice (1, 60).resonanceEnvLevel = 0.35f; }, 0.35f },
        { "Brightness Env", brightnessEnv, [&] { soundVoice (1, 60).brightnessEnv = 0.25f; }, 0.25f },
        { "Body Send Env", bodySendEnv, [&] { soundVoice (1, 60).bodySendEnv = 0.65f; }, 0.65f },
        { "Velocity, largest voice", velocity, [&] { soundVoice (0, 60, 0.4f); soundVoice (1, 62, 0.9f); }, 0.9f },
        { "Key Track, largest magnitude", keyTrack, [&] { soundVoice (0, 36); soundVoice (1, 72); }, -0.5f },
        { "Key Track limited", keyTrack, [&] { soundVoice (0, 127); }, 1.0f },
        { "Note Number, largest magnitude", noteNumber, [&] { soundVoice (0, 20); soundVoice (1, 100); },
          20.0f / 127.0f * 2.0f - 1.0f },
        { "Note Number top", noteNumber, [&] { soundVoice (0, 127); }, 1.0f },
        { "Macro Tone", macroTone, [&] { setValue ("tone", 0.75f); }, 0.5f },
        { "Macro Glow", macroGlow, [&] { setValue ("glowAmount", 0.25f); }, -0.5f },
    };

    // "motion" has no scale rule of its own.
    constexpr float motionScale = 0.34f;

    for (const auto& c : cases)
    {
        // Voices and sources are cleared before each case, so one case's setup cannot reach the
        // next.
        silenceVoices();
        sources.fill (0.0f);
        setRoute (1, c.source, "motion", 1.0f);
        c.setUp();
        publish();

        EXPECT_FLOAT_EQ (ring ("motion"), c.value * motionScale) << c.name;
    }
}

TEST_F (ModulationQueries, RoutesSumAndTheRingIsLimited)
{
    setValue ("sparkleAmount", 1.0f);
    setRoute (1, macroGlass, "quorinExciterContact", 1.0f);
    publish();
    // Sparkle at 1 gives the glass source 1, and this target scales a full route to 0.55.
    EXPECT_FLOAT_EQ (ring ("quorinExciterContact"), 0.55f);

    setRoute (2, macroGlass, "quorinExciterContact", 1.0f);
    // Two full routes sum to 1.1, which this target's ring and LED both limit to 0.85.
    EXPECT_FLOAT_EQ (ring ("quorinExciterContact"), 0.85f);
    EXPECT_FLOAT_EQ (led ("quorinExciterContact"), 0.85f);

    setRoute (1, macroGlass, "quorinExciterContact", -1.0f);
    setRoute (2, macroGlass, "quorinExciterContact", -1.0f);
    EXPECT_FLOAT_EQ (ring ("quorinExciterContact"), -0.85f);

    // Opposite routes cancel; a route with no source counts nothing.
    setRoute (2, macroGlass, "quorinExciterContact", 1.0f);
    EXPECT_FLOAT_EQ (ring ("quorinExciterContact"), 0.0f);
    // Route 2 with source 0 drops out, leaving route 1's −0.55.
    setRoute (2, 0, "quorinExciterContact", 1.0f);
    EXPECT_FLOAT_EQ (ring ("quorinExciterContact"), -0.55f);
}

TEST_F (ModulationQueries, SaverModesLeaveOutEffectTargetsButTheReverb)
{
    struct Expectation
    {
        int mode;
        float chorusMix;
        float reverbMix;
        float sparkleAmount;
    };
    // Reverb keeps its ring in every mode, while chorus and sparkle read 0 in modes 2 and 3.
    const Expectation expectations[] = {
        { 0, 0.4f, 0.4f, 0.38f },
        { 1, 0.4f, 0.4f, 0.38f },
        { 2, 0.0f, 0.4f, 0.0f },
        { 3, 0.0f, 0.4f, 0.0f },
    };

    setValue ("tone", 1.0f);
    setRoute (1, macroTone, "chorusMix", 1.0f);
    setRoute (2, macroTone, "reverbMix", 1.0f);
    setRoute (3, macroTone, "sparkleAmount", 1.0f);
    // rnd3Bias is not an effect target, so it shows its full scaled 0.34 in every mode.
    setRoute (4, macroTone, "rnd3Bias", 1.0f);

    for (const auto& e : expectations)
    {
        setValue ("performanceMode", static_cast<float> (e.mode));
        // The mode change reaches the rings only after a block has run in it.
        harness.render (512); // the rings follow the mode the engine ran in

        EXPECT_FLOAT_EQ (ring ("chorusMix"), e.chorusMix) << "mode " << e.mode;
        EXPECT_FLOAT_EQ (ring ("reverbMix"), e.reverbMix) << "mode " << e.mode;
        EXPECT_FLOAT_EQ (ring ("sparkleAmount"), e.sparkleAmount) << "mode " << e.mode;
        EXPECT_FLOAT_EQ (ring ("rnd3Bias"), 0.34f) << "mode " << e.mode;
    }
}

TEST_F (ModulationQueries, CutoffIndicatorAddsFilterEnvelopeAndLfo3Motion)
{
    struct Case
    {
        const char* name;
        int lfo3Shape;
        float internalMotion;
        float expectedExtra;
    };
    // Filter envelope 0.5 at amount 0.5: 0.24 x 0.5 x 0.5 = 0.06. LFO 3 at a
    // quarter period: sine 1, saw -0.5; depth 1.
    const Case cases[] = {
        { "sine", 0, 0.5f, 0.06f + 0.1f * 1.0f * 1.0f * 0.5f },
        { "saw", 2, 0.5f, 0.06f + 0.1f * -0.5f * 1.0f * 0.5f },
        { "no internal motion", 0, 0.0f, 0.06f },
    };

    // Velocity 1 makes the velocity-to-cutoff route worth exactly 0.32.
    soundVoice (4, 60, 1.0f).filterEnvLevel = 0.5f;
    // LFO 3 at a quarter of its period, π/2 radians.
    EngineProbe::modulation (processor).lfoPhases[2] = 0.5 * juce::MathConstants<double>::pi;
    setValue ("filterEnvAmount", 0.5f);
    setValue ("lfo3Depth", 1.0f);
    setRoute (1, velocity, "cutoff", 1.0f);
    publish();

    for (const auto& c : cases)
    {
        setValue ("lfo3Shape", static_cast<float> (c.lfo3Shape));
        setValue ("internalMotion1", c.internalMotion);

        // The ring ignores LFO shape and internal motion; only the LED adds them.
        EXPECT_FLOAT_EQ (ring ("cutoff"), 0.32f) << c.name;
        // The LED reads ring + 0.24 × filter envelope × envelope amount + 0.1 × LFO 3 value ×
        // depth × internalMotion1.
        EXPECT_NEAR (led ("cutoff"), 0.32f + c.expectedExtra, 1.0e-6f) << c.name;
    }

    // Other knobs show their matrix modulation only.
    setRoute (2, velocity, "resonance", 1.0f);
    EXPECT_FLOAT_EQ (led ("resonance"), ring ("resonance"));
    EXPECT_FLOAT_EQ (led ("resonance"), 0.24f);

    // Without a sounding voice only the LFO part remains.
    silenceVoices();
    setValue ("lfo3Shape", 0.0f);
    setValue ("internalMotion1", 1.0f);
    publish();
    EXPECT_NEAR (led ("cutoff"), 0.1f, 1.0e-6f);
}
