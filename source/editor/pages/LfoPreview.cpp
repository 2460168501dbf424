/*
 * Computes and paints the LFO preview shown in each Motion page panel. A wave is picked by shape,
 * bent, offset by bias and run through a one-pole follower to give the 160-point curve. The moving
 * dot instead reads the unsmoothed wave at a live phase taken from a clock and the Rate knob.
 * Drawing is split into a still layer (panel, grid and curve), a dot layer and a caption, so a
 * caller can keep the still layer in an image and redraw only the dot; lfoPreviewDotArea gives the
 * dot's footprint for that. Every layer takes its plot from lfoPreviewGeometry, so curve, dot and
 * caption line up inside the same panel.
 */
#include "editor/pages/LfoPreview.h"

#include <cmath>

namespace ondrelis::editor
{
namespace
{
float clamp01 (float v) { return juce::jlimit (0.0f, 1.0f, v); }

// Fractional part that stays in 0..1 for negative input too: -0.25 gives 0.75.
float fractionOf (float v) { return v - std::floor (v); }

// Caption names indexed by shape; lfoPreviewCaption clamps the index to 0..3 before it reads this
// table.
const char* const shapeNames[] = { "SINE", "TRIANGLE", "SAW", "STEPPED" };
} // namespace

float lfoPreviewUnitWave (int shapeIndex, float p)
{
    constexpr float twoPi = juce::MathConstants<float>::twoPi;

    // The triangle starts at 0, reaches 1 at p = 0.5 and is 0.5 at p = 0.25 and 0.75; jmax keeps
    // it from dropping below 0 when p falls outside 0..1.
    if (shapeIndex == 1)
        return juce::jmax (0.0f, 0.5f + 0.5f * (1.0f - 4.0f * std::abs (p - 0.5f)));

    float v = 0.0f;
    // Each branch yields -1..1 and the last line maps it to 0..1. The saw becomes exactly p. The
    // stepped shape holds the sine at 16 levels per cycle, so p = 0.07 reads the sine at 0.0625.
    // Shape 0 or any negative index falls through to a plain sine.
    if (shapeIndex == 2)
        v = 2.0f * p - 1.0f;
    else if (shapeIndex > 2)
        v = std::sin (twoPi * std::floor (16.0f * p) / 16.0f);
    else
        v = std::sin (twoPi * p);

    return clamp01 (0.5f * v + 0.5f);
}

float lfoPreviewBend (float u, float bend)
{
    // b runs -1..1 around the knob's centre, and the ±0.001 band treats a centred knob as exactly
    // linear. Bend 0.75 gives b = 0.5 and u^3, so u = 0.5 becomes 0.125.
    const float b = (clamp01 (bend) - 0.5f) * 2.0f;
    if (b > 0.001f)
        return std::pow (u, 4.0f * b + 1.0f);
    if (b < -0.001f)
        return 1.0f - std::pow (1.0f - u, 1.0f - 4.0f * b);
    return u;
}

float lfoPreviewTarget (int shapeIndex, float p, float bend, float bias)
{
    // Bias shifts the wave by up to ±0.6 before the clamp. Bias 1 adds 0.6, so every u of 0.7 or
    // more flattens at the +1 ceiling.
    const float offset = (clamp01 (bias) - 0.5f) * 1.2f;
    const float u = lfoPreviewBend (lfoPreviewUnitWave (shapeIndex, p), bend);
    return juce::jlimit (-1.0f, 1.0f, 2.0f * u - 1.0f + offset);
}

std::array<float, lfoPreviewPointCount> lfoPreviewCurve (const LfoPreviewSettings& settings)
{
    const float phase = clamp01 (settings.phase);
    // follow is the share of the gap to the target that each point covers: Smooth 0 gives 1 and
    // Smooth 0.5 gives 0.57.
    const float follow = 1.0f - clamp01 (settings.smooth) * 0.86f;
    const auto target = [&settings] (float p) {
        return lfoPreviewTarget (settings.shapeIndex, p, settings.bend, settings.bias);
    };

    std::array<float, lfoPreviewPointCount> curve {};
    // Seeding y with the target at the start phase makes the first point land on the wave instead
    // of easing in from elsewhere.
    float y = target (fractionOf (phase));
    for (int j = 0; j < lfoPreviewPointCount; ++j)
    {
        // t spans 0..1 inclusive, so the points cover one full cycle from the Phase knob, and the
        // last point reads the same wave position as the first.
        const float t = static_cast<float> (j) / static_cast<float> (lfoPreviewPointCount - 1);
        y = y + (target (fractionOf (phase + t)) - y) * follow;
        curve[static_cast<size_t> (j)] = y;
    }
    return curve;
}

float lfoPreviewDotValue (const LfoPreviewSettings& settings, double livePhase)
{
    // Only the fractional part of livePhase counts, so a phase of 2.3 puts the dot where 0.3
    // would.
    const auto lp = static_cast<float> (livePhase - std::floor (livePhase));
    const float p = fractionOf (clamp01 (settings.phase) + lp);
    // The dot reads the raw target, not the follower, so with Smooth above 0 it can sit off the
    // drawn line; its x comes from lp alone, matching curve point t = lp.
    return lfoPreviewTarget (settings.shapeIndex, p, settings.bend, settings.bias) * clamp01 (settings.depth);
}

double lfoLivePhase (double clockSeconds, double rateKnobValue)
{
    // Rate is clamped first, so a knob value of 0 or below still moves the dot. fmod keeps the
    // sign of its input, so a negative clock is wrapped back into 0..1. For example, 10.3 s at 2
    // Hz gives 20.6 and phase 0.6.
    const double rate = juce::jlimit (0.001, 20.0, rateKnobValue);
    double phase = std::fmod (clockSeconds * rate, 1.0);
    if (phase < 0.0)
        phase += 1.0;
    return phase;
}

juce::String lfoPreviewCaption (const juce::String& title, int shapeIndex, float depth)
{
    // Depth 0.104 rounds to AMP 10%, and a shape index outside 0..3 names the nearest end.
    return title + " / " + shapeNames[juce::jlimit (0, 3, shapeIndex)] + " / AMP "
         + juce::String (juce::roundToInt (clamp01 (depth) * 100.0f)) + "%";
}

LfoPreviewGeometry lfoPreviewGeometry (juce::Rectangle<int> panel)
{
    // The panel loses 10 px on each side and 7 px top and bottom. The caption takes up to 16 px at
    // the bottom, and the plot sits 2 px further in. A 200 x 100 panel gives a 176 x 66 plot, mid
    // 33 px below the plot top, and a caption starting at y + 77.
    const int innerWidth = juce::jmax (panel.getWidth() - 20, 0);
    const int innerHeight = juce::jmax (panel.getHeight() - 14, 0);
    const int captionHeight = juce::jmin (innerHeight, 16);

    LfoPreviewGeometry geometry;
    geometry.caption = { panel.getX() + 10, panel.getY() + 7 + innerHeight - captionHeight, innerWidth, captionHeight };
    geometry.plotLeft = static_cast<float> (panel.getX() + 12);
    geometry.plotTop = static_cast<float> (panel.getY() + 9);
    geometry.plotWidth = static_cast<float> (juce::jmax (innerWidth - 4, 0));
    geometry.plotHeight = static_cast<float> (juce::jmax (innerHeight - captionHeight - 4, 0));
    geometry.mid = geometry.plotTop + geometry.plotHeight / 2.0f;
    return geometry;
}

void drawLfoPreviewPanel (juce::Graphics& g, juce::Rectangle<int> panel, juce::Colour accent)
{
    if (panel.getWidth() <= 0 || panel.getHeight() <= 0)
        return;

    // Half-pixel offsets put the one-pixel outline on pixel centres so that it draws crisp.
    const juce::Rectangle<float> r (static_cast<float> (panel.getX()) + 0.5f, static_cast<float> (panel.getY()) + 0.5f,
                                    static_cast<float> (juce::jmax (panel.getWidth() - 1, 0)),
                                    static_cast<float> (juce::jmax (panel.getHeight() - 1, 0)));
    constexpr float corner = 9.0f;

    g.setColour (juce::Colours::black.withAlpha (0.30f));
    // The shadow is the same shape 2 px lower, showing only below the body.
    g.fillRoundedRectangle (r.translated (0.0f, 2.0f), corner);

    juce::ColourGradient body (accent.withAlpha (0.10f), r.getTopLeft(), juce::Colour (18, 13, 10).withAlpha (0.96f),
                               r.getBottomRight(), false);
    body.addColour (0.48, juce::Colour (21, 16, 12).withAlpha (0.94f));
    g.setGradientFill (body);
    g.fillRoundedRectangle (r, corner);

    g.setColour (accent.withAlpha (0.24f));
    g.drawRoundedRectangle (r.getX() + 0.5f, r.getY() + 0.5f, juce::jmax (r.getWidth() - 1.0f, 0.0f),
                            juce::jmax (r.getHeight() - 1.0f, 0.0f), corner, 1.0f);
}

namespace
{
bool holdsPlot (const LfoPreviewGeometry& geometry) noexcept
{
    return geometry.plotWidth > 0.0f && geometry.plotHeight > 0.0f;
}

juce::Point<float> dotCentre (const LfoPreviewGeometry& geometry, const LfoPreviewSettings& settings, double livePhase)
{
    const auto lp = static_cast<float> (livePhase - std::floor (livePhase));
    // Same 0.42 scale as the curve, so a full-depth value of ±1 reaches 42% of the plot height
    // from mid and leaves a margin at top and bottom.
    return { geometry.plotLeft + lp * geometry.plotWidth,
             geometry.mid - lfoPreviewDotValue (settings, livePhase) * geometry.plotHeight * 0.42f };
}

// Shared by drawLfoPreviewDot and lfoPreviewDotArea, so the area handed back covers the glow that
// is painted.
constexpr float dotGlowDiameter = 17.0f;
} // namespace

void drawLfoPreviewStill (juce::Graphics& g, juce::Rectangle<int> panel, const LfoPreviewSettings& settings,
                          juce::Colour accent)
{
    if (panel.getWidth() <= 0 || panel.getHeight() <= 0)
        return;

    drawLfoPreviewPanel (g, panel, accent);

    const auto geometry = lfoPreviewGeometry (panel);
    if (! holdsPlot (geometry))
        return;

    const float plotLeft = geometry.plotLeft;
    const float plotTop = geometry.plotTop;
    const float plotWidth = geometry.plotWidth;
    const float plotHeight = geometry.plotHeight;
    const float mid = geometry.mid;

    g.setColour (juce::Colours::white.withAlpha (0.055f));
    for (int j = 1; j <= 3; ++j)
    {
        // Grid lines at quarter cycles are rounded to whole pixels so the 1 px lines are not
        // smeared across two.
        const auto x = static_cast<float> (juce::roundToInt (plotLeft + static_cast<float> (j) * 0.25f * plotWidth));
        g.drawLine (x, plotTop, x, plotTop + plotHeight, 1.0f);
    }
    g.setColour (juce::Colours::white.withAlpha (0.09f));
    const auto midLine = static_cast<float> (juce::roundToInt (mid));
    g.drawLine (plotLeft, midLine, plotLeft + plotWidth, midLine, 1.0f);

    // Depth scales the curve only at drawing time, so a depth of 0 lays it flat on the centre
    // line.
    const float depth = clamp01 (settings.depth);
    const auto curve = lfoPreviewCurve (settings);
    juce::Path path;
    for (int j = 0; j < lfoPreviewPointCount; ++j)
    {
        const float t = static_cast<float> (j) / static_cast<float> (lfoPreviewPointCount - 1);
        const juce::Point<float> point (plotLeft + t * plotWidth,
                                        mid - depth * curve[static_cast<size_t> (j)] * plotHeight * 0.42f);
        if (j == 0)
            path.startNewSubPath (point);
        else
            path.lineTo (point);
    }

    // Steps keep their corners; the smooth shapes bend round theirs.
    const auto joint = settings.shapeIndex > 2 ? juce::PathStrokeType::mitered : juce::PathStrokeType::curved;
    g.setColour (accent.withAlpha (0.16f));
    // A wide faint stroke under a thin bright one gives the line its glow.
    g.strokePath (path, juce::PathStrokeType (5.0f, joint, juce::PathStrokeType::rounded));
    g.setColour (accent.brighter (0.12f).withAlpha (0.88f));
    g.strokePath (path, juce::PathStrokeType (1.6f, joint, juce::PathStrokeType::rounded));
}

void drawLfoPreviewDot (juce::Graphics& g, juce::Rectangle<int> panel, const LfoPreviewSettings& settings,
                        double livePhase, juce::Colour accent)
{
    if (panel.getWidth() <= 0 || panel.getHeight() <= 0)
        return;

    const auto geometry = lfoPreviewGeometry (panel);
    if (! holdsPlot (geometry))
        return;

    const auto dot = dotCentre (geometry, settings, livePhase);
    const auto circle = [dot] (float diameter) {
        return juce::Rectangle<float> (diameter, diameter).withCentre (dot);
    };
    g.setColour (accent.withAlpha (0.22f));
    // Glow, body and white ring are painted in that order, largest first.
    g.fillEllipse (circle (dotGlowDiameter));
    g.setColour (accent.brighter (0.28f).withAlpha (0.96f));
    g.fillEllipse (circle (7.0f));
    g.setColour (juce::Colours::white.withAlpha (0.84f));
    g.drawEllipse (circle (5.6f), 1.0f);
}

void drawLfoPreviewCaption (juce::Graphics& g, juce::Rectangle<int> panel, const LfoPreviewSettings& settings,
                            const juce::String& title)
{
    if (panel.getWidth() <= 0 || panel.getHeight() <= 0)
        return;

    const auto geometry = lfoPreviewGeometry (panel);
    if (! holdsPlot (geometry))
        return;

    g.setColour (juce::Colours::white.withAlpha (0.64f));
    g.setFont (juce::Font (9.8f));
    g.drawFittedText (lfoPreviewCaption (title, settings.shapeIndex, clamp01 (settings.depth)), geometry.caption,
                      juce::Justification::centred, 1);
}

juce::Rectangle<int> lfoPreviewDotArea (juce::Rectangle<int> panel, const LfoPreviewSettings& settings, double livePhase)
{
    if (panel.getWidth() <= 0 || panel.getHeight() <= 0)
        return {};

    const auto geometry = lfoPreviewGeometry (panel);
    if (! holdsPlot (geometry))
        return {};

    // The glow, with a pixel to spare for its antialiased edge.
    return juce::Rectangle<float> (dotGlowDiameter + 2.0f, dotGlowDiameter + 2.0f)
        .withCentre (dotCentre (geometry, settings, livePhase))
        .getSmallestIntegerContainer();
}

void drawLfoPreview (juce::Graphics& g, juce::Rectangle<int> panel, const LfoPreviewSettings& settings,
                     double livePhase, const juce::String& title, juce::Colour accent)
{
    // The caption is drawn last so it lies over the curve and the dot.
    drawLfoPreviewStill (g, panel, settings, accent);
    drawLfoPreviewDot (g, panel, settings, livePhase, accent);
    drawLfoPreviewCaption (g, panel, settings, title);
}

} // namespace ondrelis::editor
