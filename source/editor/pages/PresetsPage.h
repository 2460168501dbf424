#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class OndrelisQuorinXAudioProcessor;
class OndrelisQuorinXAudioProcessorEditor;

namespace ondrelis::editor
{
// The "Presets" page: the preset browser, favourites and the sound summary.
class PresetsPage final : public juce::Component,
                          public juce::ListBoxModel,
                          public juce::Timer
{
public:
    PresetsPage (OndrelisQuorinXAudioProcessorEditor& editorToUse, OndrelisQuorinXAudioProcessor& processorToUse);
    ~PresetsPage() override;

    // Refills the category list from the processor's preset lists.
    void refreshCategories();
    // Refills the preset list of the chosen category; with selectCurrent the
    // current preset is selected without being loaded.
    void rebuildPresetList (bool selectCurrent);

    void paint (juce::Graphics& g) override;
    void resized() override;
    void timerCallback() override;

    int getNumRows() override;
    void paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool rowIsSelected) override;

private:
    OndrelisQuorinXAudioProcessorEditor& editor;
    OndrelisQuorinXAudioProcessor& processor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetsPage)
};
} // namespace ondrelis::editor
