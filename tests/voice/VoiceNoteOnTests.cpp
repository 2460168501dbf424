/*
 * Tests the note-on modulation steps that set up a voice when it starts. makeNoteOnSourceValues
 * builds the source table. sumNoteOnMatrixRoutes turns the preset's routes into clamped per-target
 * sums. shapeNoteEnvelopes, applyNoteOnModulationToSound, applyNoteOnVelocityAmounts and
 * setUnisonStartPhases then apply those sums together with the mode's rules. Most tests call these
 * functions directly with hand-built sums; the last one plays a note through the processor and
 * checks that the same results reach the voice.
 */
#include "support/ModulationFixtures.h"
#include "support/ProcessorHarness.h"
#include "support/VoiceInspection.h"

#include "voice/NoteOnModulation.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using ondrelis::NoteOnModulation;
using ondrelis::OndrelisVoice;
using ondrelis::PresetData;

namespace
{
using quorin::test::soundWithRoutes;

// Builds a modulation whose sums are set only for the listed targets.
NoteOnModulation modulationOf (std::initializer_list<std::pair<int, float>> sums)
{
    NoteOnModulation m;
    for (const auto& [target, value] : sums)
        m.sums[static_cast<size_t> (target)] = value;
    return m;
}

const ondrelis::PerformanceVoiceRules& rulesFor (int mode)
{
    return ondrelis::getPerformanceVoiceRules (mode);
}
} // namespace

TEST (NoteOnModulation, SourceValuesCombineGlobalsOtherVoicesNoteAndMacros)
{
    std::vector<OndrelisVoice> voices (32);
    const std::array<float, 8> globals { 0.1f, 0.2f, 0.3f, -0.4f, -0.5f, -0.6f, 0.7f, -0.8f };
    ondrelis::MacroFrame macros;
    for (int i = 0; i < ondrelis::MacroFrame::numSlots; ++i)
        macros[i] = 0.02f * static_cast<float> (i);

    // With no other voice the envelope sources read 0.
    auto values = ondrelis::makeNoteOnSourceValues (globals, voices.data(), 32, 0, 84, 1.3f, macros);
    EXPECT_EQ (values[0], 0.0f);
    for (int s = 1; s <= 6; ++s)
        EXPECT_EQ (values[static_cast<size_t> (s)], globals[static_cast<size_t> (s - 1)]) << s;
    for (int s = 7; s <= 11; ++s)
        EXPECT_EQ (values[static_cast<size_t> (s)], 0.0f) << s;
    EXPECT_EQ (values[12], 1.0f);
    // Key tracking is (note - 60) / 48, so note 84 gives 0.5.
    EXPECT_EQ (values[13], 0.5f);
    // Index 14 maps note 0..127 linearly onto -1..1.
    EXPECT_FLOAT_EQ (values[14], 84.0f / 127.0f * 2.0f - 1.0f);
    EXPECT_EQ (values[15], 0.7f);
    EXPECT_EQ (values[16], -0.8f);
    // Macros in 0..1 are mapped to -1..1 as 2m - 1.
    for (int i = 0; i <= ondrelis::MacroFrame::glow; ++i)
        EXPECT_FLOAT_EQ (values[static_cast<size_t> (17 + i)], 2.0f * macros[i] - 1.0f) << 17 + i;

    // The largest levels among the other active voices; the starting slot and idle slots do not count.
    auto setLevels = [] (OndrelisVoice& voice, bool active, float a, float f, float r, float b, float s)
    {
        voice.active = active;
        voice.ampEnvLevel = a;
        voice.filterEnvLevel = f;
        voice.resonanceEnvLevel = r;
        voice.brightnessEnv = b;
        voice.bodySendEnv = s;
    };
    setLevels (voices[3], true, 0.2f, 0.9f, 0.1f, 0.3f, 0.05f);
    setLevels (voices[8], true, 0.6f, 0.4f, 0.2f, 0.1f, 0.15f);
    setLevels (voices[9], false, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f);
    setLevels (voices[12], true, 0.99f, 0.99f, 0.99f, 0.99f, 0.99f);

    // Slot 12 is the starting slot, so its 0.99 levels are ignored, and slot 9 is idle; each index
    // takes the maximum over slots 3 and 8.
    values = ondrelis::makeNoteOnSourceValues (globals, voices.data(), 32, 12, 12, 0.5f, macros);
    EXPECT_EQ (values[7], 0.6f);
    EXPECT_EQ (values[8], 0.9f);
    EXPECT_EQ (values[9], 0.2f);
    EXPECT_EQ (values[10], 0.3f);
    EXPECT_EQ (values[11], 0.15f);
    EXPECT_EQ (values[13], -1.0f); // (12 - 60) / 48 clamped
    EXPECT_FLOAT_EQ (values[14], 12.0f / 127.0f * 2.0f - 1.0f);
}

