/*
 * Lays out the four module panels of a page and paints one panel. layoutModuleGrid insets the page
 * by 18 on each side and splits what is left with splitWithGap, once across the height and once
 * across the width. drawTitledModule then paints one of those rectangles as a shaded, rounded
 * panel with a title row and a thin rule under it.
 */
#include "editor/pages/ModulePanels.h"

#include <algorithm>
#include <utility>

namespace ondrelis::editor
{
namespace
{
// A length split into a first part, a gap of 12 (or what is left) and the
// rest: returns the first part's length and where the rest starts.
std::pair<int, int> splitWithGap (int length) noexcept
{
    // With length 200 the first part is 94, the gap is 12 and the rest starts at 106. With 201 the
    // rest still starts at 106 but is 95 long. With 8, (8 - 12) / 2 is negative, so the first part
    // is 0, the gap shrinks to 8 and the rest is empty.
    const int first = std::max (0, std::min (length, (length - 12) / 2));
    const int gap = std::min (12, length - first);
    return { first, first + gap };
}
} // namespace

ModuleGrid layoutModuleGrid (int pageWidth, int pageHeight) noexcept
{
    // A 436-pixel page leaves 400 for the grid; a page narrower than 36 leaves 0 rather than a
    // negative size.
    const int W = std::max (0, pageWidth - 36);
    const int H = std::max (0, pageHeight - 36);
    const auto [topHeight, bottomTop] = splitWithGap (H);
    const auto [leftWidth, rightLeft] = splitWithGap (W);

    // The right and bottom panels take length minus the rest's start, which is where an odd
    // leftover pixel ends up.
    return { { 18, 18, leftWidth, topHeight },
             { 18 + rightLeft, 18, W - rightLeft, topHeight },
             { 18, 18 + bottomTop, leftWidth, H - bottomTop },
             { 18 + rightLeft, 18 + bottomTop, W - rightLeft, H - bottomTop } };
}

void drawTitledModule (juce::Graphics& g, juce::Rectangle<int> area, const juce::String& title, juce::Colour accent,
                       float opacity)
{
    const int x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();

    // An empty or inverted area draws nothing, not even the shadow.
    if (w <= 0 || h <= 0)
        return;

    const float o = std::clamp (opacity, 0.0f, 1.0f);
    // Half a pixel in and one pixel smaller, so the panel outline lies inside the area.
    const juce::Rectangle<float> r (static_cast<float> (x) + 0.5f, static_cast<float> (y) + 0.5f,
                                    static_cast<float> (std::max (0, w - 1)), static_cast<float> (std::max (0, h - 1)));

    g.setColour (juce::Colours::black.withAlpha (0.30f * o));
    // The shadow is the same rounded shape moved 3 down, drawn first so the body covers all but
    // its lower edge.
    g.fillRoundedRectangle (r.translated (0.0f, 3.0f), 12.0f);

    juce::ColourGradient body (accent.withAlpha (0.10f * o), r.getTopLeft(),
                               juce::Colour (19, 14, 11).withAlpha (0.94f * o), r.getBottomRight(), false);
    body.addColour (0.42, juce::Colour (23, 18, 13).withAlpha (0.90f * o));
    body.addColour (0.78, juce::Colour (20, 15, 12).withAlpha (0.94f * o));
    g.setGradientFill (body);
    g.fillRoundedRectangle (r, 12.0f);

    g.setColour (accent.withAlpha (0.28f * o));
    g.drawRoundedRectangle (r.getX() + 0.5f, r.getY() + 0.5f, std::max (0.0f, r.getWidth() - 1.0f),
                            std::max (0.0f, r.getHeight() - 1.0f), 12.0f, 1.2f);

    g.setColour (juce::Colours::white.withAlpha (0.06f * o));
    g.drawRoundedRectangle (r.getX() + 2.0f, r.getY() + 2.0f, std::max (0.0f, r.getWidth() - 4.0f),
                            std::max (0.0f, r.getHeight() - 4.0f), 10.0f, 1.0f);

    g.setColour (accent.brighter (0.18f).withAlpha (0.86f * o));
    g.setFont (juce::Font (11.6f));
    // The title fills the top 24 rows of the panel, inset 12 on each side; the rule below sits at
    // 25.
    g.drawFittedText (title, { x + 12, y, std::max (0, w - 24), std::min (h, 24) }, juce::Justification::centredLeft, 1);

    g.setColour (accent.withAlpha (0.18f * o));
    g.fillRect (r.getX() + 12.0f, r.getY() + 25.0f, std::max (0.0f, r.getWidth() - 24.0f), 1.0f);
}
} // namespace ondrelis::editor
