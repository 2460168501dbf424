/*
 * Caches a seldom-changing picture in an image at the physical pixel scale it is shown at,
 * repainting it only when marked stale or when the area or scale changes, then blitting it back
 * scaled down. A file-wide counter of live ScopedDirectPainting objects switches every layer to
 * painting straight into the target instead.
 */
#include "editor/LayerImage.h"

#include <cmath>

namespace ondrelis::editor
{
namespace
{
// Counts live ScopedDirectPainting objects, so nested scopes keep direct painting on until the
// last one ends; it is not atomic.
int directPainters = 0;
} // namespace

LayerImage::ScopedDirectPainting::ScopedDirectPainting() noexcept { ++directPainters; }
LayerImage::ScopedDirectPainting::~ScopedDirectPainting() { --directPainters; }
bool LayerImage::isPaintingDirect() noexcept { return directPainters > 0; }

void LayerImage::draw (juce::Graphics& g, juce::Rectangle<int> area, const Painter& paint)
{
    if (area.isEmpty())
        return;

    if (isPaintingDirect())
    {
        const juce::Graphics::ScopedSaveState state (g);
        paint (g);
        // The picture may have changed while nothing was cached, so the first cached draw after
        // direct painting ends paints it again.
        stale = true;
        return;
    }

    // On a display with scale 2, a 100 by 50 area gives a 200 by 100 image, drawn back at half
    // size with its top left at the area's.
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    render (area, scale, paint);

    // An image is drawn at the context's current opacity, which the caller's last colour set.
    const juce::Graphics::ScopedSaveState saved (g);
    g.setOpacity (1.0f);
    g.drawImageTransformed (image, juce::AffineTransform::scale (1.0f / scale)
                                       .translated (static_cast<float> (area.getX()), static_cast<float> (area.getY())));
}

const juce::Image& LayerImage::render (juce::Rectangle<int> area, float scale, const Painter& paint)
{
    if (stale || area != imageArea || scale != imageScale || ! image.isValid())
    {
        const int w = static_cast<int> (std::ceil (static_cast<float> (area.getWidth()) * scale));
        const int h = static_cast<int> (std::ceil (static_cast<float> (area.getHeight()) * scale));

        // An image of the same pixel size is cleared and reused rather than reallocated.
        if (image.isValid() && image.getWidth() == w && image.getHeight() == h)
            image.clear (image.getBounds());
        else
            image = juce::Image (opaque ? juce::Image::RGB : juce::Image::ARGB, juce::jmax (1, w), juce::jmax (1, h), true);

        {
            juce::Graphics ig (image);
            // Moves the area's top left to the image origin, then scales up, so the painter draws
            // in the caller's coordinates at physical resolution.
            ig.addTransform (juce::AffineTransform::translation (static_cast<float> (-area.getX()),
                                                                 static_cast<float> (-area.getY()))
                                 .scaled (scale));
            paint (ig);
        }

        imageArea = area;
        imageScale = scale;
        stale = false;
        ++renders;
    }
    return image;
}
} // namespace ondrelis::editor
