/*
 * Renders the resonant field drawers into offscreen images and checks their pixels. The panel draw
 * returns the plot rectangle that the bundles, particles and caption then draw into. drawFrame
 * chains all of them, so comparing two whole frames shows that drawing depends only on its inputs,
 * moves with phase and clamps each intensity. The remaining tests draw one part alone on a plot
 * placed at known coordinates and look for paint in chosen rows or at chosen pixels.
 */
#include "editor/displays/ResonantField.h"

#include "support/EditorPixels.h"

#include <gtest/gtest.h>

namespace editor = ondrelis::editor;
using quorin::test::anyPaintIn;
using quorin::test::drawnImage;
using quorin::test::samePixels;

namespace
{
// Pure red, so the caption test can find the level bar by reading a pixel's red channel.
const juce::Colour tint { 255, 0, 0 };

// The tests fill this by aggregate initialisation in field order: phase, energy, density, glow,
// level.
struct Frame
{
    float phase = 3.7f;
    float energy = 0.6f;
    float density = 0.4f;
    float glow = 0.5f;
    float level = 0.7f;
};

// A whole display frame: panel, two bundles, particles and a caption.
juce::Image drawFrame (const Frame& f)
{
    return drawnImage (240, 160, [&] (juce::Graphics& g) {
        // Every later draw goes into the plot this returns, so an empty panel leaves nothing for
        // them to draw into.
        const auto plot = editor::drawResonantFieldPanel (g, { 10.0f, 10.0f, 220.0f, 140.0f }, tint, f.energy);
        // By position, the fifth argument is the bundle's baseline and the sixth its line count:
        // 0.45 with 9 lines here, 0.6 with 5 lines and spikes below.
        editor::drawResonantMeshWave (g, { plot, f.phase, f.energy, f.density, 0.45f, 9, juce::Colours::orange,
                                            juce::Colours::cyan, 0.0f, f.glow, false });
        editor::drawResonantMeshWave (g, { plot, f.phase, f.energy, f.density, 0.6f, 5, juce::Colours::yellow,
                                            juce::Colours::white, 0.37f, f.glow, true });
        editor::drawResonantFieldParticles (g, plot, f.phase, f.energy, f.density, 1.3f, tint, 22, f.glow, 0.28f);
        editor::drawResonantFieldCaption (g, plot, tint, "Strike", "Exciter", f.level);
    });
}
} // namespace

TEST (ResonantField, PanelReturnsItsPlotArea)
{
    juce::Rectangle<float> plot;
    // The plot is the panel inset by 10 on each side and 8 above and below: (5 + 10, 6 + 8, 80 −
    // 20, 60 − 16) gives (15, 14, 60, 44).
    drawnImage (100, 100, [&] (juce::Graphics& g) { plot = editor::drawResonantFieldPanel (g, { 5.0f, 6.0f, 80.0f, 60.0f }, tint, 0.5f); });
    EXPECT_EQ (plot, juce::Rectangle<float> (15.0f, 14.0f, 60.0f, 44.0f));

    // An empty panel draws nothing and leaves the caller nothing to plot into.
    for (const auto bounds : { juce::Rectangle<float> (5.0f, 6.0f, 0.0f, 60.0f), juce::Rectangle<float> (5.0f, 6.0f, 80.0f, -1.0f) })
    {
        // A zero width and a negative height must both count as empty; plot still holds the
        // earlier result and has to be overwritten.
        const auto image = drawnImage (100, 100, [&] (juce::Graphics& g) { plot = editor::drawResonantFieldPanel (g, bounds, tint, 0.5f); });
        EXPECT_TRUE (plot.isEmpty());
        // Being empty is not enough: the result must be the default rectangle, with a zero origin
        // as well.
        EXPECT_EQ (plot, juce::Rectangle<float>());
        EXPECT_FALSE (anyPaintIn (image, image.getBounds()));
    }
}

TEST (ResonantField, FramesAreRepeatableAndMove)
{
    // Two separate renders of the same frame must match pixel for pixel, so no clock or random
    // state may enter the drawing.
    EXPECT_TRUE (samePixels (drawFrame ({}), drawFrame ({})));

    Frame later;
    later.phase += 1.0f;
    EXPECT_FALSE (samePixels (drawFrame ({}), drawFrame (later)));

    // A silent display still moves, slowly.
    Frame silent { 3.7f, 0.0f, 0.0f, 0.0f, 0.0f };
    Frame silentLater = silent;
    // The step is 5, not 1, so the slow silent motion has enough phase to change some pixels.
    silentLater.phase += 5.0f;
    EXPECT_FALSE (samePixels (drawFrame (silent), drawFrame (silentLater)));
}

TEST (ResonantField, IntensitiesAreHeldToTheirRange)
{
    // Energy, density and glow above 1 must draw exactly as 1, with the level the same on both
    // sides.
    EXPECT_TRUE (samePixels (drawFrame ({ 3.7f, 4.0f, 7.0f, 2.0f, 0.7f }), drawFrame ({ 3.7f, 1.0f, 1.0f, 1.0f, 0.7f })));
    // Negative intensities must draw exactly as 0.
    EXPECT_TRUE (samePixels (drawFrame ({ 3.7f, -1.0f, -2.0f, -3.0f, 0.7f }), drawFrame ({ 3.7f, 0.0f, 0.0f, 0.0f, 0.7f })));
}

