#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace ondrelis::editor
{
// A part of a component's picture that rarely changes (panels, titles, captions, grids, frames),
// kept in an image at the resolution it is shown at and blitted on every later paint. The window
// is software-rendered and every repaint of a live display repaints the whole stack beneath it,
// so what does not move is drawn once, then copied. The image is drawn again when the physical
// scale or the area changes, or after invalidate() (an input of the picture changed).
class StaticLayer
{
public:
    using Drawing = std::function<void (juce::Graphics&)>;

    // An opaque layer (one that covers its whole area) is kept without an alpha channel, so
    // copying it onto the window sets pixels rather than blending them.
    explicit StaticLayer (bool coversItsArea = false) noexcept : opaque (coversItsArea) {}

    // Paints the layer over `area` (component coordinates) from the kept image, drawing the image
    // first with `drawing` (in component coordinates) when it is missing or out of date.
    void paint (juce::Graphics& g, juce::Rectangle<int> area, const Drawing& drawing);

    void invalidate() noexcept { image = {}; }

    // Off, every layer is drawn directly on every paint, as it was before any was kept: the side
    // by side comparison of the two pictures uses it.
    static void setKeepingImages (bool shouldKeep) noexcept;

private:
    bool opaque = false;
    juce::Image image;
    juce::Rectangle<int> imageArea;
    float imageScale = 0.0f;
};
} // namespace ondrelis::editor
