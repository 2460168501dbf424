// Cost of the editor on the message thread:
//  - buildAndDestroyEditor: one editor made and deleted, as a host does when
//    the user opens and closes the plug-in's window;
//  - paintWholeEditor: one full paint of the editor, every child included,
//    at the design size of 1180 x 772 into a software image.

#include "editor/PluginEditor.h"
#include "processor/PluginProcessor.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
// The framework (message manager, fonts) and one processor for every run.
OndrelisQuorinXAudioProcessor& sharedProcessor()
{
    static juce::ScopedJuceInitialiser_GUI framework;
    static const auto processor = std::make_unique<OndrelisQuorinXAudioProcessor>();
    return *processor;
}

void buildAndDestroyEditor (benchmark::State& state)
{
    auto& processor = sharedProcessor();

    for (auto _ : state)
    {
        auto editor = std::make_unique<OndrelisQuorinXAudioProcessorEditor> (processor);
        benchmark::DoNotOptimize (editor.get());
    }
}
BENCHMARK (buildAndDestroyEditor)->Unit (benchmark::kMillisecond);

void paintWholeEditor (benchmark::State& state)
{
    auto& processor = sharedProcessor();
    OndrelisQuorinXAudioProcessorEditor editor (processor);
    juce::Image image (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true, juce::SoftwareImageType());

    for (auto _ : state)
    {
        juce::Graphics g (image);
        editor.paintEntireComponent (g, true);
        benchmark::ClobberMemory();
    }
}
BENCHMARK (paintWholeEditor)->Unit (benchmark::kMillisecond);
} // namespace
