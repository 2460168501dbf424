#include "editor/displays/MeshWaveRaster.h"

#include "editor/LayerImage.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ondrelis::editor
{
namespace
{
// Strips per pixel column: the span's edges are taken as straight across each strip.
constexpr int strips = 2;

// The mean of clamp (v, 0, 1) while v runs evenly from a to b.
float meanClampedRamp (float a, float b) noexcept
{
    const auto integral = [] (float v) { return v <= 0.0f ? 0.0f : (v >= 1.0f ? v - 0.5f : 0.5f * v * v); };

    if (std::abs (b - a) < 1.0e-4f)
        return std::clamp (0.5f * (a + b), 0.0f, 1.0f);
    return (integral (b) - integral (a)) / (b - a);
}

// Narrows top (the least y) or bottom (the greatest y) at every sample the segment from p to q
// spans; sample m sits at x = m / strips.
void spanEdge (juce::Point<float> p, juce::Point<float> q, std::vector<float>& edge, bool upper) noexcept
{
    if (q.x < p.x)
        std::swap (p, q);
    if (q.x - p.x < 1.0e-6f)
        return;

    const int last = static_cast<int> (edge.size()) - 1;
    const int from = std::max (0, static_cast<int> (std::ceil (p.x * strips)));
    const int to = std::min (last, static_cast<int> (std::floor (q.x * strips)));
    const float slope = (q.y - p.y) / (q.x - p.x);

    for (int m = from; m <= to; ++m)
    {
        const float y = p.y + (static_cast<float> (m) / strips - p.x) * slope;
        auto& e = edge[static_cast<size_t> (m)];
        e = upper ? std::min (e, y) : std::max (e, y);
    }
}

// The round cap at a line's end: a disc of radius r.
void spanDisc (juce::Point<float> c, float r, std::vector<float>& top, std::vector<float>& bottom) noexcept
{
    const int last = static_cast<int> (top.size()) - 1;
    const int from = std::max (0, static_cast<int> (std::ceil ((c.x - r) * strips)));
    const int to = std::min (last, static_cast<int> (std::floor ((c.x + r) * strips)));

    for (int m = from; m <= to; ++m)
    {
        const float dx = static_cast<float> (m) / strips - c.x;
        const float half = std::sqrt (std::max (r * r - dx * dx, 0.0f));
        top[static_cast<size_t> (m)] = std::min (top[static_cast<size_t> (m)], c.y - half);
        bottom[static_cast<size_t> (m)] = std::max (bottom[static_cast<size_t> (m)], c.y + half);
    }
}
} // namespace

void MeshWaveRaster::draw (juce::Graphics& g, std::initializer_list<MeshWave> waves)
{
    if (LayerImage::isPaintingDirect())
    {
        for (const auto& wave : waves)
            drawResonantMeshWave (g, wave);
        return;
    }

    const auto area = g.getClipBounds();
    if (area.isEmpty())
        return;

    const float s = g.getInternalContext().getPhysicalPixelScaleFactor();
    const int w = std::max (1, static_cast<int> (std::ceil (static_cast<float> (area.getWidth()) * s)));
    const int h = std::max (1, static_cast<int> (std::ceil (static_cast<float> (area.getHeight()) * s)));

    if (image.isValid() && image.getWidth() == w && image.getHeight() == h)
        image.clear (image.getBounds());
    else
        image = juce::Image (juce::Image::ARGB, w, h, true);

    {
        juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readWrite);
        blendInto (pixels, area.getPosition().toFloat(), s, waves);
    }

    const juce::Graphics::ScopedSaveState saved (g);
    g.setOpacity (1.0f);
    g.drawImageTransformed (image, juce::AffineTransform::scale (1.0f / s)
                                       .translated (static_cast<float> (area.getX()), static_cast<float> (area.getY())));
}