TEST (ResonantField, WaveBundleFollowsItsBaseline)
{
    // The plot fills the image from the origin, so image rows are plot rows.
    const juce::Rectangle<float> plot { 0.0f, 0.0f, 200.0f, 200.0f };
    const auto bundle = [&] (float baseline, bool spikes) {
        return drawnImage (200, 200, [&] (juce::Graphics& g) {
            editor::drawResonantMeshWave (g, { plot, 1.0f, 0.5f, 0.5f, baseline, 6, tint, juce::Colours::white, 0.2f, 0.5f, spikes });
        });
    };

    const auto high = bundle (0.2f, false);
    // A baseline of 0.2 on a plot 200 high puts the bundle around row 40, which lies in rows 30 to
    // 49 and far above row 120.
    EXPECT_TRUE (anyPaintIn (high, { 0, 30, 200, 20 }));
    EXPECT_FALSE (anyPaintIn (high, { 0, 120, 200, 80 }));

    // Spikes reach upwards from the same bundle.
    const auto topRow = [] (const juce::Image& image) {
        // Scans down from the top; an image with no paint at all gives its height.
        int row = 0;
        while (row < image.getHeight() && ! anyPaintIn (image, { 0, row, image.getWidth(), 1 }))
            ++row;
        return row;
    };
    EXPECT_LT (topRow (bundle (0.7f, true)), topRow (bundle (0.7f, false)) - 5);

    // No pixels are checked here; the draw only has to run through with one line and both colours
    // the same.
    drawnImage (200, 200, [&] (juce::Graphics& g) { // a one-line bundle is allowed
        editor::drawResonantMeshWave (g, { plot, 1.0f, 0.5f, 0.5f, 0.5f, 1, tint, tint, 0.0f, 0.5f, true });
    });
}

TEST (ResonantField, ParticlesStayInTheirBand)
{
    // Plot from y = 100 to 200; the band is 105..195, plus at most a halo of 3.2 x 2.13.
    const juce::Rectangle<float> plot { 0.0f, 100.0f, 200.0f, 100.0f };
    // Both ends of the lift must keep the particles in the band.
    for (const float lift : { 0.0f, 1.0f })
    {
        const auto image = drawnImage (200, 300, [&] (juce::Graphics& g) {
            editor::drawResonantFieldParticles (g, plot, 2.0f, 1.0f, 1.0f, 0.7f, tint, 400, 1.0f, lift);
        });
        // The band top 105 less the largest halo, 3.2 × 2.13 ≈ 6.8, gives about 98.2, so rows 0 to
        // 96 must stay empty; likewise 195 + 6.8 ≈ 201.8 leaves row 203 and below empty.
        EXPECT_FALSE (anyPaintIn (image, { 0, 0, 200, 97 })) << lift;
        EXPECT_FALSE (anyPaintIn (image, { 0, 203, 200, 97 })) << lift;
        // Some paint inside the plot proves the two empty checks are not passing on a blank image.
        EXPECT_TRUE (anyPaintIn (image, { 0, 100, 200, 100 })) << lift;
    }
}

TEST (ResonantField, CaptionLevelBar)
{
    // Bounds 200 x 60: the strip is the bottom 13 units, the track 1.5 high just above it (y 46..47.5).
    const auto caption = [] (float level) {
        return drawnImage (200, 60, [&] (juce::Graphics& g) {
            editor::drawResonantFieldCaption (g, { 0.0f, 0.0f, 200.0f, 60.0f }, tint, "Strike", "Exciter", level);
        });
    };
    const int trackRow = 46;
    const auto alphaAt = [&] (const juce::Image& image, int x) { return image.getPixelAt (x, trackRow).getAlpha(); };
    // 0.045 × 255 = 11.475 rounds to 11; the full bar works out as 0.5607 × 255 ≈ 143.
    const int trackAlone = juce::roundToInt (0.045f * 255.0f);
    // The bar over the track: 0.54 + 0.045 x (1 - 0.54).
    const int fullBar = juce::roundToInt ((0.54f + 0.045f * 0.46f) * 255.0f);

    const auto none = caption (0.0f);
    // With level 0, both ends of the track show the track alone.
    EXPECT_NEAR (alphaAt (none, 20), trackAlone, 2);
    EXPECT_NEAR (alphaAt (none, 190), trackAlone, 2);
    EXPECT_TRUE (anyPaintIn (none, { 0, 47, 200, 13 })); // both texts still show

    // A level of 2 must give a full bar, reaching from x 20 to x 190.
    const auto full = caption (2.0f);
    EXPECT_NEAR (alphaAt (full, 20), fullBar, 3);
    EXPECT_NEAR (alphaAt (full, 190), fullBar, 3);
    // A red channel above 240 mid-track shows the bar takes the red tint.
    EXPECT_GT (full.getPixelAt (100, trackRow).getRed(), 240);

    const auto half = caption (0.5f);
    // At half level, x 50 is covered and x 150 is not, so the bar fills from the left.
    EXPECT_GT (alphaAt (half, 50), trackAlone + 20);
    EXPECT_NEAR (alphaAt (half, 150), trackAlone, 2);
}
