#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <functional>

namespace ondrelis::editor
{

// The pieces of the animated resonator pictures on the Exciter, Body and String pages: a dark glass
// panel, bundles of rippling wave lines, drifting glowing particles and a caption strip with a thin
// level track. They keep no state: each call paints one frame at once, so the same arguments always
// give the same picture. The page computes every input (energies from its parameters and the live
// voices, an animation phase its timer advances and wraps, colours) and repaints at its timer rate.
//
// Coordinates are the calling page's design units. Energy, density and glow are held to 0..1; the
// animation never stops entirely, since the activity that scales the phase never falls below 0.08.
//
// A typical frame:
//     const auto plot = drawResonantFieldPanel (g, bounds, tint, energy);
//     if (! plot.isEmpty())
//     {
//         drawResonantMeshWave (g, { plot, phase, energy, density, 0.5f, 9, from, to, 0.0f, glow, false });
//         drawResonantFieldParticles (g, plot, phase, energy, density, 1.0f, tint, 18, glow, 0.3f);
//         drawResonantFieldCaption (g, plot, tint, "Body", "Resonance", level);
//     }

// The panel; returns the plot area inside it, or an empty rectangle (drawing nothing) when the
// bounds have no area.
juce::Rectangle<float> drawResonantFieldPanel (juce::Graphics& g, juce::Rectangle<float> bounds, juce::Colour tint,
                                               float energy);

// The plot area the panel of these bounds returns, without drawing it.
juce::Rectangle<float> resonantFieldPlotArea (juce::Rectangle<float> bounds) noexcept;

// A bundle of lineCount lines about a centre line at `baseline` (0 top .. 1 bottom of the plot),
// coloured from near fromColour to nearer toColour; phaseOffset tells bundles apart, spikes adds
// plucked peaks. A single line is drawn as the bundle's first line.
struct MeshWave
{
    juce::Rectangle<float> plot;
    float phase, energy, density, baseline;
    int lineCount;
    juce::Colour fromColour, toColour;
    float phaseOffset, glow;
    bool spikes;
};

// One line of a bundle: a graph of y over x through its points (x rising), stroked first wide and
// faint (the glow), then thin (the core), both with round joins and caps.
struct MeshWaveLine
{
    static constexpr int segments = 112;
    std::array<juce::Point<float>, segments + 1> points;
    juce::Colour glowColour, coreColour;
    float glowWidth, coreWidth;
};

// Hands the bundle's lines to `visit`, first to last: the one description of its picture, which
// drawResonantMeshWave strokes with paths and MeshWaveRaster draws straight into pixels.
void forEachMeshWaveLine (const MeshWave& wave, const std::function<void (const MeshWaveLine&)>& visit);

void drawResonantMeshWave (juce::Graphics& g, const MeshWave& wave);

// count particles in a band between 5 % and 95 % of the plot's height, wrapping around sideways;
// seed shifts the pattern, lift (0..1) moves the band down and widens it.
void drawResonantFieldParticles (juce::Graphics& g, juce::Rectangle<float> plot, float phase, float energy,
                                 float density, float seed, juce::Colour colour, int count, float glow, float lift);

// One particle: a faint disc glowScale times its radius wide (the glow), then its disc (the core).
struct FieldParticle
{
    static constexpr float glowScale = 3.2f;
    juce::Point<float> centre;
    float radius;
    juce::Colour glowColour, coreColour;
};

// Hands the particles drawResonantFieldParticles draws, in order, to `visit`.
void forEachResonantFieldParticle (juce::Rectangle<float> plot, float phase, float energy, float density, float seed,
                                   juce::Colour colour, int count, float glow, float lift,
                                   const std::function<void (const FieldParticle&)>& visit);

// Two upper-cased texts in the bottom 13 units of the bounds and a track above them whose coloured
// part is `level` (0..1) of the width.
void drawResonantFieldCaption (juce::Graphics& g, juce::Rectangle<float> bounds, juce::Colour tint,
                               const juce::String& rightText, const juce::String& leftText, float level);

// The caption in its two steps: the texts with the empty track, which move only with the texts,
// then the coloured part of the track over it, which follows the level.
void drawResonantFieldCaptionTexts (juce::Graphics& g, juce::Rectangle<float> bounds, juce::Colour tint,
                                    const juce::String& rightText, const juce::String& leftText);
void drawResonantFieldCaptionLevel (juce::Graphics& g, juce::Rectangle<float> bounds, juce::Colour tint, float level);

} // namespace ondrelis::editor
