// The Main page's preset bar: a category list and a preset list over the
// processor's combined preset space, "<" and ">" to step through the listed
// presets, the favourite star, and the INSPIRE and EVOLVE buttons.

#include "editor/PluginEditor.h"
#include "processor/PluginProcessor.h"

namespace
{
const juce::String allSounds { "All Sounds" };

// A listed preset's text starts with a filled star for a favourite, an
// outlined one otherwise; the combo look draws "★" items in its favourite
// style.
juce::String filledStar() { return juce::String (juce::CharPointer_UTF8 ("\xe2\x98\x85")); }
juce::String outlinedStar() { return juce::String (juce::CharPointer_UTF8 ("\xe2\x98\x86")); }
} // namespace

void OndrelisQuorinXAudioProcessorEditor::setUpPresetBar()
{
    previousPresetButton.onClick = [this] { stepVisiblePreset (-1); };
    nextPresetButton.onClick = [this] { stepVisiblePreset (1); };
    savePresetButton.onClick = [this] { saveCurrentPreset(); };
    loadPresetButton.onClick = [this] { loadPresetFromDisk(); };

    favouriteButton.onClick = [this] {
        processorRef.toggleCurrentPresetFavourite();
        updatePresetFavouriteButton();
        refreshPresetControls();
    };

    // Choosing a category loads at once: the current preset again when the
    // category holds it, else the category's first preset.
    categoryBox.onChange = [this] {
        refreshPresetControls();
        loadSelectedPreset();
    };
    presetBox.onChange = [this] { loadSelectedPreset(); };

    inspireButton.onClick = [this] { applyGeneratedSound (processorRef.createRandomOndrelisPreset(), "Inspired Sound"); };
    evolveButton.onClick = [this] { applyGeneratedSound (processorRef.evolveCurrentOndrelisPreset(), "Evolved Quorin"); };
}

juce::String OndrelisQuorinXAudioProcessorEditor::getVisiblePresetCategory() const
{
    const auto text = categoryBox.getText();
    return text.isEmpty() ? allSounds : text;
}

void OndrelisQuorinXAudioProcessorEditor::refreshPresetControls()
{
    // Other instances may have changed the favourites since the last refresh.
    processorRef.reloadPresetFavouritesIfChanged();

    const auto remembered = getVisiblePresetCategory();
    const auto factoryCount = processorRef.getBuiltInFactoryPresetCount();

    categoryBox.clear (juce::dontSendNotification);
    const auto categories = processorRef.getFactoryCategories();
    for (int i = 0; i < categories.size(); ++i)
        categoryBox.addItem (categories[i], i + 1);

    const auto category = categories.contains (remembered) ? remembered : allSounds;
    categoryBox.setText (category, juce::dontSendNotification);

    presetBox.clear (juce::dontSendNotification);
    const auto names = processorRef.getFactoryPresetNames (category);
    for (int k = 0; k < names.size(); ++k)
    {
        const auto& name = names[k];
        const auto index = processorRef.findFactoryPresetIndex (category, name);
        const bool favourite = index >= 0 && processorRef.isPresetFavourite (name, index < factoryCount);
        presetBox.addItem ((favourite ? filledStar() : outlinedStar()) + " " + name, k + 1);
    }

    // Show the current preset without loading it; when the list does not hold
    // it, its first entry is shown instead.
    auto current = processorRef.getCurrentPresetName();
    if (! names.contains (current) && ! names.isEmpty())
        current = names[0];
    if (current.isNotEmpty() && names.contains (current))
        presetBox.setSelectedId (names.indexOf (current) + 1, juce::dontSendNotification);

    updatePresetFavouriteButton();

    presetsPage.refreshCategories();
    presetsPage.rebuildPresetList (true);
    presetsPage.repaint();
}

void OndrelisQuorinXAudioProcessorEditor::loadSelectedPreset()
{
    const auto category = getVisiblePresetCategory();
    const auto names = processorRef.getFactoryPresetNames (category);
    const auto id = presetBox.getSelectedId();
    if (id < 1 || id > names.size())
        return;

    const auto index = processorRef.findFactoryPresetIndex (category, names[id - 1]);
    if (index < 0)
        return;

    processorRef.loadFactoryPreset (index);
    refreshPresetControls();
}

void OndrelisQuorinXAudioProcessorEditor::stepVisiblePreset (int delta)
{
    const auto names = processorRef.getFactoryPresetNames (getVisiblePresetCategory());
    const auto n = names.size();
    if (n == 0)
        return;

    // From the shown entry, or from where the current preset stands (the
    // first entry when it is not listed, as after INSPIRE).
    const auto id = presetBox.getSelectedId();
    const auto from = id >= 1 && id <= n ? id - 1 : juce::jmax (0, names.indexOf (processorRef.getCurrentPresetName()));
    const auto to = ((from + delta) % n + n) % n;

    presetBox.setSelectedId (to + 1, juce::sendNotificationSync);
}

void OndrelisQuorinXAudioProcessorEditor::updatePresetFavouriteButton()
{
    const bool favourite = processorRef.isCurrentPresetFavourite();
    favouriteButton.setButtonText (favourite ? filledStar() : outlinedStar());
    favouriteButton.setColour (juce::TextButton::textColourOffId,
                               favourite ? juce::Colour (247, 193, 103) : juce::Colours::white.withAlpha (0.7f));
    favouriteButton.repaint();
}

void OndrelisQuorinXAudioProcessorEditor::applyGeneratedSound (const ondrelis::PresetData& sound, const juce::String& shownText)
{
    // The generated sound belongs to no list: the lists stay as they are and
    // the preset box shows the text with nothing selected.
    processorRef.applyPresetData (sound);
    presetBox.setText (shownText, juce::dontSendNotification);
    updatePresetFavouriteButton();

    presetsPage.refreshCategories();
    presetsPage.rebuildPresetList (true);
    presetsPage.repaint();
}
