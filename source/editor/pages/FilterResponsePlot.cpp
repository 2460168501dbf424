/*
 * Draws a filter-response panel computed from parameter values alone. readFilterResponseSettings
 * reads and clamps the parameters. filterResponseValue turns a frequency into a curve value, and
 * filterResponseHeight maps that value to a fraction of the plot height. drawFilterResponsePlot
 * samples the curve across a 20 Hz to 20 kHz log axis, then adds the cutoff handle and text.
 * filterResponseGeometry is the single place that derives the panel and plot rectangles, so the
 * drawing and any handle hit-testing agree on where frequency and height map.
 */
#include "editor/pages/FilterResponsePlot.h"

#include <cmath>

namespace ondrelis::editor
{
namespace
{
const juce::Colour plotAccent (235, 194, 124);
// Samples per curve: the x step is plotW / 179, so a 358-px-wide plot gets a point every 2 px.
constexpr int curvePoints = 180;

// Returns the parameter's current value, or fallback when the tree has no parameter with that ID,
// so a missing ID draws with the defaults instead of failing.
float rawValue (const juce::AudioProcessorValueTreeState& parameters, const char* id, float fallback)
{
    if (const auto* raw = parameters.getRawParameterValue (id))
        return raw->load();
    return fallback;
}
} // namespace

FilterResponseGeometry filterResponseGeometry (juce::Rectangle<int> graphBounds)
{
    const auto gb = graphBounds.toFloat();
    // Example for 200 x 100 bounds at the origin: pw 192 and ph 94 give panel (4, 3, 192, 94) and
    // plot (26, 21, 148, 58). Every size is floored at zero, so tiny bounds give empty rectangles,
    // never negative ones.
    const float pw = juce::jmax (0.0f, gb.getWidth() - 8.0f);
    const float ph = juce::jmax (0.0f, gb.getHeight() - 6.0f);
    const juce::Rectangle<float> panel (gb.getX() + 4.0f, gb.getY() + 3.0f, pw, ph);
    const juce::Rectangle<float> plot (panel.getX() + 22.0f, panel.getY() + 18.0f, juce::jmax (0.0f, pw - 44.0f),
                                       juce::jmax (0.0f, ph - 36.0f));
    return { panel, plot };
}

FilterResponseSettings readFilterResponseSettings (const juce::AudioProcessorValueTreeState& parameters)
{
    FilterResponseSettings s;
    // Cutoff is kept at or above 20, so the later division by it and the log of cutoff / 20 stay
    // finite.
    s.cutoff = juce::jlimit (20.0f, 20000.0f, rawValue (parameters, "cutoff", 2200.0f));
    s.resonance = juce::jlimit (0.01f, 2.0f, rawValue (parameters, "resonance", 0.16f));
    s.drive = juce::jlimit (0.0f, 5.0f, rawValue (parameters, "filterDrive", 0.24f));

    // Choice values are rounded: 1 is band pass, 0 or below is low pass, 2 or above is high pass.
    // Model and slope treat any index of 1 or more as ladder and steep.
    const int mode = juce::roundToInt (rawValue (parameters, "filterMode", 0.0f));
    s.mode = mode == 1 ? FilterResponseMode::bandPass
                       : (mode <= 0 ? FilterResponseMode::lowPass : FilterResponseMode::highPass);
    s.ladder = juce::roundToInt (rawValue (parameters, "filterModel", 0.0f)) >= 1;
    s.steep = juce::roundToInt (rawValue (parameters, "filterSlope", 1.0f)) >= 1;
    // A raw value of 0.5 or more counts as bypassed.
    s.bypassed = rawValue (parameters, "filterBypass", 0.0f) >= 0.5f;
    return s;
}

float filterResponseValue (const FilterResponseSettings& s, float frequency)
{
    // Bypass draws a flat line: 0.74 maps to 0.08 + 0.84 * 0.74 / 1.36, about 0.54 of the plot
    // height.
    if (s.bypassed)
        return 0.74f;

    float r = frequency / s.cutoff;
    // The negated comparison also forces a NaN ratio to 0.0001, so log2 always gets a positive
    // input.
    if (! (r > 0.0001f))
        r = 0.0001f;
    const float octaves = std::log2 (r);
    const float octavesSquared = octaves * octaves;

    // Example with cutoff 1000 Hz, resonance 0.16, SVF, steep, low pass: q is 0.08 and the bump at
    // the cutoff is 0.34 * 0.08 = 0.027. The low-pass term there is 0.707, giving about 0.734. One
    // octave up, r is 2, 2^8 = 256 gives 0.062, and the bump has fallen to about 0.004.
    const float q = 0.5f * s.resonance;
    const float modelFactor = s.ladder ? 0.25f : 0.34f;
    const float order = s.steep ? 4.0f : 2.0f;
    // The bump is a Gaussian in octaves around the cutoff. Higher resonance raises it and also
    // narrows it, because the divisor 0.22 + 0.34 * (1 - q) shrinks as q grows.
    const float bump = modelFactor * q * std::exp (-octavesSquared / (0.22f + 0.34f * (1.0f - q)));

    switch (s.mode)
    {
        // Magnitude is 1 / sqrt(1 + r^(2n)), with n 4 when steep and 2 otherwise, so the steep
        // slope falls twice as fast per octave. High pass uses 1 / r to mirror it around the
        // cutoff.
        case FilterResponseMode::lowPass: return 1.0f / std::sqrt (1.0f + std::pow (r, 2.0f * order)) + bump;
        case FilterResponseMode::highPass: return 1.0f / std::sqrt (1.0f + std::pow (1.0f / r, 2.0f * order)) + bump;
        case FilterResponseMode::bandPass: break;
    }
    // The slope does not change the band-pass picture.
    return std::exp (-octavesSquared / juce::jmax (0.12f, 1.2f - 0.72f * q)) + bump;
}

float filterResponseHeight (float value)
{
    // Values are clamped to 0..1.36 so the resonance bump stays in view: 0 maps to 0.08, 0.68 to
    // 0.5, and 1.36 or more to 0.92.
    return 0.08f + 0.84f * juce::jmin (juce::jmax (value, 0.0f), 1.36f) / 1.36f;
}

juce::String filterCutoffText (float cutoff)
{
    // Below 1000 Hz shows whole hertz. From 1000 up to 10000 it shows two decimals in kHz ("2.20
    // kHz"), and above that one decimal ("12.0 kHz").
    if (cutoff < 1000.0f)
        return juce::String (juce::roundToInt (cutoff)) + " Hz";
    return juce::String (cutoff / 1000.0f, cutoff < 10000.0f ? 2 : 1) + " kHz";
}

juce::String filterResponseSummary (const FilterResponseSettings& s)
{
    if (s.bypassed)
        return "FILTER BYPASSED";

    // Any mode other than low pass and band pass reads as high pass.
    const char* mode = s.mode == FilterResponseMode::lowPass    ? "LOW PASS"
                       : s.mode == FilterResponseMode::bandPass ? "BAND PASS"
                                                                : "HIGH PASS";
    return juce::String (s.ladder ? "LADDER" : "SVF") + "  /  " + mode + "  /  " + (s.steep ? "24 dB" : "12 dB");
}

void drawFilterResponsePlot (juce::Graphics& g, juce::Rectangle<int> area, const FilterResponseSettings& s,
                             FilterHandleState state)
{
    if (area.getWidth() <= 0 || area.getHeight() <= 0)
        return;

    const auto [panel, plot] = filterResponseGeometry (area);
    const float plotW = plot.getWidth();
    const float plotH = plot.getHeight();
    const float plotBottom = plot.getY() + plotH;

    // Panel.
    g.setColour (juce::Colours::black.withAlpha (0.42f));
    // The shadow is drawn 2 px lower before the gradient body covers it, leaving a dark lip along
    // the bottom edge.
    g.fillRoundedRectangle (panel.translated (0.0f, 2.0f), 12.0f);
    juce::ColourGradient body (plotAccent.withAlpha (0.075f), panel.getTopLeft(),
                               juce::Colour (13, 11, 9).withAlpha (0.96f), panel.getBottomRight(), false);
    body.addColour (0.55, juce::Colour (21, 16, 12).withAlpha (0.92f));
    g.setGradientFill (body);
    g.fillRoundedRectangle (panel, 12.0f);

    // Grid: six frequency steps (half-decades of the 1000:1 range) and four height steps.
    g.setColour (juce::Colours::white.withAlpha (0.055f));
    // Seven lines bound six intervals. Positions are rounded to whole pixels so the 1-px lines
    // stay sharp.
    for (int i = 0; i <= 6; ++i)
    {
        const float x = static_cast<float> (juce::roundToInt (plot.getX() + static_cast<float> (i) * plotW / 6.0f));
        g.drawLine (x, plot.getY(), x, plotBottom, 1.0f);
    }
    for (int i = 0; i <= 4; ++i)
    {
        const float y = static_cast<float> (juce::roundToInt (plot.getY() + static_cast<float> (i) * plotH / 4.0f));
        g.drawLine (plot.getX(), y, plot.getRight(), y, 1.0f);
    }

    // Maps the cutoff onto the curve's log axis. 2200 Hz gives log(110) / log(1000), about 0.68 of
    // the width; the clamp keeps the marker inside the plot.
    const float position = juce::jlimit (0.0f, 1.0f, std::log (s.cutoff / 20.0f) / std::log (1000.0f));
    const float markerX = plot.getX() + position * plotW;
    const float q = 0.5f * s.resonance;
    // The handle rises by q = resonance / 2 of the plot height, so resonance 2 reaches the top and
    // 0.01 sits almost on the bottom.
    const float handleY = plotBottom - q * plotH;

    juce::Path curve;
    for (int j = 0; j < curvePoints; ++j)
    {
        const float t = static_cast<float> (j) / static_cast<float> (curvePoints - 1);
        // As t goes from 0 to 1, frequency runs exponentially from 20 Hz to 20 kHz, on the same
        // axis as the marker and the labels.
        const float frequency = 20.0f * std::pow (1000.0f, t);
        const float x = plot.getX() + t * plotW;
        const float y = plotBottom - filterResponseHeight (filterResponseValue (s, frequency)) * plotH;
        if (j == 0)
            curve.startNewSubPath (x, y);
        else
            curve.lineTo (x, y);
    }

    // A wide, faint stroke goes first as a glow under the thin line. Drive thickens and brightens
    // it: drive 5 gives width 7.5 and alpha 0.27.
    g.setColour (plotAccent.withAlpha (s.bypassed ? 0.12f : 0.18f + 0.018f * s.drive));
    g.strokePath (curve, juce::PathStrokeType (juce::jmin (5.0f + 0.5f * s.drive, 8.0f)));
    g.setColour (s.bypassed ? juce::Colours::white.withAlpha (0.38f) : plotAccent.withAlpha (0.92f));
    g.strokePath (curve, juce::PathStrokeType (1.8f));

    // Cutoff marker, halo, resonance line and handle.
    g.setColour (plotAccent.withAlpha (s.bypassed ? 0.18f : 0.54f));
    const float roundedMarkerX = static_cast<float> (juce::roundToInt (markerX));
    g.drawLine (roundedMarkerX, plot.getY(), roundedMarkerX, plotBottom, 1.0f);

    // The halo grows and brightens from idle to hovered to dragging, signalling that the handle is
    // active.
    const float haloDiameter = state == FilterHandleState::dragging  ? 27.0f
                               : state == FilterHandleState::hovered ? 21.0f
                                                                     : 17.0f;
    const float haloAlpha = state == FilterHandleState::dragging  ? 0.30f
                            : state == FilterHandleState::hovered ? 0.20f
                                                                  : 0.10f;
    g.setColour (plotAccent.withAlpha (haloAlpha));
    g.fillEllipse (markerX - haloDiameter / 2.0f, handleY - haloDiameter / 2.0f, haloDiameter, haloDiameter);

    g.setColour (plotAccent.withAlpha (s.bypassed ? 0.18f : 0.42f));
    const float roundedHandleY = static_cast<float> (juce::roundToInt (handleY));
    g.drawLine (plot.getX(), roundedHandleY, markerX, roundedHandleY, 1.0f);

    g.setColour (s.bypassed ? juce::Colours::white.withAlpha (0.42f) : plotAccent.withAlpha (0.96f));
    g.fillEllipse (markerX - 5.5f, handleY - 5.5f, 11.0f, 11.0f);
    g.setColour (juce::Colours::black.withAlpha (0.62f));
    g.drawEllipse (markerX - 4.2f, handleY - 4.2f, 8.4f, 8.4f, 1.2f);

    // The cutoff and resonance readout appears only while hovered or dragging. It sits in the
    // panel's bottom 17 px, inset 22 px on each side like the plot.
    if (state != FilterHandleState::idle)
    {
        const int stripHeight = juce::jmax (0, juce::jmin (17, juce::roundToInt (panel.getHeight())));
        const juce::Rectangle<int> strip (juce::roundToInt (panel.getX()) + 22,
                                          juce::roundToInt (panel.getY()) + juce::roundToInt (panel.getHeight()) - stripHeight,
                                          juce::jmax (0, juce::roundToInt (panel.getWidth()) - 44), stripHeight);
        g.setFont (juce::Font (10.4f));
        g.setColour (plotAccent.withAlpha (0.82f));
        g.drawFittedText (filterCutoffText (s.cutoff) + "   /   RES " + juce::String (s.resonance, 2), strip,
                          juce::Justification::centred, 1);
    }

    // The axis labels share a 14-px band at the top of the plot, one at each end.
    const juce::Rectangle<int> labels (juce::roundToInt (plot.getX()), juce::roundToInt (plot.getY()),
                                       juce::roundToInt (plotW), 14);
    g.setFont (juce::Font (10.2f));
    g.setColour (juce::Colours::white.withAlpha (0.52f));
    g.drawFittedText ("20 Hz", labels, juce::Justification::bottomLeft, 1);
    g.drawFittedText ("20 kHz", labels, juce::Justification::bottomRight, 1);

    g.setColour ((s.bypassed ? juce::Colours::white : plotAccent).withAlpha (0.74f));
    // The summary is centred across the plot's top, between the two axis labels.
    g.drawFittedText (filterResponseSummary (s),
                      { juce::roundToInt (plot.getX()), juce::roundToInt (plot.getY()), juce::roundToInt (plotW),
                        juce::roundToInt (plotH) },
                      juce::Justification::centredTop, 1);
}
} // namespace ondrelis::editor
