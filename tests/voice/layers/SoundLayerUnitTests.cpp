// The sound layers called directly on a started voice: when a layer stays
// silent and still, the granular cloud's draws, the aura's characters and slow
// phase, and the harmonic series' partial count.

#include "support/VoiceInspection.h"

#include "voice/layers/AuraGlowLayers.h"
#include "voice/modulation/DeterministicRandom.h"
#include "voice/layers/MorphLayers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace quorin::test;

namespace
{
using namespace ondrelis;

constexpr double rate = 48000.0;
constexpr double twoPi = 6.283185307179586;

// Every sound setting that enters a layer's level, so a test can raise one alone.
constexpr float PresetData::* levelFields[] = {
    &PresetData::auraAmount,         &PresetData::auraMorph,       &PresetData::harmonicGlowAmount,
    &PresetData::airTextureAmount,   &PresetData::airTextureColor, &PresetData::env2Amount,
    &PresetData::internalMotion1,    &PresetData::internalMotion2, &PresetData::internalMotion3,
};

// A voice started on a key with all macros at 0 and every level setting at 0.
struct LayerBench
{
    std::unique_ptr<OndrelisVoice> voice = std::make_unique<OndrelisVoice>();
    PresetData sound;
    MacroFrame macros {};
    MorphHarmonicWeights weights;
    juce::ScopedNoDenormals noDenormals;

    explicit LayerBench (int note = 60)
    {
        for (auto field : levelFields)
            sound.*field = 0.0f;
        juce::Random random (5);
        voice->start (note, 1, 0.8f, rate, random, sound);
        voice->toneOffset = 0.0f; // the aura's level hears the note's tone offset
        voice->brightnessEnv = 0.5f;
        voice->bodySendEnv = 0.5f;
    }

    LayerContext context() const { return { sound, rate }; }
};

using LayerCall = float (*) (LayerBench&);

// One layer, with the setting that raises its level alone and how much of it
// the level takes.
struct LayerLever
{
    const char* name;
    float PresetData::* field;
    float coefficient;
    LayerCall render;
};

const LayerLever layerLevers[] = {
    { "morph core", &PresetData::harmonicGlowAmount, 0.12f,
      [] (LayerBench& b) { return renderMorphWavetableCore (*b.voice, b.macros, b.context(), 0.0f); } },
    { "morph harmonic", &PresetData::harmonicGlowAmount, 0.26f,
      [] (LayerBench& b) { return renderMorphHarmonicLayer (*b.voice, b.macros, b.context(), 0.0f, b.weights); } },
    { "morph granular", &PresetData::auraMorph, 0.18f,
      [] (LayerBench& b) { return renderMorphGranularLayer (*b.voice, b.macros, b.context(), 0.0f); } },
    { "morph texture", &PresetData::airTextureAmount, 0.26f,
      [] (LayerBench& b) { return renderMorphTextureLayer (*b.voice, b.macros, b.context(), 0.0f); } },
    { "morph air", &PresetData::env2Amount, 0.1f,
      [] (LayerBench& b) { return renderMorphAirLayer (*b.voice, b.macros, b.context(), 0.0f); } },
    { "aura", &PresetData::auraAmount, 1.0f,
      [] (LayerBench& b) { return renderHiddenWavetableAura (*b.voice, b.context(), 0, 0, 0, 0, 0, 0, 0); } },
    { "glow", &PresetData::harmonicGlowAmount, 1.0f,
      [] (LayerBench& b) { return renderHiddenHarmonicGlow (*b.voice, b.context(), 0, 0, 0, 0, 0, 0, 0); } },
    { "air texture", &PresetData::airTextureAmount, 0.6f,
      [] (LayerBench& b) { return renderAirTextureLayer (*b.voice, b.context(), 0, 0, 0, 0, 0, 0, 0); } },
};

// The largest setting whose share of the level is still 0.0005 or less.
float largestSilentSetting (float coefficient)
{
    float x = 0.0005f / coefficient;
    while (coefficient * x > 0.0005f)
        x = std::nextafter (x, 0.0f);
    while (coefficient * std::nextafter (x, 1.0f) <= 0.0005f)
        x = std::nextafter (x, 1.0f);
    return x;
}

int xorshiftStepsBetween (std::uint32_t from, std::uint32_t to)
{
    for (int steps = 0; steps < 8; ++steps, nextXorshift32 (from))
        if (from == to)
            return steps;
    return -1;
}
} // namespace

TEST (SoundLayerLevels, ALayerAtOrBelowTheThresholdIsSilentAndMovesNothing)
{
    for (const auto& lever : layerLevers)
    {
        SCOPED_TRACE (lever.name);
        LayerBench bench;
        const float silent = largestSilentSetting (lever.coefficient);
        const auto before = std::make_unique<OndrelisVoice> (*bench.voice);

        bench.sound.*lever.field = silent;
        EXPECT_EQ (lever.render (bench), 0.0f);
        EXPECT_TRUE (sameVoiceState (*before, *bench.voice));

        bench.sound.*lever.field = std::nextafter (silent, 1.0f);
        EXPECT_NE (lever.render (bench), 0.0f);
        EXPECT_FALSE (sameVoiceState (*before, *bench.voice));
    }

    // The aura and the glow take their amount as it is: exactly 0.0005 (and
    // 0.0004) is still silent.
    EXPECT_EQ (largestSilentSetting (1.0f), 0.0005f);
    LayerBench glow;
    glow.sound.harmonicGlowAmount = 0.0004f;
    EXPECT_EQ (renderHiddenHarmonicGlow (*glow.voice, glow.context(), 0, 0, 0, 0, 0, 0, 0), 0.0f);
}

