// Cost of blending the Body page's resonance display bundles straight into pixels: the 510 x 70 unit
// plot's two bundles (nine lines and five spiked ones) into a 530 x 110 unit image at the design size
// and at twice it, ARGB and RGB.

#include "editor/displays/MeshWaveRaster.h"

#include <benchmark/benchmark.h>

namespace
{
namespace editor = ondrelis::editor;

void meshWaveRaster (benchmark::State& state, float scale, juce::Image::PixelFormat format)
{
    const juce::Rectangle<float> plot { 10.0f, 12.0f, 510.0f, 70.0f };
    const juce::Rectangle<float> band { plot.getX(), plot.getY() + 0.2f * plot.getHeight(), plot.getWidth(),
                                        0.6f * plot.getHeight() };
    const juce::Colour accent (233, 192, 124), teal (70, 213, 210);
    const float phase = 3.7f, reson = 0.62f, spread = 0.5f, decay = 0.45f, q = 0.55f, activity = 0.3f;

    juce::Image image (format, juce::roundToInt (530.0f * scale), juce::roundToInt (110.0f * scale), true);
    image.clear (image.getBounds(), juce::Colour (12, 10, 16));
    juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readWrite);
    editor::MeshWaveRaster raster;

    for (auto _ : state)
    {
        raster.blendInto (pixels, {}, scale,
                          { editor::MeshWave { plot, phase, reson, spread, 0.48f, 9, accent, teal, 0.08f, activity, false },
                            editor::MeshWave { band, phase, decay, q, 0.61f, 5, juce::Colour (181, 112, 202), accent, 0.49f,
                                               activity, true } });
        benchmark::DoNotOptimize (pixels.data);
        benchmark::ClobberMemory();
    }
}

BENCHMARK_CAPTURE (meshWaveRaster, 1x/argb, 1.0f, juce::Image::ARGB)->Unit (benchmark::kMicrosecond);
BENCHMARK_CAPTURE (meshWaveRaster, 1x/rgb, 1.0f, juce::Image::RGB)->Unit (benchmark::kMicrosecond);
BENCHMARK_CAPTURE (meshWaveRaster, 2x/argb, 2.0f, juce::Image::ARGB)->Unit (benchmark::kMicrosecond);
BENCHMARK_CAPTURE (meshWaveRaster, 2x/rgb, 2.0f, juce::Image::RGB)->Unit (benchmark::kMicrosecond);
} // namespace
