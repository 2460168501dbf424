#include "editor/displays/MeshWaveRaster.h"

#include "editor/LayerImage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace ondrelis::editor
{
namespace
{
// Strips per pixel column: the span's edges are taken as straight across each strip.
constexpr int strips = 2;

// Pixel columns per tile: the coverage of a tile's row is computed for its columns side by side.
constexpr int lanes = 4;

// Portable vectors (SSE2, NEON): four floats or ints, and the bytes of four pixels as words.
using Floats = float __attribute__ ((vector_size (16)));
using Ints = std::int32_t __attribute__ ((vector_size (16)));
using Words = std::uint16_t __attribute__ ((vector_size (16)));
using Bytes = std::uint8_t __attribute__ ((vector_size (16)));
using Longs = std::uint64_t __attribute__ ((vector_size (16)));

constexpr float unset = std::numeric_limits<float>::max();

Floats splat (float v) noexcept { return Floats {} + v; }
Floats vmin (Floats a, Floats b) noexcept { return a < b ? a : b; }
Floats vmax (Floats a, Floats b) noexcept { return a > b ? a : b; }

float lowest (Floats v) noexcept
{
    v = vmin (v, __builtin_shufflevector (v, v, 2, 3, 0, 1));
    return vmin (v, __builtin_shufflevector (v, v, 1, 0, 3, 2))[0];
}

float highest (Floats v) noexcept
{
    v = vmax (v, __builtin_shufflevector (v, v, 2, 3, 0, 1));
    return vmax (v, __builtin_shufflevector (v, v, 1, 0, 3, 2))[0];
}

// The integral of clamp (u, 0, 1) over u from 0 to v.
Floats clampedIntegral (Floats v) noexcept
{
    const auto c = vmin (vmax (v, splat (0.0f)), splat (1.0f));
    return c * (v - 0.5f * c);
}

// ceil and floor for sample and row indices, held to well within an int's range; without branches.
int ceilIndex (float v) noexcept
{
    v = std::min (std::max (v, -1.0e6f), 1.0e6f);
    const int i = static_cast<int> (v);
    return i + static_cast<int> (static_cast<float> (i) < v);
}

int floorIndex (float v) noexcept
{
    v = std::min (std::max (v, -1.0e6f), 1.0e6f);
    const int i = static_cast<int> (v);
    return i - static_cast<int> (static_cast<float> (i) > v);
}

// A stroke's edges at every sample, two to a pixel column: sample m sits at x = m / strips. Past
// the last sample an edge may be written to there is room for a whole vector.
struct EdgeSamples
{
    float* top;
    float* bottom;
    int last;
};

// Narrows top (the least y) or bottom (the greatest y) to the line through (x, y) with the given
// slope at every sample from `from` to `to` (each sample on its own, with no chain of additions).
template <bool upper>
void narrow (float* edge, int from, int to, float x, float y, float slope) noexcept
{
    for (int m = from; m <= to; ++m)
    {
        const float at = y + (static_cast<float> (m) / strips - x) * slope;
        edge[m] = upper ? std::min (edge[m], at) : std::max (edge[m], at);
    }
}

// Narrows an edge at every sample the segment from p to q spans, given its slope.
template <bool upper>
void spanSegment (float* edge, int last, juce::Point<float> p, juce::Point<float> q, float slope) noexcept
{
    const int from = std::max (0, ceilIndex (p.x * strips));
    const int to = std::min (last, floorIndex (q.x * strips));
    if (from <= to)
        narrow<upper> (edge, from, to, p.x, p.y, slope);
}

// The same for a segment whose ends may come in either order and whose slope is not known (the
// short piece joining two offset segments, which mostly spans no sample at all).
template <bool upper>
void spanEdge (float* edge, int last, juce::Point<float> p, juce::Point<float> q) noexcept
{
    if (q.x < p.x)
        std::swap (p, q);
    if (q.x - p.x < 1.0e-6f)
        return;
    const int from = std::max (0, ceilIndex (p.x * strips));
    const int to = std::min (last, floorIndex (q.x * strips));
    if (from <= to)
        narrow<upper> (edge, from, to, p.x, p.y, (q.y - p.y) / (q.x - p.x));
}

// The round cap at a line's end: a disc of radius r.
void spanDisc (juce::Point<float> c, float r, const EdgeSamples& edges) noexcept
{
    const int from = std::max (0, ceilIndex ((c.x - r) * strips));
    const int to = std::min (edges.last, floorIndex ((c.x + r) * strips));

    for (int m = from; m <= to; ++m)
    {
        const float dx = static_cast<float> (m) / strips - c.x;
        const float half = std::sqrt (std::max (r * r - dx * dx, 0.0f));
        edges.top[m] = std::min (edges.top[m], c.y - half);
        edges.bottom[m] = std::max (edges.bottom[m], c.y + half);
    }
}

using LinePoints = std::array<juce::Point<float>, MeshWaveLine::segments + 1>;

// The outlines of the line's strokes of radii r[k]: each segment moved out by r on either side, the
// ends of neighbouring segments joined straight (on the inner side of a bend these pieces fall
// inside the stroke). Where the line bends enough for the round join to stand out from that
// straight join by a hundredth of a pixel (a plucked peak), the join's disc is added.
template <size_t count>
void traceEdges (const LinePoints& p, const std::array<float, count>& r, const std::array<EdgeSamples, count>& edges) noexcept
{
    std::array<juce::Point<float>, count> lastUp, lastDown;
    juce::Point<float> lastDirection;
    for (size_t i = 0; i + 1 < p.size(); ++i)
    {
        const auto d = p[i + 1] - p[i];
        const float length = std::sqrt (d.x * d.x + d.y * d.y);
        if (length <= 0.0f)
            continue;

        const juce::Point<float> direction { d.x / length, d.y / length };
        const bool across = d.x >= 1.0e-6f;
        const float slope = across ? d.y / d.x : 0.0f;
        const float bend = i > 0 ? 1.0f - std::sqrt (std::max (0.5f * (1.0f + direction.x * lastDirection.x
                                                                              + direction.y * lastDirection.y), 0.0f))
                                 : 0.0f;
        for (size_t k = 0; k < count; ++k)
        {
            const auto& e = edges[k];
            const juce::Point<float> n { r[k] * direction.y, -r[k] * direction.x }; // towards smaller y
            const auto up0 = p[i] + n, up1 = p[i + 1] + n, down0 = p[i] - n, down1 = p[i + 1] - n;
            if (i > 0)
            {
                spanEdge<true> (e.top, e.last, lastUp[k], up0);
                spanEdge<false> (e.bottom, e.last, lastDown[k], down0);
                if (r[k] * bend > 0.01f)
                    spanDisc (p[i], r[k], e);
            }
            if (across)
            {
                spanSegment<true> (e.top, e.last, up0, up1, slope);
                spanSegment<false> (e.bottom, e.last, down0, down1, slope);
            }
            lastUp[k] = up1;
            lastDown[k] = down1;
        }
        lastDirection = direction;
    }
    for (size_t k = 0; k < count; ++k)
    {
        spanDisc (p.front(), r[k], edges[k]);
        spanDisc (p.back(), r[k], edges[k]);
    }
}

// One stroke across a tile's columns: for each strip the edges at its ends, and the rows it touches.
struct TileSpan
{
    // Each edge's samples (moved apart by a hair where the edge is flat across a strip) and per
    // strip its weight over its width: the weight is 1 / strips where the stroke spans the strip.
    struct Edge
    {
        std::array<Floats, strips + 1> sample;
        std::array<Floats, strips> scale;

        // The mean share of the row's pixels below the edge, weighted by the strips spanned.
        Floats meanBelow (float y) const noexcept
        {
            auto lastIntegral = clampedIntegral (sample[0] - y);
            Floats sum = splat (0.0f);
            for (size_t s = 0; s < strips; ++s)
            {
                const auto integral = clampedIntegral (sample[s + 1] - y);
                sum += scale[s] * (integral - lastIntegral);
                lastIntegral = integral;
            }
            return sum;
        }
    };
    Edge upper, lower;
    Floats weightSum;
    int rowFrom = 0, rowTo = 0;
    int topEnd = 0;     // rows from here lie wholly below every upper edge
    int bottomFrom = 0; // rows before this lie wholly above every lower edge
    bool whole = false; // the stroke spans every strip of the tile
    TileSpan (const std::vector<float>& top, const std::vector<float>& bottom, int column, int width, int height) noexcept
    {
        const auto load = [] (const std::vector<float>& edge, size_t at)
        {
            Floats v;
            std::memcpy (&v, edge.data() + at, sizeof (v));
            return v;
        };
        // Lane j holds column + j, whose samples are strips * (column + j) + k.
        std::array<Floats, strips + 1> t, b;
        const size_t m = static_cast<size_t> (column * strips);
        const auto t0 = load (top, m), t1 = load (top, m + 4), t2 = load (top, m + 8);
        const auto b0 = load (bottom, m), b1 = load (bottom, m + 4), b2 = load (bottom, m + 8);
        t[0] = __builtin_shufflevector (t0, t1, 0, 2, 4, 6);
        t[1] = __builtin_shufflevector (t0, t1, 1, 3, 5, 7);
        t[2] = __builtin_shufflevector (t[0], t2, 1, 2, 3, 4);
        b[0] = __builtin_shufflevector (b0, b1, 0, 2, 4, 6);
        b[1] = __builtin_shufflevector (b0, b1, 1, 3, 5, 7);
        b[2] = __builtin_shufflevector (b[0], b2, 1, 2, 3, 4);

        // A sample is spanned where the stroke reaches it; the rest are set to 0 and weigh nothing.
        const Ints inImage = (Ints { 0, 1, 2, 3 } + column) < width;
        std::array<Ints, strips + 1> spanned;
        Floats least = splat (unset), most = splat (-unset), topMost = most, bottomLeast = least;
        for (size_t k = 0; k <= strips; ++k)
        {
            spanned[k] = (t[k] <= b[k]) & inImage;
            t[k] = spanned[k] ? t[k] : splat (0.0f);
            b[k] = spanned[k] ? b[k] : splat (0.0f);
            least = spanned[k] ? vmin (least, t[k]) : least;
            topMost = spanned[k] ? vmax (topMost, t[k]) : topMost;
            bottomLeast = spanned[k] ? vmin (bottomLeast, b[k]) : bottomLeast;
            most = spanned[k] ? vmax (most, b[k]) : most;
        }

        weightSum = splat (0.0f);
        std::array<Floats, strips> weight;
        for (size_t s = 0; s < strips; ++s)
        {
            weight[s] = (spanned[s] & spanned[s + 1]) ? splat (1.0f / strips) : splat (0.0f);
            weightSum += weight[s];
        }
        const auto edge = [&weight] (std::array<Floats, strips + 1> e, Edge& to)
        {
            for (size_t s = 0; s < strips; ++s)
            {
                auto d = e[s + 1] - e[s];
                d = vmax (d, -d) < 1.0e-4f ? splat (1.0e-4f) : d;
                e[s + 1] = e[s] + d;
                to.scale[s] = weight[s] / d;
            }
            to.sample = e;
        };
        edge (t, upper);
        edge (b, lower);

        if (highest (weightSum) <= 0.0f)
            return;
        // The four bounds at once: the least of each of least, -topMost, bottomLeast and -most over
        // the lanes, rounded down (the negated ones thereby up).
        const auto ab = __builtin_shufflevector (least, -topMost, 0, 4, 1, 5), cd = __builtin_shufflevector (bottomLeast, -most, 0, 4, 1, 5);
        const auto ef = __builtin_shufflevector (least, -topMost, 2, 6, 3, 7), gh = __builtin_shufflevector (bottomLeast, -most, 2, 6, 3, 7);
        const auto bound = vmin (vmin (__builtin_shufflevector (ab, cd, 0, 1, 4, 5), __builtin_shufflevector (ab, cd, 2, 3, 6, 7)),
                                 vmin (__builtin_shufflevector (ef, gh, 0, 1, 4, 5), __builtin_shufflevector (ef, gh, 2, 3, 6, 7)));
        const auto held = vmin (vmax (bound, splat (-1.0e6f)), splat (1.0e6f));
        const auto truncated = __builtin_convertvector (held, Ints);
        const auto floored = truncated + (__builtin_convertvector (truncated, Floats) > held);
        rowFrom = std::max (0, floored[0]);
        topEnd = -floored[1];
        bottomFrom = floored[2];
        rowTo = std::min (height, -floored[3]);
        whole = lowest (weightSum) >= 1.0f;
    }

    // The share of each column's pixel in the row that the stroke covers.
    Floats coverage (int row) const noexcept
    {
        const float y = static_cast<float> (row);
        auto covered = row >= bottomFrom ? lower.meanBelow (y) : weightSum;
        if (row < topEnd)
            covered -= upper.meanBelow (y);
        return covered;
    }
};

// Blends one colour over a tile row's pixels, each with its own coverage, as Pixel::blend does with
// an extra alpha: every channel c becomes e * s >> 8 + (c * (256 - (e * alpha >> 8)) >> 8), e the
// coverage in 0..256 and s the colour's premultiplied channel. The row's bytes (the pixels' channels
// in memory order) are worked on as two halves of eight words.
template <typename Pixel>
struct TileBlend
{
    static constexpr size_t pixelBytes = sizeof (Pixel);
    static constexpr size_t bytes = lanes * pixelBytes;
    std::array<Words, 2> source {}, alpha {};

    explicit TileBlend (juce::PixelARGB colour) noexcept
    {
        Pixel pixel;
        pixel.set (colour);
        std::array<std::uint8_t, pixelBytes> channels;
        std::memcpy (channels.data(), &pixel, pixelBytes);
        for (size_t k = 0; k < bytes; ++k)
            source[k / 8][k % 8] = channels[k % pixelBytes];
        alpha[0] = alpha[1] = Words {} + colour.getAlpha();
    }

    static Ints levels (Floats coverage) noexcept
    {
        auto level = __builtin_convertvector (coverage * 255.0f + 0.5f, Ints);
        level = level < 0 ? Ints {} : level;
        return level >= 255 ? Ints {} + 256 : level;
    }

    // The colour is premultiplied (no channel above its alpha), so no channel can pass 255.
    Words blendHalf (Words pixel, Ints level, size_t half) const noexcept
    {
        const Words extra = reinterpret<Words> (level);
        const Words kept = 256 - ((extra * alpha[half]) >> 8);
        return ((extra * source[half]) >> 8) + ((pixel * kept) >> 8);
    }

    // The colour over every pixel of the row at once.
    void fill (std::array<Words, 2>& pixels) const noexcept
    {
        const Words kept = 256 - alpha[0];
        pixels[0] = source[0] + ((pixels[0] * kept) >> 8);
        pixels[1] = source[1] + ((pixels[1] * kept) >> 8);
    }

    // Each pixel's level (0..256), spread over the words of its channels.
    void blend (std::array<Words, 2>& pixels, Ints level) const noexcept
    {
        if constexpr (pixelBytes == 4)
        {
            const auto pair = level | (level << 16);
            pixels[0] = blendHalf (pixels[0], __builtin_shufflevector (pair, pair, 0, 0, 1, 1), 0);
            pixels[1] = blendHalf (pixels[1], __builtin_shufflevector (pair, pair, 2, 2, 3, 3), 1);
        }
        else
        {
            static_assert (pixelBytes == 3);
            // Words 0 0 0 1 1 1 2 2 | 2 3 3 3, as pairs of pixels' levels.
            const auto low = __builtin_shufflevector (level, level, 0, 0, 1, 2) | (__builtin_shufflevector (level, level, 0, 1, 1, 2) << 16);
            const auto high = __builtin_shufflevector (level, level, 2, 3, 3, 3) | (__builtin_shufflevector (level, level, 3, 3, 3, 3) << 16);
            pixels[0] = blendHalf (pixels[0], low, 0);
            pixels[1] = blendHalf (pixels[1], high, 1);
        }
    }

    // The span's rows of a tile whose top row's first pixel is at data: the rows the stroke fills at
    // once, the rest pixel by pixel.
    void blendSpan (const TileSpan& span, std::uint8_t* data, int lineStride, int count) const noexcept
    {
        int fillFrom = span.rowTo, fillTo = span.rowTo;
        if (span.whole)
        {
            fillFrom = std::clamp (span.topEnd, span.rowFrom, span.rowTo);
            fillTo = std::clamp (span.bottomFrom, fillFrom, span.rowTo);
        }
        const auto blendRows = [&] (int from, int to)
        {
            for (int row = from; row < to; ++row)
            {
                auto* at = data + row * lineStride;
                auto pixels = load (at, count);
                blend (pixels, levels (span.coverage (row)));
                store (at, count, pixels);
            }
        };
        blendRows (span.rowFrom, fillFrom);
        for (int row = fillFrom; row < fillTo; ++row)
        {
            auto* at = data + row * lineStride;
            auto pixels = load (at, count);
            fill (pixels);
            store (at, count, pixels);
        }
        blendRows (fillTo, span.rowTo);
    }

    // The bytes of a tile's row: its first count pixels (all four but at the image's right edge).
    static std::array<Words, 2> load (const std::uint8_t* data, int count) noexcept
    {
        Bytes raw {};
        if (count == lanes && pixelBytes == 4)
            std::memcpy (&raw, data, bytes);
        else if (count == lanes)
        {
            // In two loads of a register's halves, not through memory.
            std::uint64_t low;
            std::uint32_t high;
            std::memcpy (&low, data, sizeof (low));
            std::memcpy (&high, data + sizeof (low), sizeof (high));
            raw = reinterpret<Bytes> (Longs { low, high });
        }
        else
            std::memcpy (&raw, data, static_cast<size_t> (count) * pixelBytes);
        return { __builtin_convertvector (__builtin_shufflevector (raw, raw, 0, 1, 2, 3, 4, 5, 6, 7), Words),
                 __builtin_convertvector (__builtin_shufflevector (raw, raw, 8, 9, 10, 11, 12, 13, 14, 15), Words) };
    }

    static void store (std::uint8_t* data, int count, const std::array<Words, 2>& pixels) noexcept
    {
        const auto low = reinterpret<Bytes> (pixels[0]), high = reinterpret<Bytes> (pixels[1]);
        const Bytes raw = __builtin_shufflevector (low, high, 0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30);
        if (count == lanes && pixelBytes == 4)
            std::memcpy (data, &raw, bytes);
        else if (count == lanes)
        {
            const auto halves = reinterpret<Longs> (raw);
            const std::uint64_t first = halves[0];
            const auto rest = static_cast<std::uint32_t> (halves[1]);
            std::memcpy (data, &first, sizeof (first));
            std::memcpy (data + sizeof (first), &rest, sizeof (rest));
        }
        else
            std::memcpy (data, &raw, static_cast<size_t> (count) * pixelBytes);
    }

private:
    template <typename To, typename From>
    static To reinterpret (From v) noexcept
    {
        static_assert (sizeof (To) == sizeof (From));
        To to;
        std::memcpy (&to, &v, sizeof (to));
        return to;
    }
};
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
    // Room for the samples of whole tiles past the last column, which stay unset.
    const auto samples = static_cast<size_t> ((pixels.width + 2 * lanes) * strips);
    static_assert (lanes * strips + strips + lanes <= 2 * lanes * strips);
    for (auto* edges : { &glow, &core })
    {
        edges->top.assign (samples, unset);
        edges->bottom.assign (samples, -unset);
    }

    const bool rgb = pixels.pixelFormat == juce::Image::RGB;
    jassert (pixels.pixelStride == (rgb ? 3 : 4));
    for (const auto& wave : waves)
        forEachMeshWaveLine (wave, [&] (const MeshWaveLine& line)
        {
            if (rgb)
                blendLine<juce::PixelRGB> (line, pixels);
            else
                blendLine<juce::PixelARGB> (line, pixels);
        });
}

template <typename Pixel>
void MeshWaveRaster::blendLine (const MeshWaveLine& line, juce::Image::BitmapData& pixels)
{
    // The line in the image's pixels.
    LinePoints p;
    for (size_t i = 0; i < p.size(); ++i)
        p[i] = { (line.points[i].x - origin.x) * scale, (line.points[i].y - origin.y) * scale };

    // The tiles the glow (the wider stroke) reaches; their samples start unset and are unset again
    // once blended.
    const int width = pixels.width, height = pixels.height;
    const float reach = 0.5f * std::max (line.glowWidth, line.coreWidth) * scale + 1.0f;
    const int columnFrom = std::max (0, static_cast<int> (std::floor (p.front().x - reach))) / lanes * lanes;
    const int columnTo = std::min (width, static_cast<int> (std::ceil (p.back().x + reach)));
    if (columnFrom >= columnTo)
        return;

    const int last = static_cast<int> (glow.top.size()) - lanes - 1;
    traceEdges<2> (p, { 0.5f * line.glowWidth * scale, 0.5f * line.coreWidth * scale },
                   { EdgeSamples { glow.top.data(), glow.bottom.data(), last }, EdgeSamples { core.top.data(), core.bottom.data(), last } });

    const TileBlend<Pixel> glowBlend (juce::PixelARGB (line.glowColour.getPixelARGB()));
    const TileBlend<Pixel> coreBlend (juce::PixelARGB (line.coreColour.getPixelARGB()));

    for (int column = columnFrom; column < columnTo; column += lanes)
    {
        const TileSpan glowSpan (glow.top, glow.bottom, column, width, height);
        const TileSpan coreSpan (core.top, core.bottom, column, width, height);
        const int count = std::min (lanes, width - column);
        auto* data = pixels.data + column * static_cast<int> (TileBlend<Pixel>::pixelBytes);
        glowBlend.blendSpan (glowSpan, data, pixels.lineStride, count);
        coreBlend.blendSpan (coreSpan, data, pixels.lineStride, count);
    }

    const auto from = static_cast<size_t> (columnFrom * strips);
    const auto to = static_cast<size_t> ((columnTo + lanes) * strips + 1);
    for (auto* edges : { &glow, &core })
    {
        std::fill (edges->top.begin() + static_cast<std::ptrdiff_t> (from), edges->top.begin() + static_cast<std::ptrdiff_t> (to), unset);
        std::fill (edges->bottom.begin() + static_cast<std::ptrdiff_t> (from), edges->bottom.begin() + static_cast<std::ptrdiff_t> (to), -unset);
    }
}
} // namespace ondrelis::editor