TEST (SoundLayerGranular, DrawsTwoNoiseValuesAtEachGrainBoundaryAndNoneBetween)
{
    LayerBench bench;
    bench.sound.auraMorph = 0.5f;
    auto& voice = *bench.voice;

    int boundaries = 0;
    for (int i = 0; i < static_cast<int> (rate); ++i)
    {
        const double phaseBefore = voice.grainPhase;
        const std::uint32_t stateBefore = voice.noiseState;
        const float morphB = voice.grainMorphB;
        const float jitterB = voice.grainJitterB;

        renderMorphGranularLayer (voice, bench.macros, bench.context(), 0.0f);

        if (voice.grainPhase >= phaseBefore)
        {
            ASSERT_EQ (voice.noiseState, stateBefore) << "sample " << i;
            continue;
        }

        ++boundaries;
        ASSERT_EQ (xorshiftStepsBetween (stateBefore, voice.noiseState), 2) << "sample " << i;
        std::uint32_t expected = stateBefore;
        const float first = nextUniform (expected);
        const float second = nextUniform (expected);
        EXPECT_EQ (voice.grainMorphA, morphB);
        EXPECT_EQ (voice.grainJitterA, jitterB);
        EXPECT_EQ (voice.grainJitterB, 0.5f + 0.5f * first);
        EXPECT_EQ (voice.grainMorphB, std::max (0.22f * second, 0.0f)); // the macros are 0
    }

    // With every macro at 0 the clock runs at 2.2 grains a second.
    EXPECT_GE (boundaries, 2);
    EXPECT_LE (boundaries, 3);
}

TEST (SoundLayerAura, CharactersBeyondTheListActAsTheNearestEnd)
{
    const auto renderWith = [] (int character)
    {
        LayerBench bench;
        bench.sound.auraAmount = 0.6f;
        bench.sound.auraMorph = 0.7f;
        bench.sound.auraCharacter = character;
        std::vector<float> out;
        for (int i = 0; i < 512; ++i)
            out.push_back (renderHiddenWavetableAura (*bench.voice, bench.context(), 0.3f, 0.2f, 0.5f, 0.4f, 0.3f, 0.2f, 0.01f));
        return out;
    };

    std::vector<std::vector<float>> characters;
    for (int c = 0; c < 4; ++c)
        characters.push_back (renderWith (c));
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b)
            EXPECT_NE (characters[static_cast<size_t> (a)], characters[static_cast<size_t> (b)]) << a << " and " << b;

    EXPECT_EQ (renderWith (7), characters[3]);
    EXPECT_EQ (renderWith (-1), characters[0]);
}

TEST (SoundLayerAura, ARateOfZeroStillTurnsTheSlowPhase)
{
    LayerBench bench;
    bench.sound.auraAmount = 0.5f;
    bench.sound.auraRate = 0.0f;
    bench.voice->auxPhases[7] = 1.0;

    renderHiddenWavetableAura (*bench.voice, bench.context(), 0, 0, 0, 0, 0, 0, 0);
    EXPECT_NEAR (bench.voice->auxPhases[7] - 1.0, twoPi * 0.004f / rate, 1.0e-12);

    // The fastest rate is 0.45 cycles a second.
    bench.sound.auraRate = 10.0f;
    renderHiddenWavetableAura (*bench.voice, bench.context(), 0, 0, 0, 0, 0, 0, 0);
    EXPECT_NEAR (bench.voice->auxPhases[7] - 1.0, twoPi * 0.004f / rate + twoPi * 0.45f / rate, 1.0e-12);
}

TEST (SoundLayerHarmonic, PartialCountFallsWithPitch)
{
    // At 48 kHz with all macros at 0 the series starts at 0.75 of the key's frequency.
    EXPECT_EQ (morphHarmonicPartialCount (0.75 * 220.0, 48000.0), 10);
    EXPECT_EQ (morphHarmonicPartialCount (0.75 * 5000.0, 48000.0), 6);   // 23040 / 3750 = 6.14
    EXPECT_EQ (morphHarmonicPartialCount (0.75 * 12000.0, 48000.0), 2);  // 23040 / 9000 = 2.56
    EXPECT_EQ (morphHarmonicPartialCount (0.75 * 5000.0, 44100.0), 5);   // 21168 / 3750 = 5.64
    EXPECT_EQ (morphHarmonicPartialCount (0.75 * 5000.0, 96000.0), 10);
    EXPECT_EQ (morphHarmonicPartialCount (5.0, 48000.0), 10);            // counted as 30 Hz
    EXPECT_EQ (morphHarmonicPartialCount (20000.0, 48000.0), 2);
}
