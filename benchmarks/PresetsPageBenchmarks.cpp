// Cost of the Presets page on the message thread:
//  - paintEditorOnPresetsPage: one full paint of the editor showing the Presets page (the browser
//    list, both sound panels with their two captures of the sound, every button), at 1180 x 772;
//  - paintPresetsSoundPanels: what the page's 8 Hz timer asks for, the two sound panels' areas;
//  - rebuildPresetList: one keystroke in the search box over the 280 factory presets;
//  - largeCollection...: the same page over 10,000 user presets (and 100,000 favourites).

#include "editor/PluginEditor.h"
#include "presets/files/ExactXml.h"
#include "processor/PluginProcessor.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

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

// A user with a large collection: 10,000 user presets as the instrument writes them (about 7 KB
// each), without a favourites file (argument 0) or with one of 100,000 ids as well (argument 1).
// Every action must stay quick with them: editor construction, a keystroke in the search box, a
// click on a row (which loads it) and the favourite button.
class LargeCollection
{
public:
    explicit LargeCollection (bool withManyFavourites)
    {
        home = juce::File::getSpecialLocation (juce::File::tempDirectory)
                   .getChildFile ("quorin-presets-page-benchmark-" + juce::Uuid().toString());
        const auto folder = home.getChildFile (".config/Pelmark Audio/Ondrelis Quorin X - Resonant String & Pluck Synth/Presets");
        folder.createDirectory();
        useThisHome();
        writeUserPresets (folder);

        if (withManyFavourites)
            writeFavourites (folder.getChildFile ("Favourites.txt"));

        processor = std::make_unique<OndrelisQuorinXAudioProcessor>();

        // The favourites file is synced to the disk at every toggle, which would otherwise
        // write back the whole fresh collection on the first ones.
        ::sync();
    }

    // The processor is left to the end of the process, as the other page benchmarks leave theirs;
    // only the folder goes.
    ~LargeCollection()
    {
        processor.release();
        home.deleteRecursively();
    }

    // The preset folder is found from HOME at every call, so each collection points it at its
    // own while it is used.
    void useThisHome() const
    {
        ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
        ::setenv ("XDG_CONFIG_HOME", home.getChildFile (".config").getFullPathName().toRawUTF8(), 1);
    }

    OndrelisQuorinXAudioProcessor& getProcessor() { return *processor; }

    static constexpr int userPresetCount = 10000;
    static constexpr int favouriteCount = 100000;

private:
    // Each file is the full record the instrument saves, under its own name and one of 40
    // categories.
    void writeUserPresets (const juce::File& folder)
    {
        OndrelisQuorinXAudioProcessor writer;
        auto record = writer.captureCurrentPresetData();
        record.name = "@NAME@";
        record.category = "@CATEGORY@";
        const auto text = ondrelis::createXmlWithExactNumbers (writer.presetDataToValueTree (record))->toString();

        for (int i = 0; i < userPresetCount; ++i)
        {
            const auto name = "User Sound " + juce::String (i).paddedLeft ('0', 5);
            folder.getChildFile (name + ".adpreset")
                .replaceWithText (text.replace ("@NAME@", name).replace ("@CATEGORY@", "Collection " + juce::String (i % 40)));
        }
    }

    // Ids of a tenth of the user presets, then ids of presets this folder does not hold.
    static void writeFavourites (const juce::File& file)
    {
        juce::StringArray ids;
        for (int i = 0; i < favouriteCount; ++i)
            ids.add (i % 10 == 0 && i / 10 < userPresetCount ? "U:User Sound " + juce::String (i / 10).paddedLeft ('0', 5)
                                                           : "U:Elsewhere " + juce::String (i));
        file.replaceWithText (ids.joinIntoString ("\r\n"));
    }

    juce::File home;
    std::unique_ptr<OndrelisQuorinXAudioProcessor> processor;
};

