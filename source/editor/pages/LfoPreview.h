#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace ondrelis::editor
{

// What one LFO preview shows, read from the Motion page's knobs and shape box.
// Values outside 0..1 are clamped where they are used.
struct LfoPreviewSettings
{
    int shapeIndex = 0; // 0 sine, 1 triangle, 2 saw, 3 stepped; anything below 1 draws a sine
    float phase = 0.0f;
    float smooth = 0.0f;
    float bend = 0.5f;
    float bias = 0.5f;
    float depth = 0.0f;

    bool operator== (const LfoPreviewSettings& o) const noexcept
    {
        return shapeIndex == o.shapeIndex && phase == o.phase && smooth == o.smooth && bend == o.bend && bias == o.bias
            && depth == o.depth;
    }
};

// The preview's plot, caption strip and centre line inside a panel rectangle.
struct LfoPreviewGeometry
{
    float plotLeft = 0.0f;
    float plotTop = 0.0f;
    float plotWidth = 0.0f;
    float plotHeight = 0.0f;
    float mid = 0.0f;
    juce::Rectangle<int> caption;
};

inline constexpr int lfoPreviewPointCount = 160;

// The unit wave 0..1 of a shape at position p (0..1), before bending.
float lfoPreviewUnitWave (int shapeIndex, float p);

// Curve shaping by the Bend knob (0..1): 0.5 leaves u alone, 1 gives u^5, 0 gives 1 - (1 - u)^5.
float lfoPreviewBend (float u, float bend);

// The bent wave moved by the Bias knob, -1..1: the value the follower heads for at position p.
float lfoPreviewTarget (int shapeIndex, float p, float bend, float bias);

// The 160 follower values of the drawn curve, -1..1, before depth and plot scaling. Smooth 0
// follows the wave at once; Smooth 1 moves 0.14 of the way per point.
std::array<float, lfoPreviewPointCount> lfoPreviewCurve (const LfoPreviewSettings&);

// The dot's value, -1..1 times depth: the unsmoothed wave at the live phase.
float lfoPreviewDotValue (const LfoPreviewSettings&, double livePhase);

// Where the dot runs now: the fractional part of seconds x rate, the Rate knob held to
// 0.001..20 Hz, in double so that a clock of hours still moves the dot smoothly.
double lfoLivePhase (double clockSeconds, double rateKnobValue);

// "LFO 1 / SINE / AMP 10%"
juce::String lfoPreviewCaption (const juce::String& title, int shapeIndex, float depth);

LfoPreviewGeometry lfoPreviewGeometry (juce::Rectangle<int> panel);

// The preview's rounded panel alone.
void drawLfoPreviewPanel (juce::Graphics&, juce::Rectangle<int> panel, juce::Colour accent);

// The whole preview: panel, grid, curve, dot and caption. A panel too small to hold a plot
// (24 wide or less, or 34 high or less) shows the panel alone; an empty one shows nothing.
void drawLfoPreview (juce::Graphics&, juce::Rectangle<int> panel, const LfoPreviewSettings&, double livePhase,
                     const juce::String& title, juce::Colour accent);

// The preview in its three layers, for a page that keeps the still one in an image: the panel,
// grid and curve; the dot; the caption. Each returns at once where drawLfoPreview draws nothing.
void drawLfoPreviewStill (juce::Graphics&, juce::Rectangle<int> panel, const LfoPreviewSettings&, juce::Colour accent);
void drawLfoPreviewDot (juce::Graphics&, juce::Rectangle<int> panel, const LfoPreviewSettings&, double livePhase,
                        juce::Colour accent);
void drawLfoPreviewCaption (juce::Graphics&, juce::Rectangle<int> panel, const LfoPreviewSettings&,
                            const juce::String& title);

// The area the dot and its glow cover at a live phase; empty where no plot is drawn.
juce::Rectangle<int> lfoPreviewDotArea (juce::Rectangle<int> panel, const LfoPreviewSettings&, double livePhase);

} // namespace ondrelis::editor
