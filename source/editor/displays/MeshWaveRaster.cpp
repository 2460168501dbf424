#include "editor/displays/MeshWaveRaster.h"

#include "editor/LayerImage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>
#include <utility>

// The eight-lane vectors of the AVX2 tiles are passed only between functions inlined into it.
#if defined(__GNUC__) && ! defined(__clang__)
 #pragma GCC diagnostic ignored "-Wpsabi"
#endif

namespace ondrelis::editor
{
namespace
{
// Strips per pixel column: a stroke's edges are sampled at each strip's ends and taken as straight
// across it. A line's core is sampled at every half column; its glow, wide (three units or more
// to either side) and faint, at every column: at the design size and larger its round ends and
// joins are flat enough there that the straight pieces stay within a twentieth of a pixel of them.
constexpr int coreStrips = 2, glowStrips = 1, mostStrips = std::max (coreStrips, glowStrips);

// Pixel columns per tile: the coverage of a tile's row is computed for its columns side by side,
// four of them with SSE2 or NEON, eight where AVX2 is at hand.
constexpr int baseLanes = 4, wideLanes = 8;

constexpr float unset = std::numeric_limits<float>::max();

// Portable vectors of N lanes: floats or ints, one per column, and as many bytes as N ARGB pixels
// hold, also as words and as longs.
template <int N>
struct Lanes
{
    using Floats [[gnu::vector_size (4 * N)]] = float;
    using Ints [[gnu::vector_size (4 * N)]] = std::int32_t;
    using Words [[gnu::vector_size (4 * N)]] = std::uint16_t;
    using Bytes [[gnu::vector_size (4 * N)]] = std::uint8_t;
    using Longs [[gnu::vector_size (4 * N)]] = std::uint64_t;
};

template <typename V>
V vmin (V a, V b) noexcept { return a < b ? a : b; }
template <typename V>
V vmax (V a, V b) noexcept { return a > b ? a : b; }

template <typename To, typename From>
To reinterpret (From v) noexcept
{
    static_assert (sizeof (To) == sizeof (From));
    To to;
    std::memcpy (&to, &v, sizeof (to));
    return to;
}

// Lane i of the result is lane i ^ step of v.
template <std::size_t step, typename V, std::size_t... I>
V swapLanes (V v, std::index_sequence<I...>) noexcept
{
    return __builtin_shufflevector (v, v, (I ^ step)...);
}

// The least of the float lanes, halving the vector at each step.
template <std::size_t step, typename V>
float lowestOf (V v) noexcept
{
    if constexpr (step == 0)
        return v[0];
    else
        return lowestOf<step / 2> (vmin (v, swapLanes<step> (v, std::make_index_sequence<sizeof (V) / 4>())));
}

template <typename V>
float lowest (V v) noexcept { return lowestOf<sizeof (V) / 8> (v); }

// The integral of clamp (u, 0, 1) over u from 0 to v.
template <typename V>
V clampedIntegral (V v) noexcept
{
    const auto c = vmin (vmax (v, V {} + 0.0f), V {} + 1.0f);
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

// A stroke's edges at every sample, `strips` to a pixel column: sample m sits at x = m / strips (m
// times `step`), and the last is the image's right edge (the tiles read unset samples past it).
struct EdgeSamples
{
    float* top;
    float* bottom;
    int last;
    int strips;

    float step() const noexcept { return 1.0f / static_cast<float> (strips); } // exact: 1 or 1/2
};

using LinePoints = std::array<juce::Point<float>, MeshWaveLine::segments + 1>;
using Outline = MeshWaveRaster::Outline;
using OffsetLine = MeshWaveRaster::OffsetLine;

// The pieces of the strokes of radii r[k] around the line through p: per segment its offset lines,
// and the reach of every segment and disc, made monotone so that the pieces near a run of samples
// are found by moving two bounds along (the line's x grows, so this loses nothing).
template <size_t count>
void buildOutlines (const juce::Point<float>* p, size_t points, const std::array<float, count>& r,
                    const std::array<Outline*, count>& outlines)
{
    const size_t segments = points > 0 ? points - 1 : 0;
    for (auto* o : outlines)
    {
        o->upper.resize (segments);
        o->lower.resize (segments);
        o->segmentFrom.resize (segments);
        o->segmentTo.resize (segments);
        o->discFrom.resize (points);
        o->discTo.resize (points);
    }

    std::array<float, count> reachTo;
    reachTo.fill (-unset);
    for (size_t i = 0; i < segments; ++i)
    {
        const auto d = p[i + 1] - p[i];
        const float length = std::sqrt (d.x * d.x + d.y * d.y);
        const bool across = length > 0.0f && d.x >= 1.0e-6f;
        const juce::Point<float> normal = across ? juce::Point<float> { d.y / length, -d.x / length } // towards smaller y
                                                 : juce::Point<float>();
        const float slope = across ? d.y / d.x : 0.0f;
        for (size_t k = 0; k < count; ++k)
        {
            auto& o = *outlines[k];
            OffsetLine up, down;
            if (across)
            {
                const auto n = normal * r[k];
                up = { p[i].x + n.x, p[i + 1].x + n.x, p[i].x + n.x, p[i].y + n.y, slope };
                down = { p[i].x - n.x, p[i + 1].x - n.x, p[i].x - n.x, p[i].y - n.y, slope };
            }
            o.upper[i] = up;
            o.lower[i] = down;
            reachTo[k] = std::max ({ reachTo[k], up.to, down.to });
            o.segmentTo[i] = reachTo[k];
        }
    }

    for (size_t k = 0; k < count; ++k)
    {
        auto& o = *outlines[k];
        float reachFrom = unset;
        for (size_t i = segments; i-- > 0;)
        {
            reachFrom = std::min ({ reachFrom, o.upper[i].from, o.lower[i].from });
            o.segmentFrom[i] = reachFrom;
        }
        float discTo = -unset;
        for (size_t j = 0; j < points; ++j)
            o.discTo[j] = discTo = std::max (discTo, p[j].x + r[k]);
        float discFrom = unset;
        for (size_t j = points; j-- > 0;)
            o.discFrom[j] = discFrom = std::min (discFrom, p[j].x - r[k]);
    }
}

// The edges of the stroke of radius r around the line through p, whose pieces o holds, at the
// samples from `from` to `to` (and unset past the last), N side by side. The stroke is the union of
// a disc of radius r at every point (the round joins and ends) and of the band along every segment
// between its offset lines: at a sample its upper edge is the least y of these pieces there and
// its lower edge the greatest.
template <int N>
void findEdges (const Outline& o, const juce::Point<float>* p, float r, const EdgeSamples& e, int from, int to) noexcept
{
    using Floats = typename Lanes<N>::Floats;
    using Ints = typename Lanes<N>::Ints;
    Ints lane {};
    for (int j = 0; j < N; ++j)
        lane[j] = j;

    const size_t segments = o.upper.size(), points = o.discFrom.size();
    const float rr = r * r, step = e.step();
    size_t segmentFrom = 0, segmentTo = 0, discFrom = 0, discTo = 0;
    for (int m = from; m <= to; m += N)
    {
        const Ints index = lane + m;
        const Floats x = __builtin_convertvector (index, Floats) * step;
        const float xa = x[0], xb = x[N - 1];
        while (segmentFrom < segments && o.segmentTo[segmentFrom] < xa)
            ++segmentFrom;
        while (segmentTo < segments && o.segmentFrom[segmentTo] <= xb)
            ++segmentTo;
        while (discFrom < points && o.discTo[discFrom] < xa)
            ++discFrom;
        while (discTo < points && o.discFrom[discTo] <= xb)
            ++discTo;

        Floats top = Floats {} + unset, bottom = Floats {} - unset;
        for (size_t i = segmentFrom; i < segmentTo; ++i)
        {
            const auto& up = o.upper[i];
            const auto& down = o.lower[i];
            const Floats upY = up.y + (x - up.x) * up.slope;
            const Floats downY = down.y + (x - down.x) * down.slope;
            top = (x >= up.from) & (x <= up.to) ? vmin (top, upY) : top;
            bottom = (x >= down.from) & (x <= down.to) ? vmax (bottom, downY) : bottom;
        }
        for (size_t j = discFrom; j < discTo; ++j)
        {
            const Floats dx = x - p[j].x;
            const Floats h2 = rr - dx * dx;
            const Floats clear = vmax (h2, Floats {});
            Floats half;
            for (int k = 0; k < N; ++k)
                half[k] = std::sqrt (clear[k]);
            const auto inside = (x >= p[j].x - r) & (x <= p[j].x + r);
            top = inside ? vmin (top, p[j].y - half) : top;
            bottom = inside ? vmax (bottom, p[j].y + half) : bottom;
        }

        const auto past = index > e.last;
        top = past ? Floats {} + unset : top;
        bottom = past ? Floats {} - unset : bottom;
        std::memcpy (e.top + m, &top, sizeof (top));
        std::memcpy (e.bottom + m, &bottom, sizeof (bottom));
    }
}

// Lanes picked from the concatenation of a and b: lane i takes lane stride * i + offset.
template <std::size_t stride, std::size_t offset, typename V, std::size_t... I>
V pickLanes (V a, V b, std::index_sequence<I...>) noexcept
{
    return __builtin_shufflevector (a, b, (stride * I + offset)...);
}

// One stroke across a tile's columns: for each strip the edges at its ends, and the rows it touches.
template <int N, int strips>
struct TileSpan
{
    using Floats = typename Lanes<N>::Floats;
    using Ints = typename Lanes<N>::Ints;
    static constexpr size_t stripCount = static_cast<size_t> (strips);

    // Each edge's samples (moved apart by a hair where the edge is flat across a strip) and per
    // strip its weight over its width: the weight is 1 / strips where the stroke spans the strip.
    struct Edge
    {
        std::array<Floats, stripCount + 1> sample;
        std::array<Floats, stripCount> scale, weight;

        // The mean share of the row's pixels below the edge, weighted by the strips spanned; exactly
        // the weight where the edge lies wholly below the row, so that it does not matter how many
        // columns a tile holds.
        Floats meanBelow (float y) const noexcept
        {
            auto lastBelow = sample[0] - y;
            auto lastIntegral = clampedIntegral (lastBelow);
            Floats sum {};
            for (size_t s = 0; s < stripCount; ++s)
            {
                const auto below = sample[s + 1] - y;
                const auto integral = clampedIntegral (below);
                sum += vmin (lastBelow, below) >= 1.0f ? weight[s] : scale[s] * (integral - lastIntegral);
                lastBelow = below;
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

    TileSpan (const float* top, const float* bottom, int column, int width, int height) noexcept
    {
        static_assert (strips == 1 || strips == 2);
        constexpr auto lanes = std::make_index_sequence<static_cast<size_t> (N)>();
        // Lane j holds column + j, whose samples are strips * (column + j) + k: with one strip the
        // column's sample and the next column's; with two the even samples, the odd ones and the
        // even ones but the first.
        // Each vector is read whole, straight into a register: copied through memory in smaller
        // pieces, its read would wait for those writes to land.
        const auto floatsAt = [] (const float* from)
        {
            Floats v;
            std::memcpy (&v, from, sizeof (v));
            return v;
        };
        const auto samples = [&] (const float* edge)
        {
            std::array<Floats, stripCount + 1> at;
            if constexpr (strips == 1)
            {
                at[0] = floatsAt (edge + column);
                at[1] = floatsAt (edge + column + 1);
            }
            else
            {
                // The tile's 2N samples, and the N after them.
                const auto* from = edge + column * strips;
                const auto first = floatsAt (from), second = floatsAt (from + N);
                at[0] = pickLanes<2, 0> (first, second, lanes);
                at[1] = pickLanes<2, 1> (first, second, lanes);
                at[2] = pickLanes<1, 1> (at[0], floatsAt (from + 2 * N), lanes);
            }
            return at;
        };
        auto t = samples (top), b = samples (bottom);

        // A sample is spanned where the stroke reaches it; the rest are set to 0 and weigh nothing.
        Ints columns {};
        for (int j = 0; j < N; ++j)
            columns[j] = column + j;
        const Ints inImage = columns < width;
        std::array<Ints, stripCount + 1> spanned;
        const Floats none {};
        Floats least = none + unset, topLeast = none + unset, bottomLeast = none + unset, mostLeast = none + unset;
        for (size_t k = 0; k <= stripCount; ++k)
        {
            spanned[k] = (t[k] <= b[k]) & inImage;
            t[k] = spanned[k] ? t[k] : none;
            b[k] = spanned[k] ? b[k] : none;
            least = spanned[k] ? vmin (least, t[k]) : least;
            topLeast = spanned[k] ? vmin (topLeast, -t[k]) : topLeast;
            bottomLeast = spanned[k] ? vmin (bottomLeast, b[k]) : bottomLeast;
            mostLeast = spanned[k] ? vmin (mostLeast, -b[k]) : mostLeast;
        }

        weightSum = none;
        std::array<Floats, stripCount> weight;
        for (size_t s = 0; s < stripCount; ++s)
        {
            weight[s] = (spanned[s] & spanned[s + 1]) ? none + 1.0f / strips : none;
            weightSum += weight[s];
        }
        const auto edge = [&weight, none] (std::array<Floats, stripCount + 1> e, Edge& to)
        {
            for (size_t s = 0; s < stripCount; ++s)
            {
                auto d = e[s + 1] - e[s];
                d = vmax (d, -d) < 1.0e-4f ? none + 1.0e-4f : d;
                e[s + 1] = e[s] + d;
                to.scale[s] = weight[s] / d;
            }
            to.sample = e;
            to.weight = weight;
        };
        edge (t, upper);
        edge (b, lower);

        if (-lowest (-weightSum) <= 0.0f)
            return;
        rowFrom = std::max (0, floorIndex (lowest (least)));
        topEnd = -floorIndex (lowest (topLeast));
        bottomFrom = floorIndex (lowest (bottomLeast));
        rowTo = std::min (height, -floorIndex (lowest (mostLeast)));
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
// in memory order) are worked on as two halves of words.
template <typename Pixel, int N>
struct TileBlend
{
    using L = Lanes<N>;
    using Floats = typename L::Floats;
    using Ints = typename L::Ints;
    using Words = typename L::Words;
    using Bytes = typename L::Bytes;
    using Row = std::array<Words, 2>;

    static constexpr size_t pixelBytes = sizeof (Pixel);
    static constexpr size_t bytes = N * pixelBytes;
    static constexpr size_t halfWords = 2 * N;
    Row source {}, alpha {};

    explicit TileBlend (juce::PixelARGB colour) noexcept
    {
        Pixel pixel;
        pixel.set (colour);
        std::array<std::uint8_t, pixelBytes> channels;
        std::memcpy (channels.data(), &pixel, pixelBytes);
        for (size_t k = 0; k < bytes; ++k)
            source[k / halfWords][k % halfWords] = channels[k % pixelBytes];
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
        const auto extra = reinterpret<Words> (level);
        const Words kept = 256 - ((extra * alpha[half]) >> 8);
        return ((extra * source[half]) >> 8) + ((pixel * kept) >> 8);
    }

    // The colour over every pixel of the row at once.
    void fill (Row& pixels) const noexcept
    {
        const Words kept = 256 - alpha[0];
        pixels[0] = source[0] + ((pixels[0] * kept) >> 8);
        pixels[1] = source[1] + ((pixels[1] * kept) >> 8);
    }

    // The pixel each word of a half belongs to, for the low and the high word of each pair.
    template <size_t half, size_t high, size_t... I>
    static Ints pixelLevels (Ints level, std::index_sequence<I...>) noexcept
    {
        return __builtin_shufflevector (level, level, static_cast<int> (std::min<size_t> ((half * 2 * halfWords / 2 + 2 * I + high) / pixelBytes, N - 1))...);
    }

    // Each pixel's level (0..256), spread over the words of its channels.
    void blend (Row& pixels, Ints level) const noexcept
    {
        constexpr auto lanes = std::make_index_sequence<static_cast<size_t> (N)>();
        pixels[0] = blendHalf (pixels[0], pixelLevels<0, 0> (level, lanes) | (pixelLevels<0, 1> (level, lanes) << 16), 0);
        pixels[1] = blendHalf (pixels[1], pixelLevels<1, 0> (level, lanes) | (pixelLevels<1, 1> (level, lanes) << 16), 1);
    }

    // The span's rows of a tile whose top row's first pixel is at data: the rows the stroke fills at
    // once, the rest pixel by pixel.
    template <int strips>
    void blendSpan (const TileSpan<N, strips>& span, std::uint8_t* data, int lineStride, int count) const noexcept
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

    template <size_t offset, size_t... I>
    static Words widen (Bytes raw, std::index_sequence<I...>) noexcept
    {
        return __builtin_convertvector (__builtin_shufflevector (raw, raw, (offset + I)...), Words);
    }

    template <size_t... I>
    static Bytes narrowHalves (const Row& pixels, std::index_sequence<I...>) noexcept
    {
        return __builtin_shufflevector (reinterpret<Bytes> (pixels[0]), reinterpret<Bytes> (pixels[1]), (2 * I)...);
    }

    // The bytes of a tile's row: its first count pixels (all N but at the image's right edge). A
    // whole row of RGB pixels is read and written in longs (and an int), not through memory.
    static Row load (const std::uint8_t* data, int count) noexcept
    {
        Bytes raw {};
        if (count == N && pixelBytes == 4)
            std::memcpy (&raw, data, bytes);
        else if (count == N)
        {
            typename L::Longs longs {};
            for (size_t i = 0; i < bytes / 8; ++i)
            {
                std::uint64_t v;
                std::memcpy (&v, data + 8 * i, sizeof (v));
                longs[i] = v;
            }
            if constexpr (bytes % 8 != 0)
            {
                std::uint32_t v;
                std::memcpy (&v, data + bytes - 4, sizeof (v));
                longs[bytes / 8] = v;
            }
            raw = reinterpret<Bytes> (longs);
        }
        else
            std::memcpy (&raw, data, static_cast<size_t> (count) * pixelBytes);
        return widenRow (raw);
    }

    // A row's bytes as two halves of words.
    static Row widenRow (Bytes raw) noexcept
    {
        constexpr auto half = std::make_index_sequence<halfWords>();
        return { widen<0> (raw, half), widen<halfWords> (raw, half) };
    }

    static void store (std::uint8_t* data, int count, const Row& pixels) noexcept
    {
        const Bytes raw = narrowHalves (pixels, std::make_index_sequence<static_cast<size_t> (4 * N)>());
        if (count == N && pixelBytes == 4)
            std::memcpy (data, &raw, bytes);
        else if (count == N)
        {
            const auto longs = reinterpret<typename L::Longs> (raw);
            for (size_t i = 0; i < bytes / 8; ++i)
            {
                const std::uint64_t v = longs[i];
                std::memcpy (data + 8 * i, &v, sizeof (v));
            }
            if constexpr (bytes % 8 != 0)
            {
                const auto v = static_cast<std::uint32_t> (longs[bytes / 8]);
                std::memcpy (data + bytes - 4, &v, sizeof (v));
            }
        }
        else
            std::memcpy (data, &raw, static_cast<size_t> (count) * pixelBytes);
    }
};

// Premultiplied ARGB pixels blended over N pixels of a row as Pixel::blend does: every channel c
// becomes s + (c * (256 - a) >> 8), held at 255, s the source's channel and a its alpha.
template <typename Pixel, int N>
struct ImageBlend
{
    using Tile = TileBlend<Pixel, N>;
    using Bytes = typename Tile::Bytes;
    using Words = typename Tile::Words;
    using Row = typename Tile::Row;
    static constexpr size_t pixelBytes = Tile::pixelBytes;

    // Byte k of a row of Pixels takes this byte of the row of ARGB pixels as its source channel (the
    // channels lie in the same order in both), and this one as its alpha; bytes past the last RGB
    // pixel take the last pixel's.
    static constexpr int sourceByte (size_t k) noexcept
    {
        return static_cast<int> (std::min<size_t> (k / pixelBytes, N - 1) * 4 + k % pixelBytes);
    }

    static constexpr int alphaByte (size_t k) noexcept
    {
        return static_cast<int> (std::min<size_t> (k / pixelBytes, N - 1) * 4 + 3);
    }

    template <size_t... K>
    static Bytes sources (Bytes argb, std::index_sequence<K...>) noexcept
    {
        return __builtin_shufflevector (argb, argb, sourceByte (K)...);
    }

    template <size_t... K>
    static Bytes alphas (Bytes argb, std::index_sequence<K...>) noexcept
    {
        return __builtin_shufflevector (argb, argb, alphaByte (K)...);
    }

    static void blendRow (std::uint8_t* into, const std::uint8_t* from, int count) noexcept
    {
        Bytes argb {};
        if (count == N)
            std::memcpy (&argb, from, sizeof (argb));
        else
            std::memcpy (&argb, from, static_cast<size_t> (count) * 4);
        const auto longs = reinterpret<typename Lanes<N>::Longs> (argb);
        std::uint64_t any = 0;
        for (size_t i = 0; i < sizeof (longs) / 8; ++i)
            any |= longs[i];
        if (any == 0) // wholly clear: nothing changes
            return;

        constexpr auto all = std::make_index_sequence<static_cast<size_t> (4 * N)>();
        const Bytes source = sources (argb, all);
        const Bytes alpha = alphas (argb, all);

        const Row s = Tile::widenRow (source);
        const Row a = Tile::widenRow (alpha);
        auto pixels = Tile::load (into, count);
        for (size_t h = 0; h < 2; ++h)
        {
            const Words blended = s[h] + ((pixels[h] * (256 - a[h])) >> 8);
            pixels[h] = blended > 255 ? Words {} + 255 : blended;
        }
        Tile::store (into, count, pixels);
    }
};

// A line to draw: its points in the image's pixels, its strokes' radii, pieces and edges, and the
// pixel columns from columnFrom (a multiple of the tiles' width) to columnTo that its glow reaches.
struct LineStrokes
{
    const LinePoints& points;
    std::array<float, 2> radius;
    std::array<Outline*, 2> outlines;
    std::array<EdgeSamples, 2> edges;
    const MeshWaveLine& line;
    juce::Image::BitmapData& pixels;
    int columnFrom, columnTo;
};

// The samples a stroke's tiles read: from the first tile's left edge to past the last tile's right.
template <int N>
void findTileEdges (const Outline& o, const juce::Point<float>* p, float r, const EdgeSamples& e, int columnFrom,
                    int columnTo) noexcept
{
    findEdges<N> (o, p, r, e, columnFrom * e.strips, std::min (e.last, (columnTo + N) * e.strips));
}

// Finds both strokes' edges, then blends them over the tiles of N columns.
template <typename Pixel, int N>
void drawLine (const LineStrokes& strokes) noexcept
{
    const auto& [glow, core] = strokes.edges;
    for (size_t k = 0; k < 2; ++k)
        findTileEdges<N> (*strokes.outlines[k], strokes.points.data(), strokes.radius[k], strokes.edges[k],
                          strokes.columnFrom, strokes.columnTo);

    const TileBlend<Pixel, N> glowBlend (juce::PixelARGB (strokes.line.glowColour.getPixelARGB()));
    const TileBlend<Pixel, N> coreBlend (juce::PixelARGB (strokes.line.coreColour.getPixelARGB()));
    auto& pixels = strokes.pixels;

    for (int column = strokes.columnFrom; column < strokes.columnTo; column += N)
    {
        const TileSpan<N, glowStrips> glowSpan (glow.top, glow.bottom, column, pixels.width, pixels.height);
        const TileSpan<N, coreStrips> coreSpan (core.top, core.bottom, column, pixels.width, pixels.height);
        const int count = std::min (N, pixels.width - column);
        auto* data = pixels.data + column * static_cast<int> (sizeof (Pixel));
        glowBlend.blendSpan (glowSpan, data, pixels.lineStride, count);
        coreBlend.blendSpan (coreSpan, data, pixels.lineStride, count);
    }
}

// One stroke of a graph line to draw, as LineStrokes holds a wave line's two.
struct GraphStroke
{
    const std::vector<juce::Point<float>>& points;
    float radius;
    const Outline& outline;
    EdgeSamples edges;
    juce::PixelARGB colour;
    juce::Image::BitmapData& pixels;
    int columnFrom, columnTo;
};

template <typename Pixel, int N>
void drawGraph (const GraphStroke& stroke) noexcept
{
    findTileEdges<N> (stroke.outline, stroke.points.data(), stroke.radius, stroke.edges, stroke.columnFrom,
                      stroke.columnTo);

    const TileBlend<Pixel, N> blend (stroke.colour);
    auto& pixels = stroke.pixels;
    for (int column = stroke.columnFrom; column < stroke.columnTo; column += N)
    {
        const TileSpan<N, coreStrips> span (stroke.edges.top, stroke.edges.bottom, column, pixels.width, pixels.height);
        const int count = std::min (N, pixels.width - column);
        blend.blendSpan (span, pixels.data + column * static_cast<int> (sizeof (Pixel)), pixels.lineStride, count);
    }
}

// Where an image is blended: its pixels from (fromX, fromY) over those from (intoX, intoY), in a
// block of width by height.
struct ImageRegion
{
    int intoX, intoY, fromX, fromY, width, height;
};

// Blends the rows of premultiplied ARGB pixels over as many others, N at a time.
template <int N>
void blendImageRows (juce::Image::BitmapData& into, const juce::Image::BitmapData& from, bool rgb,
                     const ImageRegion& region) noexcept
{
    const int stride = rgb ? 3 : 4;
    for (int y = 0; y < region.height; ++y)
    {
        auto* to = into.getPixelPointer (region.intoX, region.intoY + y);
        const auto* source = from.getPixelPointer (region.fromX, region.fromY + y);
        for (int x = 0; x < region.width; x += N)
        {
            const int count = std::min (N, region.width - x);
            if (rgb)
                ImageBlend<juce::PixelRGB, N>::blendRow (to + x * stride, source + x * 4, count);
            else
                ImageBlend<juce::PixelARGB, N>::blendRow (to + x * stride, source + x * 4, count);
        }
    }
}

#if defined(__x86_64__) || defined(__i386__)
// The same with eight columns at a time, built for AVX2 and taken where the processor has it; lane
// by lane it does the very same arithmetic, so the picture is the same.
__attribute__ ((target ("avx2"), flatten)) void drawWideLine (const LineStrokes& strokes, bool rgb) noexcept
{
    if (rgb)
        drawLine<juce::PixelRGB, wideLanes> (strokes);
    else
        drawLine<juce::PixelARGB, wideLanes> (strokes);
}

__attribute__ ((target ("avx2"), flatten)) void drawWideGraph (const GraphStroke& stroke, bool rgb) noexcept
{
    if (rgb)
        drawGraph<juce::PixelRGB, wideLanes> (stroke);
    else
        drawGraph<juce::PixelARGB, wideLanes> (stroke);
}

__attribute__ ((target ("avx2"), flatten)) void blendWideImage (juce::Image::BitmapData& into,
                                                                 const juce::Image::BitmapData& from, bool rgb,
                                                                 const ImageRegion& region) noexcept
{
    blendImageRows<wideLanes> (into, from, rgb, region);
}

bool wideLanesAvailable() noexcept
{
    static const bool available = []
    {
        __builtin_cpu_init();
        return __builtin_cpu_supports ("avx2") != 0;
    }();
    return available;
}
#else
void drawWideLine (const LineStrokes&, bool) noexcept {}
void drawWideGraph (const GraphStroke&, bool) noexcept {}
void blendWideImage (juce::Image::BitmapData&, const juce::Image::BitmapData&, bool, const ImageRegion&) noexcept {}
bool wideLanesAvailable() noexcept { return false; }
#endif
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
    const auto samples = static_cast<size_t> ((pixels.width + 2 * wideLanes) * mostStrips);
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

void MeshWaveRaster::blendGraph (juce::Image::BitmapData& pixels, juce::Point<float> pixelOrigin, float pixelScale,
                                 const std::vector<juce::Point<float>>& points, juce::Colour colour, float width)
{
    if (pixels.width <= 0 || pixels.height <= 0 || points.size() < 2)
        return;

    const auto samples = static_cast<size_t> ((pixels.width + 2 * wideLanes) * mostStrips);
    core.top.resize (samples, unset);
    core.bottom.resize (samples, -unset);

    graphPoints.resize (points.size());
    for (size_t i = 0; i < points.size(); ++i)
        graphPoints[i] = { (points[i].x - pixelOrigin.x) * pixelScale, (points[i].y - pixelOrigin.y) * pixelScale };

    const bool wide = wideLanesAvailable();
    const int lanes = wide ? wideLanes : baseLanes;
    const float radius = 0.5f * width * pixelScale;
    const int columnFrom = std::max (0, floorIndex (graphPoints.front().x - radius - 1.0f)) / lanes * lanes;
    const int columnTo = std::min (pixels.width, ceilIndex (graphPoints.back().x + radius + 1.0f));
    if (columnFrom >= columnTo)
        return;

    buildOutlines<1> (graphPoints.data(), graphPoints.size(), { radius }, { &coreOutline });
    const bool rgb = pixels.pixelFormat == juce::Image::RGB;
    const GraphStroke stroke { graphPoints, radius, coreOutline,
                               EdgeSamples { core.top.data(), core.bottom.data(), coreStrips * pixels.width, coreStrips },
                               juce::PixelARGB (colour.getPixelARGB()), pixels, columnFrom, columnTo };
    if (wide)
        drawWideGraph (stroke, rgb);
    else if (rgb)
        drawGraph<juce::PixelRGB, baseLanes> (stroke);
    else
        drawGraph<juce::PixelARGB, baseLanes> (stroke);
}

void MeshWaveRaster::blendImage (juce::Image::BitmapData& into, const juce::Image::BitmapData& from)
{
    jassert (from.width == into.width && from.height == into.height);
    blendImageAt (into, from, {});
}

void MeshWaveRaster::blendImageAt (juce::Image::BitmapData& into, const juce::Image::BitmapData& from, juce::Point<int> at)
{
    jassert (from.pixelFormat == juce::Image::ARGB);
    const auto shown = juce::Rectangle<int> (at.x, at.y, from.width, from.height)
                           .getIntersection ({ 0, 0, into.width, into.height });
    if (shown.isEmpty())
        return;

    const ImageRegion region { shown.getX(), shown.getY(), shown.getX() - at.x, shown.getY() - at.y, shown.getWidth(),
                               shown.getHeight() };
    const bool rgb = into.pixelFormat == juce::Image::RGB;
    if (wideLanesAvailable())
        blendWideImage (into, from, rgb, region);
    else
        blendImageRows<baseLanes> (into, from, rgb, region);
}

template <typename Pixel>
void MeshWaveRaster::blendLine (const MeshWaveLine& line, juce::Image::BitmapData& pixels)
{
    // The line in the image's pixels.
    LinePoints p;
    for (size_t i = 0; i < p.size(); ++i)
        p[i] = { (line.points[i].x - origin.x) * scale, (line.points[i].y - origin.y) * scale };

    // The tiles the glow (the wider stroke) reaches.
    const bool wide = wideLanesAvailable();
    const int lanes = wide ? wideLanes : baseLanes;
    const int width = pixels.width;
    const float reach = 0.5f * std::max (line.glowWidth, line.coreWidth) * scale + 1.0f;
    const int columnFrom = std::max (0, floorIndex (p.front().x - reach)) / lanes * lanes;
    const int columnTo = std::min (width, ceilIndex (p.back().x + reach));
    if (columnFrom >= columnTo)
        return;

    const std::array<float, 2> radius { 0.5f * line.glowWidth * scale, 0.5f * line.coreWidth * scale };
    buildOutlines<2> (p.data(), p.size(), radius, { &glowOutline, &coreOutline });
    const LineStrokes strokes { p, radius, { &glowOutline, &coreOutline },
                                { EdgeSamples { glow.top.data(), glow.bottom.data(), glowStrips * width, glowStrips },
                                  EdgeSamples { core.top.data(), core.bottom.data(), coreStrips * width, coreStrips } },
                                line, pixels, columnFrom, columnTo };
    if (wide)
        drawWideLine (strokes, std::is_same_v<Pixel, juce::PixelRGB>);
    else
        drawLine<Pixel, baseLanes> (strokes);
}
} // namespace ondrelis::editor
