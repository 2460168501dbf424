/*
 * Checks the math helpers the effects use and the modulation matrix that drives effect parameters.
 * fastSine and onePoleCoefficient are compared with exact values. A PresetData with matrix routes
 * becomes an EffectModulation in three steps: a MatrixSourceValues array is filled with an LFO
 * value, the sound's macro sources or per-voice readings; collectEffectRoutes gathers the routes
 * for a given mode; and sumEffectModulation sums them for each target. The tests fix the amount
 * gate, the clamp to -1..1, which targets each mode keeps, and how a value is picked across
 * voices.
 */
#include "effects/EffectMath.h"
#include "effects/EffectModulation.h"
#include "effects/EffectVoiceSources.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace ondrelis;
using namespace ondrelis::effects;

TEST (EffectsMath, FastSineFollowsTheSineOverManyTurns)
{
    EXPECT_FLOAT_EQ (fastSine (0.0), 0.0f);
    EXPECT_NEAR (fastSine (pi / 2.0), 1.0f, 1.0e-6f);
    EXPECT_NEAR (fastSine (-pi / 2.0), -1.0f, 1.0e-6f);

    // The phases from -20 to 20 radians cover about 6.4 turns, so any error in wrapping the phase
    // would show up against std::sin.
    for (double phase = -20.0; phase < 20.0; phase += 0.01)
        ASSERT_NEAR (fastSine (phase), std::sin (phase), 0.0011) << phase;
}

TEST (EffectsMath, OnePoleCoefficientIsLimitedBelowNyquist)
{
    // The expected value matches 1 - exp(-2π·24/44100) = 1 - exp(-0.0034195), which is about
    // 0.0034136.
    EXPECT_NEAR (onePoleCoefficient (24.0f, 44100.0), 0.0034136f, 1.0e-7f);
    // Rates of 1 or less count as 1 Hz, where every corner is 0.45 Hz.
    EXPECT_NEAR (onePoleCoefficient (1000.0f, 0.0), 0.9408355f, 1.0e-7f);
    // The corner is capped at 0.45 times the rate, 0.45 · 48000 = 21600 Hz, so 30000 Hz gives the
    // same coefficient.
    EXPECT_EQ (onePoleCoefficient (30000.0f, 48000.0), onePoleCoefficient (21600.0f, 48000.0));
    // A corner of 0 gives a floor of 1e-6, not zero.
    EXPECT_FLOAT_EQ (onePoleCoefficient (0.0f, 48000.0), 0.000001f);
}

namespace
{
// Only the first matrix slot is set; every other slot keeps the PresetData default.
PresetData soundWithRoute (int source, int target, float amount)
{
    PresetData sound;
    sound.matrixSources[0] = source;
    sound.matrixTargets[0] = target;
    sound.matrixAmounts[0] = amount;
    return sound;
}

// Source slot 1 gets lfo1, the sound's macro sources are added, and the routes collected for mode
// are then summed.
EffectModulation modulate (const PresetData& sound, int mode, float lfo1 = 1.0f)
{
    MatrixSourceValues values {};
    values[1] = lfo1;
    fillSoundMacroSources (values, sound);
    return sumEffectModulation (collectEffectRoutes (sound, mode), values);
}
} // namespace

TEST (EffectsModulation, RouteAmountsAreGatedAndLimited)
{
    struct Case
    {
        float amount;
        float expected;
    };
    // With the source at 1, amounts up to 0.0001 are gated to zero and amounts beyond ±1 clamp, so
    // 3 gives 1 and -3 gives -1.
    const Case cases[] = { { 0.00005f, 0.0f }, { 0.0001f, 0.0f }, { 0.5f, 0.5f }, { 3.0f, 1.0f }, { -3.0f, -1.0f } };

    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (modulate (soundWithRoute (1, 100, c.amount), 1)[chorusMixTarget], c.expected) << c.amount;
}

TEST (EffectsModulation, SaverModesKeepOnlyTheReverbTargets)
{
    for (int mode = 0; mode < 4; ++mode)
    {
        // Modes 2 and 3 are the saver modes: targets 98 and 119 are dropped there, while targets
        // 118 and 115 pass in all four modes.
        const bool saver = mode >= 2;
        EXPECT_FLOAT_EQ (modulate (soundWithRoute (1, 98, 1.0f), mode)[chorusRateTarget], saver ? 0.0f : 1.0f) << mode;
        EXPECT_FLOAT_EQ (modulate (soundWithRoute (1, 118, 1.0f), mode)[reverbMixTarget], 1.0f) << mode;
        EXPECT_FLOAT_EQ (modulate (soundWithRoute (1, 115, 1.0f), mode)[reverbAmountTarget], 1.0f) << mode;
        EXPECT_FLOAT_EQ (modulate (soundWithRoute (1, 119, 1.0f), mode)[sparkleAmountTarget], saver ? 0.0f : 1.0f) << mode;
    }
}

