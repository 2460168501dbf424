#pragma once

#include "editor/displays/ResonantField.h"

#include <juce_graphics/juce_graphics.h>

#include <initializer_list>
#include <limits>
#include <vector>

namespace ondrelis::editor
{
// Draws wave bundles the way drawResonantMeshWave strokes them, without building paths. Every line
// is a graph of y over x, so a round-jointed stroke of it covers, in each pixel column, one span
// between an upper and a lower edge: the edges are found, for runs of samples side by side, as the
// least and greatest y there of the stroke's pieces (each segment's offset lines and a disc at every
// point), and the pixels covered by the span are blended straight into an image, which is then put over the
// context in one blit. The coverage of each pixel is its area under the span, integrated over half-
// pixel strips for the core and over whole pixels for the wide and faint glow. The picture matches
// the stroked paths to within a few levels per channel (the paths round every stroke onto what lies
// beneath, the image only once), up to a dozen at a lone pixel on the tip of a sharp peak, where
// the stroker joins the outline with a few chords.
//
// A line's glow and core are blended in one pass over tiles of pixel columns (four, or eight where
// the processor has AVX2): row by row, the coverage of the tile's pixels is
// computed side by side and the pixels blended as words, the rows a stroke fills at once.
//
// One raster per display keeps its image and its buffers between frames.
class MeshWaveRaster
{
public:
    // Draws the bundles in order, inside the context's clip.
    void draw (juce::Graphics& g, std::initializer_list<MeshWave> waves);

    // Blends the bundles' lines, in order, straight into pixels (ARGB or RGB) whose top left corner
    // sits at `origin` in the waves' coordinates, `scale` pixels to a unit. Only those pixels change.
    void blendInto (juce::Image::BitmapData& pixels, juce::Point<float> origin, float scale,
                    std::initializer_list<MeshWave> waves);

    // Blends one line that is a graph of y over x (its points' x growing), stroked `width` wide in
    // `colour` with round joins and ends, into pixels as blendInto does.
    void blendGraph (juce::Image::BitmapData& pixels, juce::Point<float> origin, float scale,
                     const std::vector<juce::Point<float>>& points, juce::Colour colour, float width);

    // Blends premultiplied ARGB pixels over as many others (ARGB or RGB) exactly as the framework
    // draws an image at full opacity and at a whole-pixel position.
    static void blendImage (juce::Image::BitmapData& into, const juce::Image::BitmapData& from);

    // The same with the top left corner of `from` at `at` in `into`, only where they overlap.
    static void blendImageAt (juce::Image::BitmapData& into, const juce::Image::BitmapData& from, juce::Point<int> at);

    // A segment moved out to one side of the line by a stroke's radius: it spans x from `from` to
    // `to` (none when from > to, as for a segment that crosses no column) through (x, y) at `slope`.
    struct OffsetLine
    {
        float from = std::numeric_limits<float>::max(), to = -std::numeric_limits<float>::max();
        float x = 0.0f, y = 0.0f, slope = 0.0f;
    };

    // The pieces whose union is a stroke around a line: the offset lines of every segment above and
    // below it, and a disc at every point; with how far along x each segment and disc may reach,
    // made monotone (the least of those from here on, the greatest of those so far).
    struct Outline
    {
        std::vector<OffsetLine> upper, lower;
        std::vector<float> segmentFrom, segmentTo, discFrom, discTo;
    };

private:
    // A stroke's upper (least y) and lower edge at every sample, one or two to a pixel column.
    struct Edges
    {
        std::vector<float> top, bottom;
    };

    template <typename Pixel>
    void blendLine (const MeshWaveLine& line, juce::Image::BitmapData& pixels);

    juce::Image image;
    juce::Point<float> origin;
    float scale = 1.0f;
    Edges glow, core;
    Outline glowOutline, coreOutline;
    std::vector<juce::Point<float>> graphPoints;
};
} // namespace ondrelis::editor
