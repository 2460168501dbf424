// Cost of the String and Filter pages on the message thread:
//  - buildAndDestroy<Page>: one page made (knobs, graph, attachments, timer)
//    and deleted;
//  - paint<Page>: one full paint of the page and its children at the page
//    area's design size (1180 x 720) into a software image while one voice
//    sounds, as the String page's 20 Hz tick redraws it;
//  - paintFilterDisplays: what one Filter page tick redraws, the response plot
//    and the chain display;
//  - envelopeHitTest: one hover or press lookup on the amplitude graph.

#include "editor/controls/EnvelopeGraph.h"
#include "editor/pages/EnvPage.h"
#include "editor/pages/FilterPage.h"
#include "processor/PluginProcessor.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
// The framework and one processor with a note sounding, for every run; both
// stay to the end of the process (see the Exciter and Body page benchmarks).
OndrelisQuorinXAudioProcessor& processorWithAVoice()
{
    static const auto* framework = new juce::ScopedJuceInitialiser_GUI();
    juce::ignoreUnused (framework);
    static auto* const processor = []
    {
        auto* p = new OndrelisQuorinXAudioProcessor();
        p->prepareToPlay (48000.0, 512);
        juce::AudioBuffer<float> buffer (2, 512);
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::noteOn (1, 60, 0.9f), 0);
        for (int block = 0; block < 4; ++block)
        {
            p->processBlock (buffer, midi);
            midi.clear();
        }
        return p;
    }();
    return *processor;
}

template <typename Page>
void buildAndDestroyPage (benchmark::State& state)
{
    auto& processor = processorWithAVoice();
    for (auto _ : state)
    {
        auto page = std::make_unique<Page> (processor);
        benchmark::DoNotOptimize (page.get());
    }
}
BENCHMARK_TEMPLATE (buildAndDestroyPage, ondrelis::editor::EnvPage)->Unit (benchmark::kMillisecond);
BENCHMARK_TEMPLATE (buildAndDestroyPage, ondrelis::editor::FilterPage)->Unit (benchmark::kMillisecond);

template <typename Page>
void paintPage (benchmark::State& state)
{
    auto& processor = processorWithAVoice();
    Page page (processor);
    page.setSize (1180, 720);
    juce::Image image (juce::Image::ARGB, page.getWidth(), page.getHeight(), true, juce::SoftwareImageType());

    for (auto _ : state)
    {
        juce::Graphics g (image);
        page.paintEntireComponent (g, true);
        benchmark::ClobberMemory();
    }
}
BENCHMARK_TEMPLATE (paintPage, ondrelis::editor::EnvPage)->Unit (benchmark::kMillisecond);
BENCHMARK_TEMPLATE (paintPage, ondrelis::editor::FilterPage)->Unit (benchmark::kMillisecond);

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
