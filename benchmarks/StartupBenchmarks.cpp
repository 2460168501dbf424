#include <benchmark/benchmark.h>

#include "processor/PluginProcessor.h"

#include <cstdlib>
#include <string>

namespace
{
// A user folder of its own for one benchmark: HOME points at it while the
// benchmark runs and is restored after, so the other benchmarks see theirs.
class BenchmarkUserFolder
{
public:
    BenchmarkUserFolder()
    {
        if (const char* oldHome = std::getenv ("HOME"))
            previousHome = oldHome;
        if (const char* config = std::getenv ("XDG_CONFIG_HOME"))
            previousConfig = config;

        home = juce::File::getSpecialLocation (juce::File::tempDirectory)
                   .getChildFile ("quorin-startup-benchmark-" + juce::Uuid().toString());
        ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
        ::setenv ("XDG_CONFIG_HOME", home.getChildFile (".config").getFullPathName().toRawUTF8(), 1);
        presets = home.getChildFile (".config/Pelmark Audio/Ondrelis Quorin X - Resonant String & Pluck Synth/Presets");
        presets.createDirectory();
    }

    ~BenchmarkUserFolder()
    {
        home.deleteRecursively();
        ::setenv ("HOME", previousHome.c_str(), 1);
        ::setenv ("XDG_CONFIG_HOME", previousConfig.c_str(), 1);
    }

    juce::File presets;

private:
    juce::File home;
    std::string previousHome, previousConfig;
    juce::ScopedJuceInitialiser_GUI initialiser;
};

// Small user presets (a name, a category and a few values), as a user who
// saved many variations would have.
void writeUserPresets (const juce::File& folder, int count)
{
    for (int i = 0; i < count; ++i)
        folder.getChildFile ("User " + juce::String (i) + ".adpreset")
            .replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ONDRELIS_QUORIN_PRESET name=\"User "
                              + juce::String (i) + "\" category=\"Keys " + juce::String (i % 40)
                              + "\" cutoff=\"4200\" resonance=\"0.3\" reverbMix=\"0.25\"/>\n");
}

void constructInstances (benchmark::State& state)
{
    for (auto _ : state)
    {
        OndrelisQuorinXAudioProcessor processor;
        benchmark::DoNotOptimize (processor.getNumFactoryPresets());
    }
}

// The constructor scans the user folder: it has to stay cheap with a large
// one, as hosts construct instances just to scan them.
void BM_ConstructWithUserPresets (benchmark::State& state)
{
    BenchmarkUserFolder folder;
    writeUserPresets (folder.presets, static_cast<int> (state.range (0)));
    constructInstances (state);
}
BENCHMARK (BM_ConstructWithUserPresets)->Arg (0)->Arg (10000)->Unit (benchmark::kMillisecond)->UseRealTime();

// A favourites file of this many lines (blank ones, the costliest to skip,
// then ids), read by the constructor.
void BM_ConstructWithFavouritesLines (benchmark::State& state)
{
    BenchmarkUserFolder folder;
    const auto lines = static_cast<size_t> (state.range (0));
    std::string text;
    text.reserve (lines * 2);
    for (size_t i = 0; i < lines; ++i)
        text += i % 2 == 0 ? "\r\n" : "\n";
    text += "F:Glass Bell\r\nU:User 7";
    folder.presets.getChildFile ("Favourites.txt").replaceWithData (text.data(), text.size());
    constructInstances (state);
}
BENCHMARK (BM_ConstructWithFavouritesLines)->Arg (0)->Arg (1000000)->Unit (benchmark::kMillisecond)->UseRealTime();
} // namespace
