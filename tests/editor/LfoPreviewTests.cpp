/*
 * Tests the free functions behind the LFO preview, from the single-point values (unit wave per
 * shape, bend, biased and clamped target, dot value, live phase, caption) to the smoothed curve
 * and the drawn panel. The numeric tests work each expectation out by hand from the same formulas.
 * The drawing tests render into fresh transparent images and compare them pixel by pixel over an
 * area, so they test only whether two settings draw the same thing, never particular colours.
 */
#include <gtest/gtest.h>

#include "editor/pages/LfoPreview.h"

#include <cmath>

namespace
{
using namespace ondrelis::editor;

constexpr float twoPi = juce::MathConstants<float>::twoPi;

// Paints with draw into a new ARGB image of the given size, cleared to transparent at creation.
juce::Image drawn (int width, int height, const std::function<void (juce::Graphics&)>& draw)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    draw (g);
    return image;
}

// True only if every pixel in the area is exactly equal; the first differing pixel ends the scan.
bool samePixelsIn (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
{
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}

// The accent colour handed to every draw call, so that it never causes a difference between two
// drawings.
const juce::Colour accent { 230, 157, 84 };

TEST (LfoPreview, UnitWavesByShapeWithUnknownShapesAsSineOrSteps)
{
    // Each unit wave runs from 0 to 1. The sine at p = 0.25 peaks at 1 and starts from 0.5; shape
    // 1 climbs to 1 at p = 0.5 and comes back; shape 2 returns p itself.
    struct Case { int shape; float p; float expected; };
    // For the steps, p = 0.2 gives 0.2 × 16 = 3.2, which floors to step 3 and holds the sine at
    // 3/16. Shape 7 gives the same value as shape 3, and -1 gives the sine.
    const Case cases[] = {
        { 0, 0.25f, 1.0f },  { 0, 0.75f, 0.0f },  { 0, 0.0f, 0.5f },
        { -1, 0.25f, 1.0f }, // nothing selected draws the sine
        { 1, 0.0f, 0.0f },   { 1, 0.25f, 0.5f },  { 1, 0.5f, 1.0f },  { 1, 1.0f, 0.0f },
        { 2, 0.0f, 0.0f },   { 2, 0.3f, 0.3f },   { 2, 1.0f, 1.0f },
        // Sixteen steps: p = 0.2 holds the value of step 3 of 16.
        { 3, 0.2f, 0.5f * std::sin (twoPi * 3.0f / 16.0f) + 0.5f },
        { 7, 0.2f, 0.5f * std::sin (twoPi * 3.0f / 16.0f) + 0.5f },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (lfoPreviewUnitWave (c.shape, c.p), c.expected, 1.0e-5f) << "shape " << c.shape << " p " << c.p;
}

TEST (LfoPreview, BendRaisesOrMirrorsThePowerAndLeavesTheMiddleAlone)
{
    // A bend of 0.5 leaves u as it is, a bend of 1 gives u to the fifth power, and a bend of 0
    // gives the mirror image, 1 − (1 − u)^5, so both ends stay at 0 and 1.
    for (const float u : { 0.0f, 0.2f, 0.5f, 0.9f, 1.0f })
    {
        EXPECT_FLOAT_EQ (lfoPreviewBend (u, 0.5f), u);
        EXPECT_NEAR (lfoPreviewBend (u, 1.0f), std::pow (u, 5.0f), 1.0e-6f);
        EXPECT_NEAR (lfoPreviewBend (u, 0.0f), 1.0f - std::pow (1.0f - u, 5.0f), 1.0e-6f);
    }
    // Within the dead zone around the middle nothing bends.
    EXPECT_FLOAT_EQ (lfoPreviewBend (0.3f, 0.5004f), 0.3f);
}

TEST (LfoPreview, BiasLiftsTheWaveBeforeTheClamp)
{
    // Saw at p: 2p - 1 + 0.6 with bias 1, clamped at +1.
    EXPECT_NEAR (lfoPreviewTarget (2, 0.1f, 0.5f, 1.0f), -0.2f, 1.0e-5f);
    EXPECT_FLOAT_EQ (lfoPreviewTarget (2, 0.9f, 0.5f, 1.0f), 1.0f);
    // Bias 0.5 adds nothing and leaves −0.8. Bias 0 lowers it by 0.6 to −1.4, which clamps to −1.
    EXPECT_NEAR (lfoPreviewTarget (2, 0.1f, 0.5f, 0.0f), -1.0f, 1.0e-5f);
    EXPECT_NEAR (lfoPreviewTarget (2, 0.1f, 0.5f, 0.5f), -0.8f, 1.0e-5f);
}

TEST (LfoPreview, TheFollowerTracksAtOnceWithoutSmoothingAndAtFourteenHundredthsWithFull)
{
    // Depth 1 keeps the curve at full size, and phase 0.25 starts it a quarter of the way into the
    // saw.
    LfoPreviewSettings saw;
    saw.shapeIndex = 2;
    saw.phase = 0.25f;
    saw.depth = 1.0f;

    saw.smooth = 0.0f;
    const auto sharp = lfoPreviewCurve (saw);
    // With no smoothing each point is the raw saw at phase + t, where t = j / 159 runs from 0 to 1
    // over the points.
    for (int j = 0; j < lfoPreviewPointCount; ++j)
    {
        const float t = static_cast<float> (j) / 159.0f;
        const float p = std::fmod (0.25f + t, 1.0f);
        EXPECT_NEAR (sharp[static_cast<size_t> (j)], 2.0f * p - 1.0f, 1.0e-5f) << j;
    }

    saw.smooth = 1.0f;
    const auto smooth = lfoPreviewCurve (saw);
    // The follower starts on the first target, so the first point is unchanged. After that it
    // closes 0.14 of the gap to each new target.
    float y = lfoPreviewTarget (2, 0.25f, 0.5f, 0.5f);
    for (int j = 0; j < lfoPreviewPointCount; ++j)
    {
        const float t = static_cast<float> (j) / 159.0f;
        const float g = lfoPreviewTarget (2, std::fmod (0.25f + t, 1.0f), 0.5f, 0.5f);
        y = y + (g - y) * 0.14f;
        EXPECT_NEAR (smooth[static_cast<size_t> (j)], y, 1.0e-4f) << j;
    }

    // The saw's drop (three quarters along) is rounded off, not a jump to -1.
    const auto afterDrop = static_cast<size_t> (std::ceil (0.75f * 159.0f));
    // 0.75 × 159 = 119.25 rounds up to point 120. There p = 0.25 + 120/159 ≈ 1.0047, which wraps
    // to about 0.0047, so the raw saw sits near −0.99 while the follower is still coming down from
    // near +1.
    EXPECT_LT (sharp[afterDrop], -0.95f);
    EXPECT_GT (smooth[afterDrop], 0.0f);
}

TEST (LfoPreview, TheDotFollowsTheUnsmoothedWaveTimesDepth)
{
    // Depth 0.5 with full smoothing: the dot ignores smoothing, so at the sine's peak it reads 1 ×
    // 0.5.
    LfoPreviewSettings sine;
    sine.depth = 0.5f;
    sine.smooth = 1.0f;
    EXPECT_NEAR (lfoPreviewDotValue (sine, 0.25), 0.5f, 1.0e-5f);
    EXPECT_NEAR (lfoPreviewDotValue (sine, 1.25), 0.5f, 1.0e-5f); // only the fraction counts
    sine.phase = 0.5f;
    // Phase 0.5 moves a quarter cycle in to the trough, which gives −0.5.
    EXPECT_NEAR (lfoPreviewDotValue (sine, 0.25), -0.5f, 1.0e-5f);
    sine.depth = 0.0f;
    EXPECT_FLOAT_EQ (lfoPreviewDotValue (sine, 0.25), 0.0f);
}

TEST (LfoPreview, LivePhaseHoldsTheRateTo0001To20Hz)
{
    // Each phase is seconds × rate, with the rate held to 0.001–20 Hz, wrapped into [0, 1). For
    // example 250 × 0.001 = 0.25, 0.01 × 20 = 0.2, and 86400.125 × 2 = 172800.25 → 0.25. A time of
    // −0.25 s at 1 Hz wraps up to 0.75.
    struct Case { double seconds; double rate; double expected; };
    const Case cases[] = {
        { 250.0, 0.0, 0.25 },     // Rate 0 runs at 0.001 Hz
        { 0.01, 50.0, 0.2 },      // above 20 runs at 20 Hz
        { 2.5, 0.1, 0.25 },
        { 3600.0 * 24.0 + 0.125, 2.0, 0.25 }, // a day of clock still resolves an eighth of a second
        { -0.25, 1.0, 0.75 },     // a negative remainder wraps
    };
    for (const auto& c : cases)
        EXPECT_NEAR (lfoLivePhase (c.seconds, c.rate), c.expected, 1.0e-9) << c.seconds << " s at " << c.rate;
}

TEST (LfoPreview, CaptionNamesTitleShapeAndRoundedDepth)
{
    // Shape −1 names SINE and shape 9 names STEPPED, as in the unit wave. Depth shows as a rounded
    // percent, and 12.5 rounds to 12.
    EXPECT_EQ (lfoPreviewCaption ("LFO 1", 0, 0.1f), "LFO 1 / SINE / AMP 10%");
    EXPECT_EQ (lfoPreviewCaption ("LFO 2", -1, 0.03f), "LFO 2 / SINE / AMP 3%");
    EXPECT_EQ (lfoPreviewCaption ("LFO 3", 3, 0.0f), "LFO 3 / STEPPED / AMP 0%");
    EXPECT_EQ (lfoPreviewCaption ("LFO 3", 9, 0.125f), "LFO 3 / STEPPED / AMP 12%"); // ties to even
    EXPECT_EQ (lfoPreviewCaption ("LFO 1", 2, 1.0f), "LFO 1 / SAW / AMP 100%");
}

TEST (LfoPreview, DepthZeroDrawsTheSameFlatLineForEveryShape)
{
    // The plot area stops where the caption starts, so the caption text is left out of the
    // comparisons.
    const juce::Rectangle<int> panel (0, 0, 235, 80);
    const auto plot = lfoPreviewGeometry (panel);
    const juce::Rectangle<int> plotArea (0, 0, 235, plot.caption.getY());

    // Both settings differ in shape, phase and bias but keep the default depth, the zero of the
    // test's name.
    LfoPreviewSettings a, b;
    a.shapeIndex = 0;
    b.shapeIndex = 2;
    b.phase = 0.4f;
    b.bias = 1.0f;
    const auto first = drawn (235, 80, [&] (juce::Graphics& g) { drawLfoPreview (g, panel, a, 0.3, "LFO 1", accent); });
    const auto second = drawn (235, 80, [&] (juce::Graphics& g) { drawLfoPreview (g, panel, b, 0.3, "LFO 1", accent); });
    EXPECT_TRUE (samePixelsIn (first, second, plotArea));

    // With depth the curve leaves the centre line.
    a.depth = 1.0f;
    const auto deep = drawn (235, 80, [&] (juce::Graphics& g) { drawLfoPreview (g, panel, a, 0.3, "LFO 1", accent); });
    EXPECT_FALSE (samePixelsIn (first, deep, plotArea));
}

TEST (LfoPreview, PanelsTooSmallForAPlotDrawThePanelAloneAndEmptyOnesNothing)
{
    LfoPreviewSettings settings;
    settings.depth = 1.0f;
    // The first panel is one unit too narrow for a plot and the second one unit too short, so the
    // preview draws only the panel.
    const juce::Rectangle<int> sizes[] = { { 2, 2, 24, 80 }, { 2, 2, 120, 34 } };
    for (const auto& panel : sizes)
    {
        const auto preview = drawn (130, 90, [&] (juce::Graphics& g) {
            drawLfoPreview (g, panel, settings, 0.5, "LFO 1", accent);
        });
        const auto bare = drawn (130, 90, [&] (juce::Graphics& g) { drawLfoPreviewPanel (g, panel, accent); });
        EXPECT_TRUE (samePixelsIn (preview, bare, preview.getBounds())) << panel.toString();
        // The bare panel itself paints, so an equal result is not two blank images.
        EXPECT_NE (bare.getPixelAt (panel.getCentreX(), panel.getCentreY()).getAlpha(), 0);
    }

    // One unit more in each direction leaves room for a plot.
    const juce::Rectangle<int> roomy (2, 2, 25, 35);
    const auto preview = drawn (130, 90, [&] (juce::Graphics& g) {
        drawLfoPreview (g, roomy, settings, 0.5, "LFO 1", accent);
    });
    const auto bare = drawn (130, 90, [&] (juce::Graphics& g) { drawLfoPreviewPanel (g, roomy, accent); });
    EXPECT_FALSE (samePixelsIn (preview, bare, preview.getBounds()));

    const auto empty = drawn (130, 90, [&] (juce::Graphics& g) {
        drawLfoPreview (g, { 2, 2, 0, 80 }, settings, 0.5, "LFO 1", accent);
    });
    // A panel of zero width leaves the image fully transparent.
    EXPECT_TRUE (samePixelsIn (empty, juce::Image (juce::Image::ARGB, 130, 90, true), empty.getBounds()));
}

} // namespace
