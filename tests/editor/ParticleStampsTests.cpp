#include "editor/displays/ParticleStamps.h"

#include "support/ChannelDifference.h"

#include <gtest/gtest.h>

namespace editor = ondrelis::editor;

namespace
{
// Particles over a field that runs past the image on every side, at the design size and at 2x: the
// stamped picture is the filled one to within a few levels (each disc is moved by at most a
// sixteenth of a pixel; a disc put a pixel off would differ by dozens of levels), the particles
// cut off at the image's edges included.
TEST (ParticleStamps, BlendTheParticlesTheFilledDiscsDraw)
{
    const juce::Rectangle<float> plot { -6.0f, -4.0f, 132.0f, 58.0f };
    for (const float scale : { 1.0f, 2.0f })
        for (const float glow : { 0.0f, 1.0f })
        {
            SCOPED_TRACE (juce::String ("scale ") + juce::String (scale) + ", glow " + juce::String (glow));
            const int w = juce::roundToInt (120.0f * scale), h = juce::roundToInt (50.0f * scale);
            juce::Image filled (juce::Image::RGB, w, h, true);
            filled.clear (filled.getBounds(), juce::Colour (30, 22, 16));
            auto stamped = filled.createCopy();

            const auto draw = [&] (float phase)
            {
                juce::Graphics g (filled);
                g.addTransform (juce::AffineTransform::scale (scale));
                editor::drawResonantFieldParticles (g, plot, phase, 0.6f, 0.5f, 0.3f, juce::Colours::orange, 60, glow, 0.3f);
            };
            draw (2.5f);

            std::vector<editor::FieldParticle> particles;
            editor::forEachResonantFieldParticle (plot, 2.5f, 0.6f, 0.5f, 0.3f, juce::Colours::orange, 60, glow, 0.3f,
                                                  [&] (const editor::FieldParticle& p) { particles.push_back (p); });
            editor::ParticleStamps stamps;
            {
                juce::Image::BitmapData pixels (stamped, juce::Image::BitmapData::readWrite);
                stamps.blendInto (pixels, {}, scale, particles);
            }

            int largest = 0, changed = 0, overThree = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                {
                    const int difference = quorin::test::largestChannelDifference (filled.getPixelAt (x, y),
                                                                                   stamped.getPixelAt (x, y));
                    largest = std::max (largest, difference);
                    overThree += difference > 3;
                    changed += filled.getPixelAt (x, y) != juce::Colour (30, 22, 16);
                }
            EXPECT_GT (changed, 500);
            EXPECT_LE (largest, 10);
            EXPECT_LE (overThree * 50, changed) << overThree << " of " << changed;
            EXPECT_GT (stamps.size(), 0u);
            EXPECT_LE (stamps.size(), 5u * 64u);
        }
}
} // namespace