// One of the two collections, made on first use, with HOME pointing at it for as long as this
// lives and restored after, so the other benchmarks keep theirs.
class UsingLargeCollection
{
public:
    explicit UsingLargeCollection (const benchmark::State& state)
    {
        for (const auto* variable : { "HOME", "XDG_CONFIG_HOME" })
            if (const char* value = std::getenv (variable))
                saved.emplace_back (variable, value);

        static const auto* framework = new juce::ScopedJuceInitialiser_GUI();
        juce::ignoreUnused (framework);
        static std::unique_ptr<LargeCollection> collections[2];
        auto& collection = collections[state.range (0) != 0 ? 1 : 0];

        if (collection == nullptr)
            collection = std::make_unique<LargeCollection> (state.range (0) != 0);

        collection->useThisHome();
        processor = &collection->getProcessor();
    }

    ~UsingLargeCollection()
    {
        ::unsetenv ("HOME");
        ::unsetenv ("XDG_CONFIG_HOME");
        for (const auto& [variable, value] : saved)
            ::setenv (variable.c_str(), value.c_str(), 1);
    }

    OndrelisQuorinXAudioProcessor* processor = nullptr;

private:
    std::vector<std::pair<std::string, std::string>> saved;
};

// An editor over a large collection, showing its Presets page, and the page's controls a user
// touches.
struct LargeCollectionEditor
{
    explicit LargeCollectionEditor (OndrelisQuorinXAudioProcessor& processor) : editor (processor)
    {
        editor.setActivePage (OndrelisQuorinXAudioProcessorEditor::Page::Presets);

        for (auto* child : editor.getChildren())
            if (auto* p = dynamic_cast<ondrelis::editor::PresetsPage*> (child))
                page = p;

        for (auto* child : page->getChildren())
        {
            if (auto* box = dynamic_cast<juce::TextEditor*> (child))
                search = box;
            if (auto* list = dynamic_cast<juce::ListBox*> (child))
                presetList = list;
            if (auto* button = dynamic_cast<juce::TextButton*> (child); button != nullptr && button->getButtonText().endsWith ("FAVOURITE"))
                favourite = button;
        }
    }

    OndrelisQuorinXAudioProcessorEditor editor;
    ondrelis::editor::PresetsPage* page = nullptr;
    juce::TextEditor* search = nullptr;
    juce::ListBox* presetList = nullptr;
    juce::TextButton* favourite = nullptr;
};

void largeCollectionEditorConstruction (benchmark::State& state)
{
    UsingLargeCollection collection (state);

    for (auto _ : state)
    {
        OndrelisQuorinXAudioProcessorEditor editor (*collection.processor);
        benchmark::DoNotOptimize (&editor);
    }
}
BENCHMARK (largeCollectionEditorConstruction)->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond)->UseRealTime();

// One character typed, then taken back: each edit is one keystroke as the search box reports it.
void largeCollectionSearchKeystroke (benchmark::State& state)
{
    UsingLargeCollection collection (state);
    LargeCollectionEditor view (*collection.processor);
    bool typed = false;

    for (auto _ : state)
    {
        view.search->setText (typed ? "sound 12" : "sound 123", false);
        view.search->onTextChange();
        typed = ! typed;
        benchmark::DoNotOptimize (view.page->getNumRows());
    }
}
BENCHMARK (largeCollectionSearchKeystroke)->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond)->UseRealTime();

// A click on a row loads its preset; two neighbouring rows in turn.
void largeCollectionRowClick (benchmark::State& state)
{
    UsingLargeCollection collection (state);
    LargeCollectionEditor view (*collection.processor);
    int row = 300;

    for (auto _ : state)
    {
        view.presetList->selectRow (row);
        row = row == 300 ? 301 : 300;
        benchmark::DoNotOptimize (view.page->getNumRows());
    }
}
BENCHMARK (largeCollectionRowClick)->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond)->UseRealTime();

// The page's favourite button on a user preset: each press writes the favourites file.
void largeCollectionFavouriteToggle (benchmark::State& state)
{
    UsingLargeCollection collection (state);
    LargeCollectionEditor view (*collection.processor);
    view.presetList->selectRow (5000);

    for (auto _ : state)
    {
        view.favourite->onClick();
        benchmark::DoNotOptimize (view.page->getNumRows());
    }
}
BENCHMARK (largeCollectionFavouriteToggle)->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond)->UseRealTime();
} // namespace
