// What the Presets page's two sound panels say about a captured sound.

#include "editor/pages/PresetSummary.h"

#include <gtest/gtest.h>

using namespace ondrelis::editor;

// Each case pairs an input with the text it must print; 0.125 is 12.5 per cent and prints 13%, and
// NaN prints 0% like any value below zero.
TEST (PresetSummary, PercentagesAreHeldToTheUnitRangeAndRoundHalvesAwayFromZero)
{
    const std::pair<float, const char*> cases[] = {
        { 0.126f, "13%" }, { 0.004f, "0%" }, { -0.2f, "0%" }, { 1.3f, "100%" },
        { 0.125f, "13%" }, { 0.994f, "99%" }, { 0.995f, "100%" }, { 0.0f, "0%" }, { 1.0f, "100%" },
        { std::numeric_limits<float>::quiet_NaN(), "0%" },
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ (formatPercent (value), text) << value;
}

TEST (PresetSummary, GainReadsInDecibelsDownToMinusEighty)
{
    const std::pair<float, const char*> cases[] = {
        { 1.0f, "0.0 dB" }, { 0.5f, "-6.0 dB" }, { 0.00011f, "-79.2 dB" },
        { 0.0001f, "-80.0 dB" }, { 0.00002f, "-80.0 dB" }, { 0.0f, "-80.0 dB" }, { -1.0f, "-80.0 dB" },
        { 2.0f, "6.0 dB" },
    };
    for (const auto& [gain, text] : cases)
        EXPECT_EQ (formatDb (gain), text) << gain;
}

TEST (PresetSummary, NameTablesHoldOutOfRangeIndicesAtTheirEnds)
{
    // Index 5 is inside the table; −3 and 99 lie outside it and fall to its first and last names.
    EXPECT_EQ (getMorphModeName (5), "Dark Body");
    EXPECT_EQ (getMorphModeName (-3), "Wood");
    EXPECT_EQ (getMorphModeName (99), "Crystal");
    EXPECT_EQ (getWaveName (4), "Hybrid");
    EXPECT_EQ (getWaveName (7), "Hybrid");
    EXPECT_EQ (getEngineModeName (1), "Wavetable");
    EXPECT_EQ (getReverbTypeName (4), "Cathedral");
    EXPECT_EQ (getReverbTypeName (6), "Cloud");
    EXPECT_EQ (getDelayTypeName (2), "Ping Pong");
    EXPECT_EQ (getDelayTypeName (-1), "Stereo");
}

TEST (PresetSummary, CurrentPresetPanelRows)
{
    // The fields are set to values that land just inside, on, and outside the 0–1 range, so each
    // rounding and clamping case shows up in the rows.
    ondrelis::PresetData sound;
    sound.aether = 0.126f;
    sound.drift = 0.004f;
    sound.tone = 1.3f;
    sound.motion = -0.2f;
    sound.depth = 0.5f;
    sound.width = 1.0f;
    sound.space = 0.25f;
    sound.air = 0.75f;
    sound.warmth = 0.0f;
    sound.unisonVoices = 6;
    sound.unisonSpread = 14.0f;
    sound.glideTime = 0.35f;
    sound.gain = 0.5f;
    // This seed is one above the smallest 64-bit value and must be printed with all its digits.
    sound.seed = -9223372036854775807LL;

    const auto rows = currentPresetRows (sound);
    const std::pair<const char*, const char*> expected[] = {
        { "Macros", "Excite 13%  Motion 0%  Hue 100%" },
        { "Motion", "Sway 0%  Dive 50%  Span 100%" },
        { "Resonance", "Body 25%  Mist 75%  Heat 0%" },
        { "Voice", "6 voices  |  Spread 14.0 ct  |  Glide 0.35 s" },
        { "Core Gain", "-6.0 dB  |  Seed -9223372036854775807" },
    };
    // The rows and the expected pairs are matched by position, so the panel's row order is part of
    // what is checked.
    for (size_t i = 0; i < rows.size(); ++i)
    {
        EXPECT_EQ (rows[i].label, expected[i].first);
        EXPECT_EQ (rows[i].value, expected[i].second);
    }

    // The last argument is a body-type index: 1 names Glass, and 9 is out of range, so it is held
    // at Crystal.
    EXPECT_EQ (presetInfoLine (true, "Pads", 1), "Factory  |  Pads  |  Body Type: Glass");
    EXPECT_EQ (presetInfoLine (false, "Plucks", 9), "User / Unsaved  |  Plucks  |  Body Type: Crystal");
}

TEST (PresetSummary, EngineSnapshotBarsAndRows)
{
    ondrelis::PresetData sound;
    sound.oscMix = 0.126f;
    sound.cutoff = 20000.0f;
    sound.reverbMix = -0.5f;
    sound.delayMix = 0.12f;
    sound.sparkleMix = 1.5f;
    sound.glowMix = 0.244f;
    // These wave indices read "Square / Saw" in the Strings row.
    sound.waveType = 3;
    sound.osc2WaveType = 1;
    sound.osc1Coarse = 0;
    sound.osc2Coarse = 7;
    sound.engine1Mode = 0;
    sound.engine2Mode = 2;
    sound.engine3Mode = 4;
    sound.resonance = 0.16f;
    sound.filterDrive = 2.5f;
    sound.reverbType = 2;
    sound.delayType = 1;

    struct Bar
    {
        const char* label;
        float level;
        const char* text;
    };
    // Each bar's level is clamped to 0–1, and its text is that level as a percentage: −0.5 becomes
    // 0 and 1.5 becomes 1.
    const Bar expected[] = {
        { "CORE MIX", 0.126f, "13%" }, { "CUTOFF", 1.0f, "100%" }, { "REVERB", 0.0f, "0%" },
        { "DELAY", 0.12f, "12%" },     { "GLASS", 1.0f, "100%" },  { "GLOW", 0.244f, "24%" },
    };
    const auto bars = engineSnapshotBars (sound);
    for (size_t i = 0; i < bars.size(); ++i)
    {
        EXPECT_EQ (bars[i].label, expected[i].label);
        EXPECT_FLOAT_EQ (bars[i].level, expected[i].level) << expected[i].label;
        EXPECT_EQ (bars[i].valueText, expected[i].text) << expected[i].label;
    }
    // The colour is checked only on the CUTOFF bar.
    EXPECT_EQ (bars[1].colour, juce::Colour (233, 192, 124));

    sound.cutoff = 9000.0f;
    // 9000 Hz fills exactly half of the cutoff bar, and 20000 Hz fills all of it.
    EXPECT_FLOAT_EQ (engineSnapshotBars (sound)[1].level, 0.5f);
    EXPECT_EQ (engineSnapshotBars (sound)[1].valueText, "50%");

    // The Filters row shows the cutoff in whole hertz, the resonance as a percentage (0.16 prints
    // 16%), and a drive of 2.5 printed as 100%.
    sound.cutoff = 2200.0f;
    const auto rows = engineSnapshotRows (sound);
    const std::pair<const char*, const char*> expectedRows[] = {
        { "Strings", "Square / Saw  |  Coarse 0 / 7" },
        { "Resonators", "Osc  |  Modal  |  Hybrid" },
        { "Filters", "Cutoff 2200 Hz  |  Res 16%  |  Drive 100%" },
        { "Space", "Reverb Hall  |  Delay Tape" },
    };
    for (size_t i = 0; i < rows.size(); ++i)
    {
        EXPECT_EQ (rows[i].label, expectedRows[i].first);
        EXPECT_EQ (rows[i].value, expectedRows[i].second);
    }
}
