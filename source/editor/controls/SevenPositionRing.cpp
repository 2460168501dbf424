/*
 * Draws the parts shared by the seven-position controls: a coloured dot and name at each position,
 * and a pointer line over a shadow. Both take their angles from positionDegrees and their points
 * from pointAt, so markers and pointer sit on the same arc.
 */
#include "editor/controls/SevenPositionRing.h"

#include "editor/DrawWithin.h"

namespace ondrelis::editor::sevenPositionRing
{
namespace
{
void fillDisc (juce::Graphics& g, juce::Point<float> centre, float diameter, juce::Colour colour)
{
    // A square of side diameter centred on the point, filled as a circle.
    const auto disc = juce::Rectangle<float> (diameter, diameter).withCentre (centre);
    g.setColour (colour);
    drawWithin (g, disc, 1.0f, [&] { g.fillEllipse (disc); });
}
} // namespace

void drawPositionMarkers (juce::Graphics& g, juce::Point<float> centre, float radius, int selected,
                          const MarkerStyle& style, const std::function<juce::String (int)>& nameOf,
                          const std::function<juce::Colour (int)>& colourOf)
{
    // Runs k from 0 to lastIndex inclusive, so seven markers; a selected value outside 0..6
    // highlights none of them.
    for (int k = 0; k <= lastIndex; ++k)
    {
        const auto degrees = positionDegrees (k);
        // For k = 3, positionDegrees gives 124 + 292 * 3 / 6 = 270, so the middle dot sits
        // straight above the centre.
        const auto dot = pointAt (centre, radius * 0.66f, degrees);
        const auto namePoint = pointAt (centre, radius * 0.84f, degrees);
        const auto positionColour = colourOf (k);
        const bool isSelected = k == selected;

        // The selected position gets three layers (shadow, glow, near-opaque dot), the others only
        // a shadow and a dot, each drawn back to front.
        if (isSelected)
        {
            fillDisc (g, dot, style.selectedShadowDiameter, juce::Colours::black.withAlpha (style.selectedShadowAlpha));
            fillDisc (g, dot, style.glowDiameter, positionColour.withAlpha (style.glowAlpha));
            fillDisc (g, dot, style.selectedDotDiameter, positionColour.withAlpha (0.96f));
        }
        else
        {
            fillDisc (g, dot, style.shadowDiameter, juce::Colours::black.withAlpha (style.shadowAlpha));
            fillDisc (g, dot, style.dotDiameter, positionColour.withAlpha (style.dotAlpha));
        }

        // The name box is a fixed 68 by 16 around the name point, and the text is fitted into a
        // single line.
        const auto nameBox = juce::Rectangle<float> (68.0f, 16.0f).withCentre (namePoint).toNearestInt();
        g.setFont (juce::Font (isSelected ? 10.6f : 9.6f));
        g.setColour (isSelected ? positionColour : juce::Colours::white.withAlpha (0.74f));
        g.drawFittedText (nameOf (k), nameBox, juce::Justification::centred, 1);
    }
}

void drawPointer (juce::Graphics& g, juce::Point<float> centre, float degrees, float innerRadius, float outerRadius,
                  juce::Colour colour, float width, float shadowWidth)
{
    const auto from = pointAt (centre, innerRadius, degrees);
    const auto to = pointAt (centre, outerRadius, degrees);
    // Offset of the shadow copy: 1.5 px straight down.
    const auto down = juce::Point<float> (0.0f, 1.5f);

    const auto line = [&g] (juce::Point<float> a, juce::Point<float> b, float thickness)
    {
        drawWithin (g, { a, b }, thickness, [&] { g.drawLine ({ a, b }, thickness); });
    };
    // The shadow is drawn first so the coloured line covers it.
    g.setColour (juce::Colours::black.withAlpha (0.42f));
    line (from + down, to + down, shadowWidth);
    g.setColour (colour);
    line (from, to, width);
}
} // namespace ondrelis::editor::sevenPositionRing
