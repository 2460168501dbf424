#include "editor/displays/DisplayField.h"

#include <cmath>

namespace ondrelis::editor
{
juce::Rectangle<float> DisplayLayers::drawPanel (juce::Graphics& g, juce::Rectangle<float> bounds, juce::Colour tint,
                                                 float energy)
{
    if (bounds.getWidth() <= 0.0f || bounds.getHeight() <= 0.0f)
        return {};

    // The energy moves the panel's colours by a fraction of a level per 1/128; a chord's fading
    // voices would otherwise have it drawn again on nearly every frame.
    if (bounds != panelBounds || tint != panelTint || std::abs (energy - panelEnergy) > 1.0f / 128.0f)
    {
        panelBounds = bounds;
        panelTint = tint;
        panelEnergy = energy;
        panel.markStale();
    }

    // The shadow hangs 2 below the panel; a unit more on every side holds the edges' smoothing.
    panel.draw (g, bounds.expanded (3.0f).getSmallestIntegerContainer(),
                [&] (juce::Graphics& into) { drawResonantFieldPanel (into, bounds, tint, energy); });
    return resonantFieldPlotArea (bounds);
}

void DisplayLayers::drawCaption (juce::Graphics& g, juce::Rectangle<float> plot, const DisplayCaption& shown)
{
    if (plot != captionPlot || shown.tint != caption.tint || shown.leftText != caption.leftText
        || shown.rightText != caption.rightText)
    {
        captionPlot = plot;
        caption = shown;
        captionLayer.markStale();
    }

    // The strip at the plot's bottom and the track just above it, with room for the edges' smoothing.
    const float stripHeight = std::min (plot.getHeight(), 13.0f);
    const juce::Rectangle<float> strip (plot.getX(), plot.getBottom() - stripHeight - 1.0f, plot.getWidth(),
                                        stripHeight + 1.0f);
    captionLayer.draw (g, strip.expanded (3.0f).getSmallestIntegerContainer(), [&] (juce::Graphics& into)
    {
        drawResonantFieldCaptionTexts (into, plot, shown.tint, shown.rightText, shown.leftText);
    });
    drawResonantFieldCaptionLevel (g, plot, shown.tint, shown.level);
}
} // namespace ondrelis::editor
