#include "editor/pages/PresetsPage.h"

namespace ondrelis::editor
{
PresetsPage::PresetsPage (OndrelisQuorinXAudioProcessorEditor& editorToUse, OndrelisQuorinXAudioProcessor& processorToUse)
    : editor (editorToUse), processor (processorToUse)
{
    setOpaque (false);
    startTimerHz (8);
}

PresetsPage::~PresetsPage()
{
    stopTimer();
}

void PresetsPage::refreshCategories()
{
}

void PresetsPage::rebuildPresetList (bool)
{
}

void PresetsPage::paint (juce::Graphics&)
{
}

void PresetsPage::resized()
{
}

void PresetsPage::timerCallback()
{
    if (! isShowing())
        return;
}

int PresetsPage::getNumRows()
{
    return 0;
}

void PresetsPage::paintListBoxItem (int, juce::Graphics&, int, int, bool)
{
}
} // namespace ondrelis::editor
