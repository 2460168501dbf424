#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace quorin::test
{
// Set as a component's cached image, it hears every area the component (or a
// child) asks to have redrawn, and draws nothing itself.
struct RepaintCollector final : juce::CachedComponentImage
{
    juce::RectangleList<int> areas;

    void paint (juce::Graphics&) override {}
    bool invalidateAll() override { return false; }
    bool invalidate (const juce::Rectangle<int>& area) override
    {
        areas.add (area);
        return false;
    }
    void releaseResources() override {}
};
} // namespace quorin::test
