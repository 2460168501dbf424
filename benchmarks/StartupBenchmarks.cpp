#include <benchmark/benchmark.h>

#include "presets/files/ExactXml.h"
#include "presets/files/PresetValueTree.h"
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

// Whole sounds as the instrument saves them (about 7 KB each), every one
// with its own name and a few values of its own.
void writeSavedPresets (const juce::File& folder, int count)
{
    for (int i = 0; i < count; ++i)
    {
        ondrelis::PresetData preset;
        preset.name = "Saved Sound " + juce::String (i);
        preset.category = "Keys " + juce::String (i % 40);
        preset.seed = 1000003 * static_cast<juce::int64> (i);
        preset.cutoff = 200.0f + 1.7f * static_cast<float> (i % 9000);
        preset.quorinBodyBloom = static_cast<float> (i % 97) / 97.0f;
        preset.reverbMix = static_cast<float> (i % 13) / 13.0f;

        const auto xml = ondrelis::createXmlWithExactNumbers (ondrelis::presetDataToValueTree (preset));
        juce::FileOutputStream out (folder.getChildFile (preset.name + ".adpreset"));
        xml->writeTo (out, juce::XmlElement::TextFormat());
    }
}

// A root with this many distinct attributes: a hostile file of a few
// megabytes that the reader must refuse at once.
std::string manyAttributes (const char* root, int count)
{
    std::string text = std::string ("<") + root;
    for (int i = 0; i < count; ++i)
        text += " a" + std::to_string (i) + "=\"1\"";
    return text + "/>";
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

// The same with whole saved sounds: every file is read and its sound kept.
void BM_ConstructWithSavedPresets (benchmark::State& state)
{
    BenchmarkUserFolder folder;
    writeSavedPresets (folder.presets, static_cast<int> (state.range (0)));
    constructInstances (state);
}
BENCHMARK (BM_ConstructWithSavedPresets)->Arg (10000)->Unit (benchmark::kMillisecond)->UseRealTime();

// One hostile preset file in the folder, its root holding this many attributes.
void BM_ConstructWithManyAttributesFile (benchmark::State& state)
{
    BenchmarkUserFolder folder;
    const auto text = manyAttributes ("ONDRELIS_QUORIN_PRESET", static_cast<int> (state.range (0)));
    folder.presets.getChildFile ("Hostile.adpreset").replaceWithData (text.data(), text.size());
    constructInstances (state);
}
BENCHMARK (BM_ConstructWithManyAttributesFile)->Arg (200000)->Unit (benchmark::kMillisecond)->UseRealTime();

// A host state whose root holds this many attributes, offered to a live instance.
void BM_LoadStateWithManyAttributes (benchmark::State& state)
{
    BenchmarkUserFolder folder;
    OndrelisQuorinXAudioProcessor processor;
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    const auto xml = juce::AudioProcessor::getXmlFromBinary (block.getData(), static_cast<int> (block.getSize()));
    const auto text = manyAttributes (xml->getTagName().toRawUTF8(), static_cast<int> (state.range (0)));

    juce::MemoryOutputStream framed;
    framed.writeInt (0x21324356);
    framed.writeInt (static_cast<int> (text.size()));
    framed.write (text.data(), text.size());
    framed.writeByte (0);

    for (auto _ : state)
        processor.setStateInformation (framed.getData(), static_cast<int> (framed.getDataSize()));
}
BENCHMARK (BM_LoadStateWithManyAttributes)->Arg (200000)->Unit (benchmark::kMillisecond)->UseRealTime();

// A favourites file of this many lines (blank ones, the costliest to skip,
// then ids), read by the constructor; ten million make a hostile file of
// nearly the largest size read.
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
BENCHMARK (BM_ConstructWithFavouritesLines)->Arg (0)->Arg (1000000)->Arg (10000000)->Unit (benchmark::kMillisecond)->UseRealTime();
} // namespace
