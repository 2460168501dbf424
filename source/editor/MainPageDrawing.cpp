/*
 * Builds the Main page's frame outline as a path and paints the output dial with its level
 * readout. The outline alternates sampled circle arcs from lobe with cubic curves, each piece
 * continuing from the end point of the one before. formatOutputLevel turns the 0 to 1 value into
 * decibel text, which drawOutputDial writes beside the knob and level bar it draws.
 */
#include "editor/MainPageDrawing.h"

namespace ondrelis::editor
{
namespace
{
// Lines from the current point along a circle, point i of `steps` at
// centre + 180 (cos, sin) of fromDegrees + sweepDegrees i / steps.
void lobe (juce::Path& path, juce::Point<float> centre, float fromDegrees, float sweepDegrees, int steps)
{
    constexpr float radius = 180.0f;
    // The loop starts at i = 1, so the arc's first point must already be the path's current point.
    for (int i = 1; i <= steps; ++i)
    {
        const auto radians = juce::degreesToRadians (fromDegrees + sweepDegrees * static_cast<float> (i) / static_cast<float> (steps));
        path.lineTo (centre.x + radius * std::cos (radians), centre.y + radius * std::sin (radians));
    }
}
} // namespace

juce::Path makeMainFrameOutline()
{
    juce::Path outline;
    // This start point is the first lobe's step-0 point: centre (243, 250) plus 180 at -42 degrees
    // gives about (376.8, 129.6), and the last curve ends on it as well.
    outline.startNewSubPath (376.76605f, 129.55649f);
    // A -260 degree sweep in 96 steps gives about 2.7 degrees per straight segment.
    lobe (outline, { 243.0f, 250.0f }, -42.0f, -260.0f, 96);
    outline.cubicTo (369.61166f, 383.9497f, 445.04013f, 318.44193f, 474.29822f, 327.888f);
    lobe (outline, { 590.0f, 190.0f }, 130.0f, -80.0f, 56);
    outline.cubicTo (734.9599f, 318.44196f, 810.3883f, 383.94974f, 841.6145f, 402.64865f);
    lobe (outline, { 937.0f, 250.0f }, 122.0f, -260.0f, 96);
    outline.cubicTo (783.9923f, 142.59018f, 746.5501f, 94.4667f, 727.888f, 74.298225f);
    lobe (outline, { 590.0f, 190.0f }, -40.0f, -100.0f, 64);
    outline.cubicTo (433.4499f, 94.46673f, 396.0077f, 142.59018f, 376.76605f, 129.55649f);
    outline.closeSubPath();
    return outline;
}

juce::String formatOutputLevel (double value)
{
    // Examples: 0 gives -24.0 dB, 1 gives 9.0 dB, and 0.727 gives -0.009, which formats as -0.0
    // and is rewritten below.
    auto text = juce::String (33.0 * value - 24.0, 1);
    if (text == "-0.0")
        text = "0.0";
    return text + " dB";
}

void drawOutputDial (juce::Graphics& g, juce::Rectangle<int> sliderBounds, double value)
{
    // Empty or negative bounds draw nothing.
    if (sliderBounds.getWidth() <= 0 || sliderBounds.getHeight() <= 0)
        return;

    const auto bounds = sliderBounds.toFloat();
    const auto v = static_cast<float> (value);
    // r is 0.42 of the width, 21.84 for the 52-wide slider; the height is not used, so a
    // non-square slider still gets a circle.
    const auto r = 0.42f * bounds.getWidth();
    const auto cx = bounds.getCentreX();
    const auto cy = bounds.getCentreY();

    g.setColour (juce::Colours::black.withAlpha (0.35f));
    g.fillEllipse (cx - r, cy + 3.0f - r, 2.0f * r, 2.0f * r);

    juce::ColourGradient body (juce::Colours::white.withAlpha (0.22f), cx - r, cy - r, juce::Colour (19, 13, 10).withAlpha (0.98f),
                               cx + r, cy + r, false);
    body.addColour (0.48, juce::Colour (27, 19, 15).withAlpha (0.92f));
    g.setGradientFill (body);
    g.fillEllipse (cx - r, cy - r, 2.0f * r, 2.0f * r);

    // The inner ring sits 3 in on each side and is skipped when that would leave no diameter.
    if (2.0f * r - 6.0f > 0.0f)
    {
        g.setColour (juce::Colours::white.withAlpha (0.13f));
        g.drawEllipse (cx - r + 3.0f, cy - r + 3.0f, 2.0f * r - 6.0f, 2.0f * r - 6.0f, 1.0f);
    }

    // 132 degrees at the bottom left, straight up at the middle, 408 at the
    // bottom right.
    const auto angle = juce::degreesToRadians (132.0f + 276.0f * v);
    // Example: v = 0.5 gives 270 degrees, and with y growing downward, sin 270 = -1 points
    // straight up.
    const juce::Point<float> direction { std::cos (angle), std::sin (angle) };
    const juce::Point<float> centre { cx, cy };
    g.setColour (juce::Colours::white.withAlpha (0.88f));
    // The pointer runs from 0.18 to 0.78 of the radius, leaving the centre and the rim clear.
    g.drawLine ({ centre + direction * (0.18f * r), centre + direction * (0.78f * r) }, 2.0f);

    // The level pill.
    const auto px = bounds.getRight() + 10.0f;
    // The pill starts 10 right of the slider and 11 below its top.
    const auto py = bounds.getY() + 11.0f;
    g.setColour (juce::Colours::black.withAlpha (0.34f));
    g.fillRoundedRectangle (px, py, 88.0f, 22.0f, 6.0f);

    g.setGradientFill (juce::ColourGradient (juce::Colour (232, 158, 85), px + 5.0f, py + 11.0f, juce::Colour (235, 183, 98), px + 88.0f,
                                             py + 11.0f, false));
    // The bar grows with v and is 78 wide at 1, ending 5 inside the 88-wide pill.
    g.fillRoundedRectangle (px + 5.0f, py + 7.0f, 78.0f * v, 8.0f, 2.0f);

    g.setColour (juce::Colours::white.withAlpha (0.12f));
    g.drawRoundedRectangle (px, py, 88.0f, 22.0f, 6.0f, 1.0f);

    const auto textX = juce::roundToInt (px);
    // Captions sit 18 above the pill: OUTPUT at its left, and the level right-aligned in the span
    // from 30 to 88 across.
    const auto textY = juce::roundToInt (py - 18.0f);
    g.setFont (juce::Font (11.0f));
    g.setColour (juce::Colours::white.withAlpha (0.78f));
    g.drawText ("OUTPUT", textX, textY, 70, 14, juce::Justification::centredLeft, false);
    g.setColour (juce::Colours::white.withAlpha (0.54f));
    g.drawText (formatOutputLevel (value), textX + 30, textY, 58, 14, juce::Justification::centredRight, false);
}
} // namespace ondrelis::editor