TEST (EffectsModulation, SumsAddInRouteOrderAndClamp)
{
    PresetData sound;
    // Four slots make routes: 0, 1 and 2 from source 1, and 5 from source 40. Slot 3 has source 0,
    // slot 4 has target 0 and slot 6 has target 96, and none of these three counts.
    sound.matrixSources = { 1, 1, 1, 0, 1, 40, 1, 0, 0, 0, 0, 0 };
    sound.matrixTargets = { 112, 112, 113, 112, 0, 114, 96, 0, 0, 0, 0, 0 };
    sound.matrixAmounts = { 0.7f, 0.6f, -0.25f, 1.0f, 1.0f, 0.5f, 1.0f, 1, 1, 1, 1, 1 };

    const auto routes = collectEffectRoutes (sound, 1);
    EXPECT_EQ (routes.count, 4); // the route with source 40 counts as source 27 "Macro Glow"

    const auto m = modulate (sound, 1, 1.0f);
    EXPECT_FLOAT_EQ (m[delayTimeTarget], 1.0f);                  // 0.7 + 0.6 clamps
    EXPECT_FLOAT_EQ (m[delayFeedbackTarget], -0.25f);
    // Source 40 reads source 27, which holds 2·glowAmount - 1, scaled by the route amount of 0.5.
    EXPECT_FLOAT_EQ (m[delayMixTarget], 0.5f * (2.0f * sound.glowAmount - 1.0f));
    // Routes from sources 1 and 40 leave the voice-source flag unset.
    EXPECT_FALSE (routes.usesVoiceSources);
}

TEST (EffectsModulation, MacroSourcesReadTheSoundsOwnValues)
{
    PresetData sound;
    sound.aether = 0.9f;
    sound.sparkleAmount = 0.1f;
    MatrixSourceValues values {};
    fillSoundMacroSources (values, sound);
    // Source 17 maps aether onto -1..1 (2·0.9 - 1 = 0.8), and source 26 does the same for
    // sparkleAmount (2·0.1 - 1 = -0.8).
    EXPECT_FLOAT_EQ (values[17], 0.8f);
    EXPECT_FLOAT_EQ (values[26], -0.8f);
    EXPECT_FLOAT_EQ (values[27], 2.0f * sound.glowAmount - 1.0f);
}

TEST (EffectsModulation, VoiceSourcesTakeTheLargestValueOverActiveVoices)
{
    auto voice = [] (int note, float amp, float velocity) {
        EffectVoiceReading r;
        r.active = true;
        r.note = note;
        r.ampEnvLevel = amp;
        r.velocity = velocity;
        return r;
    };

    struct Case
    {
        std::vector<EffectVoiceReading> voices;
        float keyTrack, noteNumber, amp, velocity;
    };
    // An inactive voice with the highest note, envelope and velocity must leave every value at
    // zero, which shows inactive voices are skipped.
    EffectVoiceReading idle = voice (127, 1.0f, 1.0f);
    idle.active = false;

    // Each source picks its value on its own, so amp 0.7 and velocity 0.5 come from different
    // voices; the key-track values fit (note - 60) / 48, giving -1 for note 12 and ∓0.5 for notes
    // 36 and 84.
    const Case cases[] = {
        { {}, 0.0f, 0.0f, 0.0f, 0.0f },
        { { idle }, 0.0f, 0.0f, 0.0f, 0.0f },
        { { voice (84, 0.2f, 0.5f), voice (12, 0.7f, 0.25f) }, -1.0f, 12.0f / 127.0f * 2.0f - 1.0f, 0.7f, 0.5f },
        // Equal magnitudes: the lower slot keeps its value.
        { { voice (36, 0.1f, 0.1f), voice (84, 0.1f, 0.1f) }, -0.5f, 36.0f / 127.0f * 2.0f - 1.0f, 0.1f, 0.1f },
        { { voice (84, 0.1f, 0.1f), voice (36, 0.1f, 0.1f) }, 0.5f, 36.0f / 127.0f * 2.0f - 1.0f, 0.1f, 0.1f },
    };

    for (size_t i = 0; i < std::size (cases); ++i)
    {
        // The values start from zero for each case, so an empty or idle voice list has to leave
        // zeros.
        MatrixSourceValues values {};
        fillVoiceSources (values, cases[i].voices.data(), static_cast<int> (cases[i].voices.size()));
        EXPECT_FLOAT_EQ (values[13], cases[i].keyTrack) << i;
        EXPECT_FLOAT_EQ (values[14], cases[i].noteNumber) << i;
        EXPECT_FLOAT_EQ (values[7], cases[i].amp) << i;
        EXPECT_FLOAT_EQ (values[12], cases[i].velocity) << i;
    }
}
