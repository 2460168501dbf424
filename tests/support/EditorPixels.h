#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace quorin::test
{
// An image of the given size, cleared to transparent (ARGB) or black (RGB), with `draw` run on it.
inline juce::Image drawnImage (int width, int height, const std::function<void (juce::Graphics&)>& draw,
                               juce::Image::PixelFormat format = juce::Image::ARGB)
{
    juce::Image image (format, width, height, true);
    {
        juce::Graphics g (image);
        draw (g);
    }
    return image;
}

// True when both images have the same size and the same pixels.
inline bool samePixels (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return false;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}

// True when any pixel inside the area has a non-zero alpha (ARGB images).
inline bool anyPaintIn (const juce::Image& image, juce::Rectangle<int> area)
{
    area = area.getIntersection (image.getBounds());
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (image.getPixelAt (x, y).getAlpha() != 0)
                return true;
    return false;
}

// Counts the repaints a component asks for, with no window: installed as the component's cached
// image it hears every invalidation. The component owns it; countRepaints marks the component
// visible (a hidden component asks for nothing) and starts the count at zero.
class RepaintCounter final : public juce::CachedComponentImage
{
public:
    int count = 0;

    void paint (juce::Graphics&) override {}
    bool invalidateAll() override { ++count; return false; }
    bool invalidate (const juce::Rectangle<int>&) override { ++count; return false; }
    void releaseResources() override {}
};

inline RepaintCounter& countRepaints (juce::Component& component)
{
    component.setVisible (true);
    auto* counter = new RepaintCounter();
    component.setCachedComponentImage (counter);
    counter->count = 0;
    return *counter;
}
} // namespace quorin::test
