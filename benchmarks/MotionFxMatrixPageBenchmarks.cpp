// Cost of the Motion, Fx and Matrix pages on the message thread:
//  - buildAndDestroy<Page>: one page made (knobs, boxes, attachments, timer) and deleted;
//  - paint<Page>: one full paint of the page and its controls at the page area's design size
//    (1180 x 720) into a software image, as each of their 30 Hz ticks asks for while the page
//    shows (the Motion page's three previews, the Matrix page's twelve rows).

#include "editor/pages/FxPage.h"
#include "editor/pages/LfoPage.h"
#include "editor/pages/MatrixPage.h"
#include "processor/PluginProcessor.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
// The framework and one processor for every run, left to the end of the process on purpose: shut
// down from an exit handler, the framework would outlive statics it still refers to.
OndrelisQuorinXAudioProcessor& sharedProcessor()
{
    static const auto* framework = new juce::ScopedJuceInitialiser_GUI();
    juce::ignoreUnused (framework);
    static auto* const processor = new OndrelisQuorinXAudioProcessor();
    return *processor;
}

template <typename Page>
void buildAndDestroyPage (benchmark::State& state)
{
    auto& processor = sharedProcessor();

    for (auto _ : state)
    {
        auto page = std::make_unique<Page> (processor);
        benchmark::DoNotOptimize (page.get());
    }
}
BENCHMARK_TEMPLATE (buildAndDestroyPage, ondrelis::editor::LfoPage)->Unit (benchmark::kMillisecond);
BENCHMARK_TEMPLATE (buildAndDestroyPage, ondrelis::editor::FxPage)->Unit (benchmark::kMillisecond);
BENCHMARK_TEMPLATE (buildAndDestroyPage, ondrelis::editor::MatrixPage)->Unit (benchmark::kMillisecond);

template <typename Page>
void paintPage (benchmark::State& state)
{
    auto& processor = sharedProcessor();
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
BENCHMARK_TEMPLATE (paintPage, ondrelis::editor::LfoPage)->Unit (benchmark::kMillisecond);
BENCHMARK_TEMPLATE (paintPage, ondrelis::editor::FxPage)->Unit (benchmark::kMillisecond);
BENCHMARK_TEMPLATE (paintPage, ondrelis::editor::MatrixPage)->Unit (benchmark::kMillisecond);
} // namespace
