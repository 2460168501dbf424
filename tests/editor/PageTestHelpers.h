#pragma once

#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <initializer_list>
#include <vector>

namespace quorin::test
{
// Sets a parameter to a plain value the way a host does (notifying listeners,
// so attachments follow at once on the message thread).
inline void setPlainParameter (OndrelisQuorinXAudioProcessor& processor, const juce::String& id, float plainValue)
{
    auto* parameter = processor.parameterState.getParameter (id);
    ASSERT_NE (parameter, nullptr) << id;
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
}

// The components of a row sit at these x positions, all at y with size w x h.
template <typename Component>
void expectRow (const std::vector<const Component*>& row, std::initializer_list<int> xs, int y, int w, int h)
{
    ASSERT_EQ (row.size(), xs.size());
    size_t k = 0;
    for (const int x : xs)
        EXPECT_EQ (row[k++]->getBounds(), juce::Rectangle<int> (x, y, w, h)) << "item " << k;
}

// The component's own paint (not its children) into a transparent image of its size.
inline juce::Image paintedOnly (juce::Component& component)
{
    juce::Image image (juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
    juce::Graphics g (image);
    component.paint (g);
    return image;
}

struct PixelDifference
{
    int count = 0;          // pixels that differ
    int outsideAllowed = 0; // of those, how many lie outside the allowed areas
};

inline PixelDifference comparePixels (const juce::Image& a, const juce::Image& b, const juce::RectangleList<int>& allowed)
{
    PixelDifference d;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
            {
                ++d.count;
                d.outsideAllowed += allowed.containsPoint ({ x, y }) ? 0 : 1;
            }
    return d;
}
} // namespace quorin::test