TEST (NoteOnModulation, OnlyNoteOnTargetsAreSummedAndEachSumIsClamped)
{
    // Only sources 12, 13 and 20 are non-zero, so each expected sum below can be traced to its
    // routes.
    ondrelis::MatrixSourceValues sources {};
    sources[12] = 0.8f; // velocity
    sources[13] = -0.5f; // key track
    sources[20] = 0.6f;

    const auto sound = soundWithRoutes ({
        { 12, 54, 1.0f },     // amp attack
        { 20, 54, 1.0f },     // amp attack again: 1.4, clamped to 1
        { 13, 147, 0.5f },    // voice variation
        { 12, 1, 1.0f },      // a per-sample target: not here
        { 12, 100, 1.0f },    // an effect target: not here
        { 12, 55, 0.0001f },  // too small to count
        { 0, 56, 1.0f },      // no source
        { 12, 0, 1.0f },      // no target
        { 12, 151, -3.0f },   // amount clamped to -1
        { 13, 64, 1.0f },     // velocity to filter
        { 40, 58, 1.0f },     // a source beyond the table stays off
    });

    const auto m = ondrelis::sumNoteOnMatrixRoutes (sound, sources);
    // 0.8 + 0.6 = 1.4 is clamped to 1.
    EXPECT_EQ (m (54), 1.0f);
    // -0.5 * 0.5; an amount of -3 is clamped to -1 before scaling 0.8, giving -0.8 at 151.
    EXPECT_EQ (m (147), -0.25f);
    EXPECT_EQ (m (151), -0.8f);
    EXPECT_EQ (m (64), -0.5f);
    for (int target : { 1, 100, 55, 56, 58 })
        EXPECT_EQ (m (target), 0.0f) << target;

    for (int target = 0; target < ondrelis::numMatrixTargets; ++target)
    {
        // The note-on targets are 54..62, 64 and 145..151; any other target is left for later
        // stages.
        const bool noteOn = (target >= 54 && target <= 62) || target == 64 || (target >= 145 && target <= 151);
        EXPECT_EQ (ondrelis::isNoteOnMatrixTarget (target), noteOn) << target;
    }
}

