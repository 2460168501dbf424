#pragma once

#include "editor/displays/DisplayField.h"
#include "voice/TelemetrySnapshots.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

namespace ondrelis::editor
{
// The four animated displays of the Body page: the body's silhouette, its modal
// rings, the material blend and the surface motion, moved by the page's
// animation phase and the envelopes of the loudest voice.

struct BodyDisplayValues
{
    float activity = 0.0f;
    float toneMix = 0.0f;
    float phase = 0.0f;         // the page's animation phase
    int typeIndex = 3;          // body type 0..6 from morphMode
    float variantValue = 0.33f; // quorinBodyVariant, 0..1
    int variantIndex = 2;       // 0..6

    // The body's parameters, clamped to 0..1.
    float size = 0.5f, thick = 0.44f, density = 0.48f, knock = 0.22f, drive = 0.2f;
    float q = 0.5f, reson = 0.52f, decay = 0.46f, spread = 0.36f, damp = 0.32f;
    float wood = 0.35f, glass = 0.25f, metal = 0.25f, dark = 0.2f, cavity = 0.3f;
    float bloom = 0.42f, shimmer = 0.28f, air = 0.3f, warp = 0.18f;
};

// True when two frames would draw the same picture: every value bit for bit the same.
bool sameBodyFrame (const BodyDisplayValues& a, const BodyDisplayValues& b) noexcept;

struct BodyModules
{
    juce::Rectangle<int> bodyModel, resonanceCore, materialBlend, surface;
};

BodyDisplayValues readBodyDisplayValues (const juce::AudioProcessorValueTreeState& tree,
                                         const EnvelopeTelemetrySnapshot& snapshot, float phase);

juce::String bodyTypeName (int typeIndex);
juce::String bodyVariantName (int typeIndex, int variantIndex);

// "Wood", "Glass", "Metal", "Dark" or "Cavity": the largest of the five, the
// earlier one on a tie.
juce::String dominantMaterialName (float wood, float glass, float metal, float dark, float cavity);

// What the BODY MODEL display draws for a body type.
enum class BodyOutline { ellipse, plate, crystal, hollow };
enum class BodyMarks { none, grain, sparkles, lines, shade };
BodyOutline bodyOutlineFor (int typeIndex) noexcept;
BodyMarks bodyMarksFor (int typeIndex) noexcept;

// The silhouette's outline centred at (cx, cy), bw by bh (for the hollow body,
// its outer ellipse, which the variant widens).
juce::Path bodySilhouette (int typeIndex, float cx, float cy, float bw, float bh, float variantValue);

// What the four displays keep between frames, in the order body model, resonance core, material
// blend, surface.
using BodyDisplayLayers = std::array<DisplayLayers, 4>;

// Draws the four displays into their modules; a display the clip leaves out is skipped.
void paintBodyDisplays (juce::Graphics& g, BodyDisplayLayers& layers, const BodyModules& modules,
                        const BodyDisplayValues& v);
} // namespace ondrelis::editor
