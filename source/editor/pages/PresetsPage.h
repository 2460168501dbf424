#pragma once

#include "editor/RefreshTicker.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

class OndrelisQuorinXAudioProcessor;
class OndrelisQuorinXAudioProcessorEditor;

namespace quorin::test
{
struct PresetsPageTestAccess;
}

namespace ondrelis::editor
{
// The "Presets" page: a browser over every factory and user preset, filtered by source, category
// and search text, in which a click on a row loads that preset at once; the preset actions; and two
// panels describing the sound that plays now.
//
// The page is also its list's model. The list box reports selection changes as they happen, including
// those its own rebuild makes, so `rebuildingList` is what keeps a rebuild (which selects the current
// preset's row) from loading anything.
class PresetsPage final : public juce::Component,
                          public juce::ListBoxModel,
                          public juce::Timer
{
public:
    // Only stores the editor: the editor is still building its later members when this runs.
    PresetsPage (OndrelisQuorinXAudioProcessorEditor& editorToUse, OndrelisQuorinXAudioProcessor& processorToUse);
    ~PresetsPage() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    int getNumRows() override;
    void paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool rowIsSelected) override;
    void selectedRowsChanged (int lastRowSelected) override;

    // Repaints the two sound panels while the page shows.
    void timerCallback() override;
    void visibilityChanged() override;

    // Refills the category filter from the processor, keeping the chosen category while it exists.
    void refreshCategories();
    // Rebuilds the rows from the three filters; with selectCurrent the current preset's row is
    // selected (never loaded), otherwise no row is.
    void rebuildPresetList (bool selectCurrent);
    // INSPIRE, EVOLVE (evolve) or FACTORY IDEA (factoryIdea): applies a new, unlisted sound.
    void createInspiredPreset (bool evolve, bool factoryIdea);

    // One list entry.
    struct PresetRow
    {
        int presetIndex = -1; // in the processor's combined space: factory presets, then user presets
        juce::String name;
        juce::String category;
        bool isFactory = false;
        bool isFavourite = false;
    };

private:
    void configureComboBox (juce::ComboBox& box, std::initializer_list<const char*> items);
    void configureButton (juce::TextButton& button, const juce::String& text, const juce::String& buttonID);
    void configureTextEditor (juce::TextEditor& textEditor, const juce::String& placeholder);

    void sourceChanged();
    // Lists the presets that pass the source and category filters into listedRows, unless they
    // are already listed for these filters and the processor's lists have not changed since.
    void updateListedRows (const juce::String& source, const juce::String& listCategory);
    void loadSelectedRow();
    void loadRow (int row); // the row's preset, when the row exists
    void toggleCurrentFavourite();
    void resetToFirstPreset();
    // After any action that changed the current preset: the editor's preset bar, then this page.
    void refreshAfterPresetChange();

    void drawModule (juce::Graphics& g, juce::Rectangle<int> area, const juce::String& title,
                     const juce::String& subtitle, juce::Colour accent) const;
    void drawCurrentPresetSummary (juce::Graphics& g, juce::Rectangle<int> area) const;
    void drawEngineSnapshot (juce::Graphics& g, juce::Rectangle<int> area) const;
    // Everything the two sound panels say, as one text: the tick repaints them when it changes.
    juce::String describeSoundPanels() const;

    OndrelisQuorinXAudioProcessorEditor& editor;
    OndrelisQuorinXAudioProcessor& processor;

    juce::ComboBox sourceBox;
    juce::ComboBox categoryFilterBox;
    juce::TextEditor searchBox;
    juce::ListBox presetList { "Preset Browser", this };

    juce::TextButton loadSelectedButton;
    juce::TextButton toggleFavouriteButton;
    juce::TextButton saveUserPresetButton;
    juce::TextButton loadFromFileButton;
    juce::TextButton pageInspireButton;
    juce::TextButton pageEvolveButton;
    juce::TextButton factoryIdeaButton;
    juce::TextButton panicButton;
    juce::TextButton initButton;

    std::vector<PresetRow> rows;
    bool rebuildingList = false;

    // The rows before the search filter and, from the first search on, their lower-case search
    // texts: a keystroke only filters these, so typing costs no preset look-ups however many
    // presets there are.
    std::vector<PresetRow> listedRows;
    std::vector<juce::String> listedSearchTexts;
    juce::String listedSource, listedCategory;
    std::uint64_t listedRevision = 0;
    bool listedRowsValid = false;

    juce::Rectangle<int> browserArea, actionsArea, summaryArea, snapshotArea;
    juce::String shownSoundPanels;

    // PANIC and INIT carry tooltips, which the framework shows only where a tooltip window exists.
    // It exists only while the page is visible: it polls the mouse several times a second.
    std::optional<juce::TooltipWindow> tooltipWindow;

    friend struct quorin::test::PresetsPageTestAccess;

    RefreshTicker ticker { *this, *this, 8 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetsPage)
};
} // namespace ondrelis::editor