void MeshWaveRaster::blendInto (juce::Image::BitmapData& pixels, juce::Point<float> pixelOrigin, float pixelScale,
                                std::initializer_list<MeshWave> waves)
{
    if (pixels.width <= 0 || pixels.height <= 0)
        return;

    origin = pixelOrigin;
    scale = pixelScale;
    top.resize (static_cast<size_t> (pixels.width * strips + 1));
    bottom.resize (top.size());
    coverage.resize (static_cast<size_t> (pixels.height + 1));

    const bool rgb = pixels.pixelFormat == juce::Image::RGB;
    for (const auto& wave : waves)
        forEachMeshWaveLine (wave, [&] (const MeshWaveLine& line)
        {
            if (rgb)
            {
                strokeLine<juce::PixelRGB> (line, line.glowColour, line.glowWidth, pixels);
                strokeLine<juce::PixelRGB> (line, line.coreColour, line.coreWidth, pixels);
            }
            else
            {
                strokeLine<juce::PixelARGB> (line, line.glowColour, line.glowWidth, pixels);
                strokeLine<juce::PixelARGB> (line, line.coreColour, line.coreWidth, pixels);
            }
        });
}

template <typename Pixel>
void MeshWaveRaster::strokeLine (const MeshWaveLine& line, juce::Colour colour, float width,
                                 juce::Image::BitmapData& pixels)
{
    // The line in the image's pixels.
    std::array<juce::Point<float>, MeshWaveLine::segments + 1> p;
    for (size_t i = 0; i < p.size(); ++i)
        p[i] = { (line.points[i].x - origin.x) * scale, (line.points[i].y - origin.y) * scale };
    const float r = 0.5f * width * scale;

    std::fill (top.begin(), top.end(), std::numeric_limits<float>::max());
    std::fill (bottom.begin(), bottom.end(), std::numeric_limits<float>::lowest());

    // The stroke's outline: each segment moved out by r on either side, the ends of neighbouring
    // segments joined straight (on the inner side of a bend these pieces fall inside the stroke).
    // Where the line bends enough for the round join to stand out from that straight join by a
    // hundredth of a pixel (a plucked peak), the join's disc is added.
    juce::Point<float> lastUp, lastDown, lastDirection;
    for (size_t i = 0; i + 1 < p.size(); ++i)
    {
        const auto d = p[i + 1] - p[i];
        const float length = std::hypot (d.x, d.y);
        if (length <= 0.0f)
            continue;

        const juce::Point<float> direction { d.x / length, d.y / length };
        const juce::Point<float> n { r * direction.y, -r * direction.x }; // towards smaller y
        const auto up0 = p[i] + n, up1 = p[i + 1] + n, down0 = p[i] - n, down1 = p[i + 1] - n;
        if (i > 0)
        {
            spanEdge (lastUp, up0, top, true);
            spanEdge (lastDown, down0, bottom, false);

            const float cosTurn = direction.x * lastDirection.x + direction.y * lastDirection.y;
            if (r * (1.0f - std::sqrt (std::max (0.5f * (1.0f + cosTurn), 0.0f))) > 0.01f)
                spanDisc (p[i], r, top, bottom);
        }
        spanEdge (up0, up1, top, true);
        spanEdge (down0, down1, bottom, false);
        lastUp = up1;
        lastDown = down1;
        lastDirection = direction;
    }
    spanDisc (p.front(), r, top, bottom);
    spanDisc (p.back(), r, top, bottom);

    const auto source = juce::PixelARGB (colour.getPixelARGB());
    const int h = pixels.height;

    uint8_t* const base = pixels.data;
    const int lineStride = pixels.lineStride, pixelStride = pixels.pixelStride;
    const auto pixelAt = [=] (int column, int row)
    {
        return reinterpret_cast<Pixel*> (base + row * lineStride + column * pixelStride);
    };
    const auto blendRow = [&] (int column, int row, float covered)
    {
        const int level = static_cast<int> (covered * 255.0f + 0.5f);
        if (level >= 255)
            pixelAt (column, row)->blend (source);
        else if (level > 0)
            pixelAt (column, row)->blend (source, static_cast<juce::uint32> (level));
    };

    // The share of the row's pixel below the edge through samples m .. m + strips, or above it.
    const auto meanBelow = [] (const std::vector<float>& edge, size_t m0, float y)
    {
        float sum = 0.0f;
        for (size_t m = m0; m < m0 + strips; ++m)
            sum += meanClampedRamp (edge[m] - y, edge[m + 1] - y);
        return sum * (1.0f / strips);
    };

    for (int column = 0; column < pixels.width; ++column)
    {
        const size_t m0 = static_cast<size_t> (column * strips);
        float tMin = std::numeric_limits<float>::max(), tMax = std::numeric_limits<float>::lowest();
        float bMin = tMin, bMax = tMax;
        bool whole = true;
        for (size_t m = m0; m <= m0 + strips; ++m)
        {
            if (top[m] > bottom[m])
            {
                whole = false; // the stroke ends within this column
                continue;
            }
            tMin = std::min (tMin, top[m]);
            tMax = std::max (tMax, top[m]);
            bMin = std::min (bMin, bottom[m]);
            bMax = std::max (bMax, bottom[m]);
        }
        if (tMin > bMax)
            continue;

        const int rowFrom = std::max (0, static_cast<int> (std::floor (tMin)));
        const int rowTo = std::min (h, static_cast<int> (std::ceil (bMax)));
        const int topRowsEnd = static_cast<int> (std::ceil (tMax));
        const int bottomRowsFrom = static_cast<int> (std::floor (bMin));

        if (whole && topRowsEnd <= bottomRowsFrom)
        {
            // The upper edge's rows, the rows the stroke fills, the lower edge's rows.
            for (int row = rowFrom; row < std::min (topRowsEnd, rowTo); ++row)
                blendRow (column, row, 1.0f - meanBelow (top, m0, static_cast<float> (row)));
            const int fullFrom = std::max (topRowsEnd, rowFrom), fullTo = std::min (bottomRowsFrom, rowTo);
            if (fullFrom < fullTo)
            {
                auto* pixel = reinterpret_cast<uint8_t*> (pixelAt (column, fullFrom));
                for (int row = fullFrom; row < fullTo; ++row, pixel += lineStride)
                    reinterpret_cast<Pixel*> (pixel)->blend (source);
            }
            for (int row = std::max (bottomRowsFrom, rowFrom); row < rowTo; ++row)
                blendRow (column, row, meanBelow (bottom, m0, static_cast<float> (row)));
            continue;
        }

        // A thin stroke with both edges in a row, or its end: strip by strip.
        if (rowFrom >= rowTo)
            continue;
        std::fill (coverage.begin(), coverage.begin() + (rowTo - rowFrom), 0.0f);

        for (size_t m = m0; m < m0 + strips; ++m)
        {
            const float ta = top[m], tb = top[m + 1], ba = bottom[m], bb = bottom[m + 1];
            if (ta > ba || tb > bb)
                continue; // the stroke does not reach across this strip

            const float stripTop = std::min (ta, tb), stripTopEnd = std::max (ta, tb);
            const float stripBottom = std::min (ba, bb), stripBottomEnd = std::max (ba, bb);
            const int from = std::max (rowFrom, static_cast<int> (std::floor (stripTop)));
            const int to = std::min (rowTo, static_cast<int> (std::ceil (stripBottomEnd)));

            for (int row = from; row < to; ++row)
            {
                const float y = static_cast<float> (row);
                const float belowTop = y + 1.0f <= stripTop ? 1.0f : (y >= stripTopEnd ? 0.0f : meanClampedRamp (ta - y, tb - y));
                const float belowBottom = y + 1.0f <= stripBottom ? 1.0f
                                                                  : (y >= stripBottomEnd ? 0.0f : meanClampedRamp (ba - y, bb - y));
                coverage[static_cast<size_t> (row - rowFrom)] += (belowBottom - belowTop) * (1.0f / strips);
            }
        }

        for (int row = rowFrom; row < rowTo; ++row)
            blendRow (column, row, coverage[static_cast<size_t> (row - rowFrom)]);
    }
}
} // namespace ondrelis::editor