TEST (NoteOnModulation, PluckReshapeOfTheAmplitudeEnvelope)
{
    // sustain 1, aether and tone 0: G = 0.56, so the attack factor is 0.1392 and the sustain factor 0.3652.
    PresetData sound;
    sound.sustain = 1.0f;
    sound.aether = 0.0f;
    sound.tone = 0.0f;
    sound.attack = 0.5f;
    sound.decay = 1.0f;
    sound.release = 2.0f;

    auto env = ondrelis::shapeNoteEnvelopes (sound, {}, rulesFor (0));
    EXPECT_NEAR (env.amplitude.attack, 0.5f * 0.1392f, 1.0e-6f);
    EXPECT_NEAR (env.amplitude.sustain, 0.3652f, 1.0e-6f);
    // With G = 0.56 this is 0.412 s, and the release is 2 * 0.432 = 0.864 s.
    EXPECT_NEAR (env.amplitude.decay, 1.0f * (0.58f - 0.3f * 0.56f), 1.0e-6f);
    EXPECT_NEAR (env.amplitude.release, 2.0f * (0.6f - 0.3f * 0.56f), 1.0e-6f);

    // The pluck limits: attack at most 0.11 s, decay 0.05..1.15 s, release 0.06..1.65 s.
    sound.attack = 12.0f;
    sound.decay = 24.0f;
    sound.release = 30.0f;
    env = ondrelis::shapeNoteEnvelopes (sound, {}, rulesFor (0));
    // 12 * 0.1392 = 1.67 s, 24 * 0.412 = 9.9 s and 30 * 0.432 = 12.96 s all exceed the caps and
    // land on them.
    EXPECT_EQ (env.amplitude.attack, 0.11f);
    EXPECT_EQ (env.amplitude.decay, 1.15f);
    EXPECT_EQ (env.amplitude.release, 1.65f);

    // sustain 0 gives G = 0.76; even pushed up by a route the sustain stays at 0.48 or below.
    sound.sustain = 0.0f;
    env = ondrelis::shapeNoteEnvelopes (sound, modulationOf ({ { 56, 1.0f } }), rulesFor (0));
    // 0.35 * (0.55 - 0.33 * 0.76) is about 0.105.
    EXPECT_NEAR (env.amplitude.sustain, 0.35f * (0.55f - 0.33f * 0.76f), 1.0e-6f);
    sound.sustain = 1.0f;
    sound.aether = 1.0f;
    env = ondrelis::shapeNoteEnvelopes (sound, modulationOf ({ { 56, 1.0f } }), rulesFor (0));
    // Aether 1 raises G to 0.74.
    EXPECT_LE (env.amplitude.sustain, 0.48f);
}

TEST (NoteOnModulation, RoutesAndModesShapeTheFilterAndResonanceEnvelopes)
{
    PresetData sound;
    sound.env2Attack = 0.4f;
    sound.env2Decay = 0.6f;
    sound.env2Sustain = 0.5f;
    sound.env2Release = 2.0f;
    sound.env3Attack = 0.01f;
    sound.env3Decay = 0.01f;
    sound.env3Sustain = 0.9f;
    sound.env3Release = 5.0f;

    // The expected values below show route 59 scaling the filter attack by 2^1.35 and route 60
    // scaling its decay by 2^-1.35. The filter sustain rises by 0.35 and the resonance sustain
    // falls by 0.35; neither release changes in mode 1.
    auto env = ondrelis::shapeNoteEnvelopes (sound, modulationOf ({ { 59, 1.0f }, { 60, -1.0f }, { 61, 1.0f }, { 150, -1.0f } }),
                                             rulesFor (1));
    EXPECT_NEAR (env.filter.attack, 0.4f * std::pow (2.0f, 1.35f), 1.0e-6f);
    EXPECT_NEAR (env.filter.decay, 0.6f * std::pow (2.0f, -1.35f), 1.0e-6f);
    EXPECT_FLOAT_EQ (env.filter.sustain, 0.85f);
    EXPECT_EQ (env.filter.release, 2.0f);
    // The resonance attack and decay of 0.01 s are raised to their lower limits.
    EXPECT_EQ (env.resonance.attack, 0.02f);  // lower limits of the resonance envelope
    EXPECT_EQ (env.resonance.decay, 0.03f);
    EXPECT_NEAR (env.resonance.sustain, 0.55f, 1.0e-6f);
    EXPECT_EQ (env.resonance.release, 5.0f);

    // The saver modes cap the releases before the pluck reshape.
    struct Caps { int mode; float amp, filter, resonance; };
    // The cap values per mode: amplitude, filter and resonance release in seconds.
    for (const auto& caps : { Caps { 2, 1.1f, 0.8f, 1.0f }, Caps { 3, 0.55f, 0.42f, 0.5f } })
    {
        sound.release = 30.0f;
        const auto capped = ondrelis::shapeNoteEnvelopes (sound, {}, rulesFor (caps.mode));
        // The filter release of 2 s and resonance release of 5 s are cut to the cap.
        EXPECT_EQ (capped.filter.release, caps.filter) << caps.mode;
        EXPECT_EQ (capped.resonance.release, caps.resonance) << caps.mode;

        const float g = juce::jlimit (0.0f, 1.0f, 0.18f * sound.aether + 0.56f + 0.2f * (1.0f - sound.sustain) + 0.06f * sound.tone);
        // The amplitude release of 30 s is first cut to the cap and then scaled by 0.6 - 0.3 G and
        // clamped to 0.06..1.65; for mode 3 with G = 0.76 that is 0.55 * 0.372, about 0.205 s.
        EXPECT_NEAR (capped.amplitude.release, juce::jlimit (0.06f, 1.65f, caps.amp * juce::jmap (g, 0.6f, 0.3f)), 1.0e-6f)
            << caps.mode;
    }
}

