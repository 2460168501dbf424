#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>

namespace ondrelis::editor
{
// A picture that seldom changes, kept in an image at the physical scale it is shown at and blitted
// on every other paint. It is drawn again only when its owner marks it stale or when the area or
// the scale it is shown at changes. At a whole-pixel position and scale 1 the blit puts back
// exactly the pixels the picture had drawn into its image.
class LayerImage
{
public:
    // A layer that covers its whole area is kept without an alpha channel, so putting it back
    // sets pixels rather than blending them.
    explicit LayerImage (bool coversItsArea = false) noexcept : opaque (coversItsArea) {}

    // Draws the picture in the caller's coordinates; the image holds the area it is shown in.
    using Painter = std::function<void (juce::Graphics&)>;

    // The next draw paints the picture again.
    void markStale() noexcept { stale = true; }

    // Paints the picture into the image when it is stale, then puts the image over `area`.
    void draw (juce::Graphics& g, juce::Rectangle<int> area, const Painter& paint);

    // Paints the picture into the image when it is stale, as draw does, and hands the image back
    // for the caller to put over `area` itself: its pixels at `scale`, its top left at the area's.
    const juce::Image& render (juce::Rectangle<int> area, float scale, const Painter& paint);

    // The number of times the picture was painted into the image (for tests and benchmarks).
    int getRenderCount() const noexcept { return renders; }

    // While one of these lives, every layer paints its picture straight into the target and keeps
    // nothing, and wave bundles are stroked as paths (MeshWaveRaster): the page drawn whole, as it
    // was before it kept images, to compare the two side by side. Message thread only.
    struct ScopedDirectPainting
    {
        ScopedDirectPainting() noexcept;
        ~ScopedDirectPainting();
        JUCE_DECLARE_NON_COPYABLE (ScopedDirectPainting)
    };

    // True while a ScopedDirectPainting lives.
    static bool isPaintingDirect() noexcept;

private:
    bool opaque = false;
    juce::Image image;
    juce::Rectangle<int> imageArea;
    float imageScale = 0.0f;
    bool stale = true;
    int renders = 0;
};
} // namespace ondrelis::editor
