#pragma once

// What the page benchmarks share: one processor with a note sounding, and the two measures every
// page gets, registered per page with BENCHMARK_TEMPLATE:
//  - buildAndDestroy<Page>: one page made (controls, attachments, timer) and deleted;
//  - paint<Page>: one full paint of the page and its controls at the page area's design size
//    (1180 x 720) into a software image, as a timer tick redraws it while the page shows.

#include "processor/PluginProcessor.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace quorin::bench
{
// The framework and the processor are left to the end of the process on purpose: shut down from
// an exit handler, the framework would walk its list of objects to delete after that list (a
// static made later, by the processor's first timer) is gone.
inline OndrelisQuorinXAudioProcessor& processorWithAVoice()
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
void buildAndDestroy (benchmark::State& state)
{
    auto& processor = processorWithAVoice();

    for (auto _ : state)
    {
        auto page = std::make_unique<Page> (processor);
        benchmark::DoNotOptimize (page.get());
    }
}

template <typename Page>
void paint (benchmark::State& state)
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
} // namespace quorin::bench