TEST (NoteOnModulation, NoteSoundAndVelocityAmountsFollowTheirRoutes)
{
    PresetData sound;
    sound.voiceVariation = 0.9f;
    sound.unisonPhaseWidth = 0.2f;
    sound.glideTime = 0.3f;
    sound.velocityToAmp = 0.5f;
    sound.velocityToFilter = 0.1f;

    const auto m = modulationOf ({ { 147, 1.0f }, { 145, -1.0f }, { 146, 1.0f }, { 58, 1.0f }, { 64, -0.5f } });
    auto noteSound = sound;
    ondrelis::applyNoteOnModulationToSound (noteSound, m);
    // 0.9 plus a full route is clamped to 1; the phase width of 0.2 falls to 0, and glide rises by
    // 0.1 s.
    EXPECT_EQ (noteSound.voiceVariation, 1.0f);
    EXPECT_EQ (noteSound.unisonPhaseWidth, 0.0f);
    EXPECT_EQ (noteSound.glideTime, 0.4f);

    auto voice = std::make_unique<OndrelisVoice>();
    ondrelis::applyNoteOnVelocityAmounts (*voice, sound, m);
    // Route 58 adds 0.35 per unit, giving 0.85, and -0.5 on route 64 pulls 0.1 below zero, so it
    // is clamped to 0.
    EXPECT_FLOAT_EQ (voice->velocityToAmp, 0.85f);
    EXPECT_EQ (voice->velocityToFilter, 0.0f);
}

