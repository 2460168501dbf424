#pragma once

#include <juce_graphics/juce_graphics.h>

namespace ondrelis::editor
{
// Draws a small shape or a thin stroke that lies within `bounds`, give or take `margin`, with the
// clip narrowed to them. The picture stays as it is: the framework builds a path's coverage over
// the whole clip, row by row, and for a dot or a thin line in a tall clip that costs far more than
// the pixels it covers.
template <typename Draw>
void drawWithin (juce::Graphics& g, juce::Rectangle<float> bounds, float margin, Draw&& draw)
{
    const juce::Graphics::ScopedSaveState saved (g);
    g.reduceClipRegion (bounds.expanded (margin + 2.0f).getSmallestIntegerContainer());
    draw();
}
} // namespace ondrelis::editor
