#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace ondrelis::editor
{
// The Filter page's response plot: an illustration of the main filter's
// character over 20 Hz .. 20 kHz on a logarithmic axis, computed here from the
// parameters (not measured from the engine), with a handle at the cutoff whose
// height shows the resonance. The page owns the mouse handling; this file holds
// the geometry, the curve and the drawing.

// The plot's rectangles within the page's response-graph bounds.
struct FilterResponseGeometry
{
    juce::Rectangle<float> panel; // the rounded panel
    juce::Rectangle<float> plot;  // where frequency and height map
};

FilterResponseGeometry filterResponseGeometry (juce::Rectangle<int> graphBounds);

enum class FilterResponseMode
{
    lowPass,
    bandPass,
    highPass
};

// The parameter values the plot shows, clamped to their ranges.
struct FilterResponseSettings
{
    float cutoff = 2200.0f;   // Hz, 20..20000
    float resonance = 0.16f;  // 0.01..2
    float drive = 0.24f;      // 0..5
    FilterResponseMode mode = FilterResponseMode::lowPass;
    bool ladder = false;      // model: SVF or ladder
    bool steep = true;        // slope: 12 dB or 24 dB
    bool bypassed = false;

    bool operator== (const FilterResponseSettings& other) const noexcept
    {
        return cutoff == other.cutoff && resonance == other.resonance && drive == other.drive && mode == other.mode
            && ladder == other.ladder && steep == other.steep && bypassed == other.bypassed;
    }
    bool operator!= (const FilterResponseSettings& other) const noexcept { return ! (*this == other); }
};

FilterResponseSettings readFilterResponseSettings (const juce::AudioProcessorValueTreeState& parameters);

// The curve's value at a frequency: about 1 in the pass band, plus the
// resonance bump around the cutoff; 0.74 everywhere when bypassed.
float filterResponseValue (const FilterResponseSettings& settings, float frequency);

// The height of a response value as a fraction of the plot height, 0.08 .. 0.92.
float filterResponseHeight (float value);

// "999 Hz", "2.20 kHz", "12.0 kHz".
juce::String filterCutoffText (float cutoff);

// "SVF  /  LOW PASS  /  24 dB", or "FILTER BYPASSED".
juce::String filterResponseSummary (const FilterResponseSettings& settings);

enum class FilterHandleState
{
    idle,
    hovered,
    dragging
};

void drawFilterResponsePlot (juce::Graphics& g, juce::Rectangle<int> area, const FilterResponseSettings& settings,
                             FilterHandleState state);
} // namespace ondrelis::editor
