// Cost of the String and Filter pages on the message thread (the page measures:
// PageBenchmarkFixture.h), and of their parts:
//  - paintFilterDisplays: what one Filter page tick redraws, the response plot
//    and the chain display;
//  - envelopeHitTest: one hover or press lookup on the amplitude graph;
//  - stringTick: one String page timer tick and the paint it asks for.

#include "AnimatedPageTicks.h"
#include "PageBenchmarkFixture.h"
#include "editor/controls/EnvelopeGraph.h"
#include "editor/pages/EnvPage.h"
#include "editor/pages/FilterPage.h"

using namespace quorin::bench;

namespace
{
BENCHMARK_TEMPLATE (buildAndDestroy, ondrelis::editor::EnvPage)->Unit (benchmark::kMillisecond);
BENCHMARK_TEMPLATE (buildAndDestroy, ondrelis::editor::FilterPage)->Unit (benchmark::kMillisecond);
BENCHMARK_TEMPLATE (paint, ondrelis::editor::EnvPage)->Unit (benchmark::kMillisecond);
BENCHMARK_TEMPLATE (paint, ondrelis::editor::FilterPage)->Unit (benchmark::kMillisecond);

void paintFilterDisplays (benchmark::State& state)
{
    auto& processor = processorWithAVoice();
    ondrelis::editor::FilterPage page (processor);
    page.setSize (1180, 720);
    juce::Image image (juce::Image::ARGB, page.getWidth(), page.getHeight(), true, juce::SoftwareImageType());

    // The plot (32, 64, 719, 150) and the chain (791, 170, 357, 82), each grown by 4.
    for (auto _ : state)
    {
        for (const auto area : { juce::Rectangle<int> (28, 60, 727, 158), juce::Rectangle<int> (787, 166, 365, 90) })
        {
            juce::Graphics g (image);
            g.reduceClipRegion (area);
            page.paintEntireComponent (g, true);
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK (paintFilterDisplays)->Unit (benchmark::kMillisecond);

// One String page tick, at rest and with a chord, at the design size and at twice it, the new way
// and drawn whole as before (AnimatedPageTicks.h).
void stringTick (benchmark::State& state)
{
    pageTick<ondrelis::editor::EnvPage> (state, state.range (0) != 0, static_cast<float> (state.range (1)),
                                         state.range (2) != 0, 20, [] (auto& page) { page.repaintChangedParts(); });
}
BENCHMARK (stringTick)
    ->ArgsProduct ({ { 0, 1 }, { 1, 2 }, { 0, 1 } })
    ->ArgNames ({ "chord", "scale", "whole" })
    ->Unit (benchmark::kMillisecond);

void envelopeHitTest (benchmark::State& state)
{
    auto& processor = processorWithAVoice();
    ondrelis::editor::EnvelopeGraph graph (processor, "AMP ADSR", juce::Colour (230, 157, 84),
                                           ondrelis::editor::EnvelopeGraph::Source::Amp, "attack", "decay", "sustain",
                                           "release");
    graph.setBounds (0, 0, 538, 114);
    float x = 0.0f;

    for (auto _ : state)
    {
        // A fresh geometry per lookup, as every mouse event builds one.
        const auto target = graph.findDragTarget ({ x, 40.0f }, graph.createGeometry());
        benchmark::DoNotOptimize (target);
        x = x > 530.0f ? 0.0f : x + 7.0f; // points away from the handles, so the curves are measured
    }
}
BENCHMARK (envelopeHitTest)->Unit (benchmark::kMicrosecond);
} // namespace
