#pragma once

#include <juce_graphics/juce_graphics.h>

#include "presets/PresetData.h"

#include <array>

namespace ondrelis::editor
{
// The texts and levels of the Presets page's two read-only panels ("Current preset" and the engine
// snapshot), computed from a captured sound. The page only lays them out and draws them, so what
// the panels say can be checked without painting.

// A value 0..1 as a whole percentage: below 0 reads "0%", above 1 "100%", otherwise 100 v rounded
// with halves away from zero ("13%" for 0.126).
juce::String formatPercent (float value);

// A linear gain in decibels with one decimal; anything at or below 0.0001 reads "-80.0 dB".
juce::String formatDb (float gain);

// The panels' own words for the sound's choices. An index outside the table reads as its nearest end.
juce::String getMorphModeName (int index);  // body types
juce::String getWaveName (int index);       // the shapes the oscillators produce
juce::String getEngineModeName (int index); // one table for all three resonator layers
juce::String getReverbTypeName (int index);
juce::String getDelayTypeName (int index);

struct SummaryRow
{
    juce::String label;
    juce::String value;
};

// "Factory  |  <category>  |  Body Type: <body>", or "User / Unsaved" first for anything that was
// not loaded from the factory bank.
juce::String presetInfoLine (bool isFactory, const juce::String& category, int morphMode);

// Macros, Motion, Resonance, Voice and Core Gain, top to bottom.
std::array<SummaryRow, 5> currentPresetRows (const PresetData& sound);

struct LevelBar
{
    juce::String label;
    float level = 0.0f; // 0..1, the filled part of the track
    juce::String valueText;
    juce::Colour colour;
};

// CORE MIX, CUTOFF (full at 18 kHz), REVERB, DELAY, GLASS and GLOW, top to bottom.
std::array<LevelBar, 6> engineSnapshotBars (const PresetData& sound);

// Strings, Resonators, Filters and Space, top to bottom.
std::array<SummaryRow, 4> engineSnapshotRows (const PresetData& sound);

// The note under the snapshot's rows.
juce::String factoryIdeaNote();

} // namespace ondrelis::editor
