#pragma once

// The cost of one timer tick of an animated page (Exciter, Body, String) as the window would pay
// it: the tick's own work, then a paint of exactly the rectangles the tick asked to have redrawn,
// at the page area's design size (1180 x 720) times a window scale. The page sits in a parent that
// hears the repaints, as the editor would; the editor's own background under those rectangles is
// not included. With `chord`, eight keys are held and the processor renders a block before every
// tick (outside the timing), so the displays follow live voices; otherwise nothing plays.
//
// With `drawnWhole`, every tick instead redraws the whole page with no kept images, as the pages did
// before they redrew only what moved: the "before" column of the README's table.
//
// Counters: rects = rectangles redrawn per tick, pixels = their area in physical pixels per tick,
// core % = time per tick x the page's tick rate, the share of one core the page keeps busy.

#include "tests/support/RepaintCollector.h"
#include "editor/LayerImage.h"
#include "processor/PluginProcessor.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace quorin::bench
{
inline OndrelisQuorinXAudioProcessor& processorWithAChord (bool chord)
{
    static const auto* framework = new juce::ScopedJuceInitialiser_GUI();
    juce::ignoreUnused (framework);

    const auto make = [] (bool held)
    {
        auto* p = new OndrelisQuorinXAudioProcessor();
        p->prepareToPlay (48000.0, 512);
        juce::AudioBuffer<float> buffer (2, 512);
        juce::MidiBuffer midi;
        if (held)
            for (const int note : { 48, 55, 60, 64, 67, 71, 74, 79 })
                midi.addEvent (juce::MidiMessage::noteOn (1, note, 0.8f), 0);
        p->processBlock (buffer, midi);
        return p;
    };
    // Left to the end of the process, as in PageBenchmarkFixture.h.
    static auto* const silent = make (false);
    static auto* const playing = make (true);
    return chord ? *playing : *silent;
}

using quorin::test::RepaintCollector;

template <typename Page, typename Tick>
void pageTick (benchmark::State& state, bool chord, float scale, bool drawnWhole, int tickHz, Tick&& tick)
{
    std::unique_ptr<ondrelis::editor::LayerImage::ScopedDirectPainting> direct;
    if (drawnWhole)
        direct = std::make_unique<ondrelis::editor::LayerImage::ScopedDirectPainting>();

    auto& processor = processorWithAChord (chord);
    juce::Component parent;
    Page page (processor);
    parent.setSize (1180, 720);
    parent.addAndMakeVisible (page);
    page.setBounds (0, 0, 1180, 720);
    parent.setVisible (true);
    auto* collector = new RepaintCollector();
    parent.setCachedComponentImage (collector);

    juce::Image image (juce::Image::ARGB, juce::roundToInt (1180.0f * scale), juce::roundToInt (720.0f * scale), true);
    {
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        page.paintEntireComponent (g, true); // the page as it first shows
    }

    juce::AudioBuffer<float> block (2, 512);
    juce::MidiBuffer noMidi;
    double rects = 0.0, pixels = 0.0;

    for (auto _ : state)
    {
        if (chord)
        {
            state.PauseTiming();
            processor.processBlock (block, noMidi);
            state.ResumeTiming();
        }

        collector->areas.clear();
        tick (page);
        if (drawnWhole)
            collector->areas = page.getBounds();

        if (! collector->areas.isEmpty())
        {
            juce::Graphics g (image);
            g.addTransform (juce::AffineTransform::scale (scale));
            g.reduceClipRegion (collector->areas);
            page.paintEntireComponent (g, true);
        }

        rects += collector->areas.getNumRectangles();
        for (const auto& r : collector->areas)
            pixels += r.getWidth() * r.getHeight() * scale * scale;
        benchmark::ClobberMemory();
    }

    const auto iterations = static_cast<double> (state.iterations());
    state.counters["rects"] = rects / iterations;
    state.counters["pixels"] = pixels / iterations;
    // Seconds per tick x ticks per second x 100, written as the inverse of a rate.
    state.counters["core %"] = benchmark::Counter (iterations / (100.0 * tickHz),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    parent.setCachedComponentImage (nullptr);
}
} // namespace quorin::bench
