#include <benchmark/benchmark.h>

#include "presets/factory/FactoryPresetComposer.h"
#include "processor/PluginProcessor.h"

#include <cstdlib>
#include <vector>

namespace
{
// Hosts construct instances just to scan them: the constructor, which builds
// the factory bank and applies its first preset, has to stay cheap.
struct JuceForBenchmarks
{
    JuceForBenchmarks()
    {
        configHome = juce::File::getSpecialLocation (juce::File::tempDirectory)
                         .getChildFile ("quorin-benchmarks-" + juce::String (juce::Time::currentTimeMillis()));
        configHome.createDirectory();
        // The framework finds the user application-data folder under HOME.
        ::setenv ("HOME", configHome.getFullPathName().toRawUTF8(), 1);
        ::setenv ("XDG_CONFIG_HOME", configHome.getChildFile (".config").getFullPathName().toRawUTF8(), 1);
    }

    ~JuceForBenchmarks() { configHome.deleteRecursively(); }

    juce::File configHome;
    juce::ScopedJuceInitialiser_GUI initialiser;
};

void ensureJuce()
{
    static JuceForBenchmarks environment;
}

void BM_FactoryBankBuild (benchmark::State& state)
{
    for (auto _ : state)
    {
        std::vector<ondrelis::PresetData> presets;
        ondrelis::factory::appendFactoryPresets (presets);
        benchmark::DoNotOptimize (presets.data());
    }
}
BENCHMARK (BM_FactoryBankBuild)->Unit (benchmark::kMillisecond);

void BM_ProcessorConstructor (benchmark::State& state)
{
    ensureJuce();
    for (auto _ : state)
    {
        auto processor = std::make_unique<OndrelisQuorinXAudioProcessor>();
        benchmark::DoNotOptimize (processor.get());
    }
}
BENCHMARK (BM_ProcessorConstructor)->Unit (benchmark::kMillisecond);
} // namespace
