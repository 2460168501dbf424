#include "editor/controls/GradientEllipse.h"

#include "support/ChannelDifference.h"

#include <gtest/gtest.h>

namespace editor = ondrelis::editor;

namespace
{
struct Case
{
    const char* name;
    float scale;
    juce::Point<int> origin;
    juce::Rectangle<int> clip;
};

juce::ColourGradient dialGradient (juce::Rectangle<float> ellipse)
{
    juce::ColourGradient gradient (juce::Colour (150, 96, 50).withAlpha (0.94f), ellipse.getCentre().translated (9.3f, -13.7f),
                                   juce::Colour (20, 14, 11).withAlpha (0.985f), ellipse.getCentre().translated (-41.2f, 37.9f), true);
    gradient.addColour (0.27, juce::Colour (233, 180, 110).withAlpha (0.34f));
    gradient.addColour (0.58, juce::Colour (90, 60, 32).withAlpha (0.86f));
    return gradient;
}

// A radial gradient through an ellipse at fractional bounds, over a patterned background, the way
// the dial's body and core are drawn: the kept colours blended through the ellipse's coverage give
// the framework's own fill (a pixel now and then one colour step off, from single- against
// double-precision distances), with the context moved, with the clip cutting the ellipse, and at
// twice the size, where the framework fills it itself.
TEST (GradientEllipse, FillsAsTheFrameworksGradientFill)
{
    const juce::Rectangle<float> ellipse { 20.4f, 15.7f, 171.3f, 158.6f };
    const Case cases[] {
        { "whole", 1.0f, {}, { 0, 0, 240, 200 } },
        { "moved", 1.0f, { 7, -3 }, { 0, 0, 240, 200 } },
        { "clipped", 1.0f, { 2, 5 }, { 60, 30, 90, 70 } },
        { "twice the size", 2.0f, {}, { 0, 0, 240, 200 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const int w = juce::roundToInt (240.0f * c.scale), h = juce::roundToInt (200.0f * c.scale);
        juce::Image framework (juce::Image::ARGB, w, h, true);
        {
            juce::Graphics g (framework);
            for (int y = 0; y < h; y += 8)
                for (int x = 0; x < w; x += 8)
                {
                    g.setColour (juce::Colour (static_cast<juce::uint8> (x & 0xff), static_cast<juce::uint8> (y & 0xff), 60));
                    g.fillRect (x, y, 8, 8);
                }
        }
        auto kept = framework.createCopy();

        const auto draw = [&] (juce::Image& image, auto&& fill)
        {
            juce::Graphics g (image);
            g.addTransform (juce::AffineTransform::scale (c.scale));
            g.setOrigin (c.origin);
            g.reduceClipRegion (c.clip);
            fill (g);
        };
        draw (framework, [&] (juce::Graphics& g) { g.setGradientFill (dialGradient (ellipse)); g.fillEllipse (ellipse); });
        editor::GradientEllipse fill;
        draw (kept, [&] (juce::Graphics& g) { g.setColour (juce::Colours::red.withAlpha (0.2f)); fill.fill (g, dialGradient (ellipse), ellipse); });

        int largest = 0, differing = 0, changed = 0;
        const auto before = [] (int x, int y) { return juce::Colour (static_cast<juce::uint8> ((x / 8 * 8) & 0xff), static_cast<juce::uint8> ((y / 8 * 8) & 0xff), 60); };
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
            {
                const int difference = quorin::test::largestChannelDifference (framework.getPixelAt (x, y), kept.getPixelAt (x, y));
                largest = std::max (largest, difference);
                differing += difference > 0;
                changed += c.scale == 1.0f && framework.getPixelAt (x, y) != before (x, y);
            }
        if (c.scale == 1.0f)
        {
            EXPECT_GT (changed, 3000);
        }
        EXPECT_LE (largest, 2);
        EXPECT_LE (differing * 200, w * h) << differing << " pixels differ";
    }
}
} // namespace
