#include "editor/displays/MeshWaveRaster.h"

#include "support/ChannelDifference.h"

#include <gtest/gtest.h>

namespace editor = ondrelis::editor;

namespace
{
struct WaveCase
{
    const char* name;
    juce::Rectangle<float> plot;
    float energy, density, glow;
    bool spikes;
};

const WaveCase waveCases[] {
    { "quiet", { 12.0f, 8.0f, 176.0f, 44.0f }, 0.0f, 0.05f, 0.0f, false },
    { "loud with peaks", { 12.0f, 8.0f, 176.0f, 44.0f }, 1.0f, 0.9f, 1.0f, true },
    { "beyond the image's edges", { -25.0f, -10.0f, 250.0f, 80.0f }, 0.7f, 0.5f, 0.6f, true },
};

std::array<editor::MeshWave, 2> bundles (const WaveCase& c, float phase)
{
    return { editor::MeshWave { c.plot, phase, c.energy, c.density, 0.45f, 9, juce::Colours::orange, juce::Colours::cyan,
                                0.08f, c.glow, false },
             editor::MeshWave { c.plot, phase, c.energy, c.density, 0.6f, 5, juce::Colour (181, 112, 202),
                                juce::Colours::white, 0.49f, c.glow, c.spikes } };
}

// Half transparent at the top left (ARGB), opaque at the bottom right.
juce::Image background (juce::Image::PixelFormat format, int width, int height)
{
    juce::Image image (format, width, height, true);
    juce::Graphics g (image);
    g.setGradientFill (juce::ColourGradient (juce::Colour (10, 12, 20).withAlpha (0.5f), 0.0f, 0.0f, juce::Colour (60, 30, 20),
                                             static_cast<float> (width), static_cast<float> (height), false));
    g.fillAll();
    return image;
}

// How far the raster's picture is from the stroked one: the largest difference in any channel, and
// how many of the pixels the strokes paint differ by more than a few levels.
struct PictureDifference
{
    int largest = 0;
    int pixelsOverThreeLevels = 0;
    int painted = 0;
};

PictureDifference pictureDifference (const juce::Image& stroked, const juce::Image& blended, const juce::Image& before)
{
    PictureDifference difference;
    for (int y = 0; y < stroked.getHeight(); ++y)
        for (int x = 0; x < stroked.getWidth(); ++x)
        {
            const auto p = stroked.getPixelAt (x, y), q = blended.getPixelAt (x, y);
            const int largest = quorin::test::largestChannelDifference (p, q);
            difference.largest = std::max (difference.largest, largest);
            difference.pixelsOverThreeLevels += largest > 3 ? 1 : 0;
            difference.painted += p != before.getPixelAt (x, y) ? 1 : 0;
        }
    return difference;
}
} // namespace

// The raster against the bundles stroked as paths onto the same background, at both scales, into
// both pixel formats, with the plot inside the image and reaching past all its edges. Nine in ten of
// the painted pixels match within three levels; the rest are where many faint round caps pile up
// at the lines' ends, at the tips of sharp peaks, which the raster samples twice a pixel, and along
// the faint glows' edges, which it samples once a pixel (a few levels at most, and the most on the
// steep loud lines at the design size).
TEST (MeshWaveRaster, BlendsThePictureTheStrokedPathsDraw)
{
    const juce::Point<float> origin { 4.0f, -3.0f };
    editor::MeshWaveRaster raster;

    for (const auto& c : waveCases)
        for (const float scale : { 1.0f, 2.0f })
            for (const auto format : { juce::Image::ARGB, juce::Image::RGB })
                for (const float phase : { 0.0f, 5.3f })
                {
                    const int w = juce::roundToInt (200.0f * scale), h = juce::roundToInt (60.0f * scale);
                    const auto waves = bundles (c, phase);
                    const auto before = background (format, w, h);
                    auto stroked = before.createCopy(), blended = before.createCopy();
                    {
                        juce::Graphics g (stroked);
                        g.addTransform (juce::AffineTransform::translation (-origin).scaled (scale));
                        for (const auto& wave : waves)
                            editor::drawResonantMeshWave (g, wave);
                    }
                    {
                        juce::Image::BitmapData pixels (blended, juce::Image::BitmapData::readWrite);
                        raster.blendInto (pixels, origin, scale, { waves[0], waves[1] });
                    }

                    const auto difference = pictureDifference (stroked, blended, before);
                    const auto what = ::testing::Message() << c.name << ", scale " << scale
                                                           << (format == juce::Image::RGB ? ", RGB" : ", ARGB") << ", phase " << phase;
                    EXPECT_GT (difference.painted, w * h / 6) << what;
                    EXPECT_LE (difference.largest, 40) << what;
                    EXPECT_LE (difference.pixelsOverThreeLevels, difference.painted / 10) << what;
                }
}

TEST (MeshWaveRaster, BlendsAnImageExactlyAsTheFrameworkDrawsIt)
{
    // Premultiplied pixels of every kind: clear, faint, half and opaque, in rows whose width is no
    // multiple of the blend's four pixels.
    juce::Random random (7);
    juce::Image source (juce::Image::ARGB, 37, 6, true);
    for (int y = 0; y < source.getHeight(); ++y)
        for (int x = 0; x < source.getWidth(); ++x)
        {
            const auto alphas = std::array<juce::uint8, 5> { 0, 3, 128, 250, 255 };
            const auto alpha = y == 0 && x < 12 ? juce::uint8 (0) : alphas[static_cast<size_t> (random.nextInt (5))];
            source.setPixelAt (x, y, juce::Colour (static_cast<juce::uint8> (random.nextInt (256)), static_cast<juce::uint8> (random.nextInt (256)),
                                                   static_cast<juce::uint8> (random.nextInt (256)), alpha));
        }

    for (const auto format : { juce::Image::RGB, juce::Image::ARGB })
    {
        auto expected = background (format, source.getWidth(), source.getHeight());
        auto blended = expected.createCopy();
        juce::Graphics (expected).drawImageAt (source, 0, 0);
        {
            juce::Image::BitmapData into (blended, juce::Image::BitmapData::readWrite);
            const juce::Image::BitmapData from (source, juce::Image::BitmapData::readOnly);
            editor::MeshWaveRaster::blendImage (into, from);
        }

        for (int y = 0; y < source.getHeight(); ++y)
            for (int x = 0; x < source.getWidth(); ++x)
                ASSERT_EQ (blended.getPixelAt (x, y).getARGB(), expected.getPixelAt (x, y).getARGB())
                    << (format == juce::Image::RGB ? "RGB" : "ARGB") << " at " << x << ", " << y;
    }
}