TEST (NoteOnModulation, UnisonStartPhases)
{
    constexpr double twoPi = juce::MathConstants<double>::twoPi;
    auto voice = std::make_unique<OndrelisVoice>();
    // Fills known values 1 + j and 2 + j so the entries setUnisonStartPhases leaves alone can be
    // recognised.
    auto drawnPhases = [&]
    {
        for (size_t j = 0; j < 16; ++j)
        {
            voice->osc1Phases[j] = 1.0 + static_cast<double> (j);
            voice->osc2Phases[j] = 2.0 + static_cast<double> (j);
        }
    };

    PresetData sound;
    sound.unisonRandomPhaseEnabled = false;
    sound.unisonVoices = 5;
    sound.unisonPhaseWidth = 0.5f;

    // Full and Optimal spread the copies evenly across the phase width.
    for (int mode : { 0, 1 })
    {
        drawnPhases();
        ondrelis::setUnisonStartPhases (*voice, sound, rulesFor (mode));
        for (size_t j = 0; j < 5; ++j)
        {
            // For 5 copies with width 0.5 the phases run from -pi/2 to +pi/2 in steps of pi/4;
            // oscillator 2 takes 1.37 times each.
            const double expected = (static_cast<double> (j) / 4.0 - 0.5) * twoPi * 0.5;
            EXPECT_DOUBLE_EQ (voice->osc1Phases[j], expected) << j;
            EXPECT_DOUBLE_EQ (voice->osc2Phases[j], 1.37 * expected) << j;
        }
        // Entries past the copies in use keep their values.
        EXPECT_EQ (voice->osc1Phases[5], 6.0);
    }

    // The saver modes, and a single copy, only start the first copy at 0.
    struct Case { int mode; int copies; };
    // Modes 2 and 3 with 5 copies, and mode 0 with 1 copy, all set only entry 0 to 0.
    for (const auto& c : { Case { 2, 5 }, Case { 3, 5 }, Case { 0, 1 } })
    {
        sound.unisonVoices = c.copies;
        drawnPhases();
        ondrelis::setUnisonStartPhases (*voice, sound, rulesFor (c.mode));
        EXPECT_EQ (voice->osc1Phases[0], 0.0);
        EXPECT_EQ (voice->osc2Phases[0], 0.0);
        EXPECT_EQ (voice->osc1Phases[1], 2.0);
        EXPECT_EQ (voice->osc2Phases[1], 3.0);
    }

    // Random phases stay as drawn.
    sound.unisonRandomPhaseEnabled = true;
    sound.unisonVoices = 5;
    drawnPhases();
    ondrelis::setUnisonStartPhases (*voice, sound, rulesFor (0));
    EXPECT_EQ (voice->osc1Phases[0], 1.0);
    EXPECT_EQ (voice->osc2Phases[4], 6.0);
}

TEST (NoteOnModulation, RoutesAndUnisonSetUpReachTheStartedVoice)
{
    quorin::test::ProcessorHarness harness (48000.0, 128);
    auto& processor = harness.processor();
    processor.setFloatParameter ("performanceMode", 0.0f);
    processor.setFloatParameter ("matrix1Source", 12.0f); // velocity
    processor.setFloatParameter ("matrix1Target", 54.0f); // amp attack
    processor.setFloatParameter ("matrix1Amount", 1.0f);
    processor.setFloatParameter ("matrix2Source", 12.0f);
    processor.setFloatParameter ("matrix2Target", 58.0f); // velocity to amp
    processor.setFloatParameter ("matrix2Amount", 0.5f);
    processor.setBoolParameter ("unisonRandomPhaseEnabled", false);
    processor.setFloatParameter ("unisonVoices", 5.0f);
    processor.setFloatParameter ("unisonPhaseWidth", 0.5f);
    // The note starts without rendering, so the voice holds exactly what start set up.
    harness.handleWithoutRendering ({ quorin::test::noteOn (60, 100.0f / 127.0f) });

    const auto* voice = quorin::test::findVoice (processor, 60);
    ASSERT_NE (voice, nullptr);
    const auto& sound = processor.getCurrentSound();
    const float velocity = voice->velocity;

    // The amp attack route carries the voice's velocity, since the route amount is 1.
    const auto expected = ondrelis::shapeNoteEnvelopes (sound, modulationOf ({ { 54, velocity } }), rulesFor (0));
    EXPECT_EQ (voice->ampEnvelope.base.attack, expected.amplitude.attack);
    EXPECT_GT (voice->ampEnvelope.base.attack, ondrelis::shapeNoteEnvelopes (sound, {}, rulesFor (0)).amplitude.attack);
    // matrixAmounts[1] is the second route's amount, 0.5, scaled by velocity and the 0.35 per unit
    // seen above.
    EXPECT_EQ (voice->velocityToAmp, juce::jlimit (0.0f, 1.0f, sound.velocityToAmp + 0.35f * (velocity * sound.matrixAmounts[1])));

    constexpr double twoPi = juce::MathConstants<double>::twoPi;
    for (size_t j = 0; j < 5; ++j)
        EXPECT_DOUBLE_EQ (voice->osc1Phases[j], (static_cast<double> (j) / 4.0 - 0.5) * twoPi * 0.5) << j;
}
