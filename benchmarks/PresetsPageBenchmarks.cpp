// Cost of the Presets page on the message thread:
//  - paintEditorOnPresetsPage: one full paint of the editor showing the Presets page (the browser
//    list, both sound panels with their two captures of the sound, every button), at 1180 x 772;
//  - paintPresetsSoundPanels: what the page's 8 Hz timer asks for, the two sound panels' areas;
//  - rebuildPresetList: one keystroke in the search box over the 280 factory presets.

#include "editor/PluginEditor.h"
#include "processor/PluginProcessor.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
struct PresetsPageBench
{
    juce::ScopedJuceInitialiser_GUI framework;
    OndrelisQuorinXAudioProcessor processor;
    OndrelisQuorinXAudioProcessorEditor editor { processor };
    ondrelis::editor::PresetsPage* page = nullptr;

    PresetsPageBench()
    {
        editor.setActivePage (OndrelisQuorinXAudioProcessorEditor::Page::Presets);
        for (auto* child : editor.getChildren())
            if (auto* p = dynamic_cast<ondrelis::editor::PresetsPage*> (child))
                page = p;
    }
};

PresetsPageBench& bench()
{
    static const auto shared = std::make_unique<PresetsPageBench>();
    return *shared;
}

void paintEditorOnPresetsPage (benchmark::State& state)
{
    auto& editor = bench().editor;
    juce::Image image (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true, juce::SoftwareImageType());

    for (auto _ : state)
    {
        juce::Graphics g (image);
        editor.paintEntireComponent (g, true);
        benchmark::ClobberMemory();
    }
}
BENCHMARK (paintEditorOnPresetsPage)->Unit (benchmark::kMillisecond);

void paintPresetsSoundPanels (benchmark::State& state)
{
    auto& page = *bench().page;
    juce::Image image (juce::Image::ARGB, page.getWidth(), page.getHeight(), true, juce::SoftwareImageType());
    const juce::Rectangle<int> panels { 672, 16, 490, 688 }; // both panels, grown by 4

    for (auto _ : state)
    {
        juce::Graphics g (image);
        g.reduceClipRegion (panels);
        page.paintEntireComponent (g, true);
        benchmark::ClobberMemory();
    }
}
BENCHMARK (paintPresetsSoundPanels)->Unit (benchmark::kMillisecond);

void rebuildPresetList (benchmark::State& state)
{
    auto& page = *bench().page;

    for (auto _ : state)
    {
        page.rebuildPresetList (true);
        benchmark::DoNotOptimize (page.getNumRows());
    }
}
BENCHMARK (rebuildPresetList)->Unit (benchmark::kMicrosecond);
} // namespace
