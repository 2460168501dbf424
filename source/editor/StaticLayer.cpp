/*
 * Paints a layer from a kept software image and redraws that image through the caller's drawing
 * function only when it is missing, when the area has changed, or when the physical pixel scale
 * has changed. A single flag shared by every instance can switch keeping off, and then each paint
 * calls the drawing directly.
 */
#include "editor/StaticLayer.h"

#include <atomic>

namespace ondrelis::editor
{
namespace
{
std::atomic<bool> keepingImages { true };
} // namespace

void StaticLayer::setKeepingImages (bool shouldKeep) noexcept
{
    keepingImages.store (shouldKeep);
}

void StaticLayer::paint (juce::Graphics& g, juce::Rectangle<int> area, const Drawing& drawing)
{
    if (area.isEmpty())
        return;

    // With keeping off, the kept image is left untouched, and the saved state stops the drawing's
    // colour or transform changes from leaking into later painting.
    if (! keepingImages.load())
    {
        const juce::Graphics::ScopedSaveState state (g);
        drawing (g);
        return;
    }

    // One image pixel per window pixel: the scale of the transform the window paints with.
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();

    if (image.isNull() || area != imageArea || scale != imageScale)
    {
        // Example: a 200 by 100 area at scale 1.5 gives a 300 by 150 image, and jmax keeps each
        // side at least 1 pixel.
        const int w = juce::jmax (1, juce::roundToInt (static_cast<float> (area.getWidth()) * scale));
        const int h = juce::jmax (1, juce::roundToInt (static_cast<float> (area.getHeight()) * scale));
        image = juce::Image (opaque ? juce::Image::RGB : juce::Image::ARGB, w, h, true, juce::SoftwareImageType());
        juce::Graphics imageGraphics (image);
        imageGraphics.addTransform (juce::AffineTransform::translation (static_cast<float> (-area.getX()),
                                                                        static_cast<float> (-area.getY()))
                                        .scaled (scale));
        drawing (imageGraphics);
        imageArea = area;
        imageScale = scale;
    }

    const juce::Graphics::ScopedSaveState state (g);
    g.setOpacity (1.0f);
    // Scaling by area size over image size undoes the render scale (300 into 200 gives 2/3), and
    // the translation puts the image back at the area's origin.
    g.drawImageTransformed (image,
                            juce::AffineTransform::scale (static_cast<float> (area.getWidth()) / static_cast<float> (image.getWidth()),
                                                          static_cast<float> (area.getHeight()) / static_cast<float> (image.getHeight()))
                                .translated (static_cast<float> (area.getX()), static_cast<float> (area.getY())));
}
} // namespace ondrelis::editor
