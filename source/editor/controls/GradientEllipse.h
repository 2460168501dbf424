#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace ondrelis::editor
{
// Fills an ellipse with a radial gradient the way the framework does (g.setGradientFill, then
// g.fillEllipse), for less. The framework takes a double-precision square root for every pixel
// as it blends; here a row's distances are taken side by side into a kept image of the gradient's
// colours, which the framework then blends through the ellipse's own coverage. At one pixel to a
// unit the pixels are those of the framework's fill, now and then one step of its colour table
// apart; at other scales (or while pages are drawn whole to compare them) the framework fills it.
// One per ellipse drawn on every frame keeps its image between frames. Message thread only.
class GradientEllipse
{
public:
    void fill (juce::Graphics& g, const juce::ColourGradient& gradient, juce::Rectangle<float> ellipse);

private:
    juce::Image colours;
    juce::HeapBlock<juce::PixelARGB> table;
    std::vector<float> distances;
    std::vector<int> indices;
};
} // namespace ondrelis::editor
