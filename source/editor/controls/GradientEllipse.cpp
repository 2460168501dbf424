#include "editor/controls/GradientEllipse.h"

#include "editor/LayerImage.h"

#include <algorithm>
#include <cmath>

namespace ondrelis::editor
{
void GradientEllipse::fill (juce::Graphics& g, const juce::ColourGradient& gradient, juce::Rectangle<float> ellipse)
{
    const juce::Graphics::ScopedSaveState saved (g);
    const auto area = ellipse.getSmallestIntegerContainer();
    if (! gradient.isRadial || LayerImage::isPaintingDirect() || g.getInternalContext().getPhysicalPixelScaleFactor() != 1.0f
        || area.isEmpty())
    {
        g.setGradientFill (gradient);
        g.fillEllipse (ellipse);
        return;
    }

    // The rows and columns of the ellipse's pixels the clip leaves.
    const auto shown = area.getIntersection (g.getClipBounds());
    if (shown.isEmpty())
        return;

    if (colours.getWidth() != area.getWidth() || colours.getHeight() != area.getHeight())
        colours = juce::Image (juce::Image::ARGB, area.getWidth(), area.getHeight(), false, juce::SoftwareImageType());

    // The framework's colour table for this gradient, and its radial lookup: a pixel's entry is its
    // centre's distance from the first point over the gradient's length, in entries, rounded; the
    // last entry past the second point.
    const int last = gradient.createLookupTable (juce::AffineTransform(), table) - 1;
    const auto centre = gradient.point1;
    const auto span = gradient.point2 - centre;
    const double maxDistance = static_cast<double> (span.x) * span.x + static_cast<double> (span.y) * span.y;
    const auto entriesPerUnit = static_cast<float> (last / std::sqrt (maxDistance));
    const auto lastSquared = static_cast<float> (maxDistance);
    const auto lastEntry = static_cast<float> (last);

    const auto halfWidth = 0.5f * ellipse.getWidth(), halfHeight = 0.5f * ellipse.getHeight();
    const auto middle = ellipse.getCentre();
    const auto columns = static_cast<size_t> (area.getWidth());
    distances.resize (columns);
    indices.resize (columns);

    juce::Image::BitmapData pixels (colours, juce::Image::BitmapData::writeOnly);
    for (int y = shown.getY(); y < shown.getBottom(); ++y)
    {
        // The row's pixels the ellipse may cover: its width at the row's point nearest the middle,
        // and a pixel to spare either side.
        const auto nearest = std::clamp (middle.y, static_cast<float> (y), static_cast<float> (y + 1)) - middle.y;
        const auto across = nearest / halfHeight;
        const auto reach = halfWidth * std::sqrt (std::max (0.0f, 1.0f - across * across)) + 1.0f;
        const int from = std::max (shown.getX(), static_cast<int> (std::floor (middle.x - reach)));
        const int to = std::min (shown.getRight(), static_cast<int> (std::ceil (middle.x + reach)));
        if (from >= to)
            continue;

        const auto dy = static_cast<float> (y) + 0.5f - centre.y;
        const auto dy2 = dy * dy;
        const auto count = static_cast<size_t> (to - from);
        const auto x0 = static_cast<float> (from) + 0.5f - centre.x;
        for (size_t i = 0; i < count; ++i)
        {
            const auto dx = x0 + static_cast<float> (i);
            distances[i] = dx * dx + dy2;
        }
        for (size_t i = 0; i < count; ++i)
        {
            const auto d2 = distances[i];
            const auto entry = std::min (std::sqrt (d2) * entriesPerUnit + 0.5f, lastEntry);
            indices[i] = static_cast<int> (d2 >= lastSquared ? lastEntry : entry);
        }

        auto* row = reinterpret_cast<juce::PixelARGB*> (pixels.getPixelPointer (from - area.getX(), y - area.getY()));
        for (size_t i = 0; i < count; ++i)
            row[i] = table[indices[i]];
    }

    // The framework's coverage of the ellipse, the colours blended through it as its gradient fill
    // blends them.
    juce::Path outline;
    outline.addEllipse (ellipse);
    g.reduceClipRegion (shown);
    g.reduceClipRegion (outline);
    g.setOpacity (1.0f);
    g.drawImageAt (colours, area.getX(), area.getY());
}
} // namespace ondrelis::editor
