#pragma once

#include "editor/displays/DisplayField.h"
#include "voice/TelemetrySnapshots.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

namespace ondrelis::editor
{
// The four animated displays of the Exciter page: pictures of the exciter's
// settings, brought to life by the envelopes of the loudest voice.

// Everything one frame of the displays is computed from.
struct ExciterDisplayValues
{
    float activity = 0.0f; // 0..1, the leading voice faded by its age
    float toneMix = 0.0f;  // 0..1, its brightness
    float t = 0.0f;        // animation time, 1.2 per second
    int typeIndex = 3;     // exciter type 0..6
    int variantIndex = 2;  // material variant 0..6

    // The exciter's parameters, clamped to 0..1.
    float energy = 0.55f, velocity = 0.5f, humanize = 0.14f;
    float contact = 0.35f, hardness = 0.45f, mass = 0.36f, click = 0.18f, knock = 0.22f, thump = 0.22f;
    float friction = 0.2f, scrape = 0.18f, bow = 0.18f, pressure = 0.34f, grain = 0.16f;
    float tone = 0.5f, blur = 0.35f, bodySend = 0.3f, bridge = 0.32f, damping = 0.28f;

    float drive = 0.0f; // min (1, 0.72 energy + 0.28 activity)
};

// True when two frames would draw the same picture: every value bit for bit the same.
bool sameExciterFrame (const ExciterDisplayValues& a, const ExciterDisplayValues& b) noexcept;

struct ExciterModules
{
    juce::Rectangle<int> exciter, contact, friction, tone;
};

// Reads the 21 parameters raw (a missing one takes its fallback) and picks the
// leading voice of the snapshot.
ExciterDisplayValues readExciterDisplayValues (const juce::AudioProcessorValueTreeState& tree,
                                               const EnvelopeTelemetrySnapshot& snapshot, float t);

// A raw seven-position selector value as an index 0..6 (ties to even), or the
// fallback when the parameter is missing.
int exciterSelectorIndex (const juce::AudioProcessorValueTreeState& tree, const char* id, int fallback) noexcept;

// "FINGER" .. "HAMMER"; and the 49 material names, seven per type.
juce::String exciterTypeName (int typeIndex);
juce::String exciterVariantName (int typeIndex, int variantIndex);

// The caption of the exciter display, for instance "WOOD / SOLID".
juce::String exciterCaption (int typeIndex, int variantIndex);

// What the four displays keep between frames, in the order exciter, contact, friction, tone.
using ExciterDisplayLayers = std::array<DisplayLayers, 4>;

// Draws the four displays into their modules; a display the clip leaves out is skipped.
void paintExciterDisplays (juce::Graphics& g, ExciterDisplayLayers& layers, const ExciterModules& modules,
                           const ExciterDisplayValues& v);
} // namespace ondrelis::editor
