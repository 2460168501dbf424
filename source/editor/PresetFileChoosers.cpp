// The preset file dialogs behind SAVE and LOAD. Both are asynchronous: the
// dialog calls back when the user has chosen a file or cancelled, possibly
// after the editor is gone, so the callback holds the editor only through a
// safe pointer and keeps its own dialog alive.

#include "editor/PluginEditor.h"
#include "processor/PluginProcessor.h"

namespace
{
const juce::String productName { "Ondrelis Quorin X - Resonant String & Pluck Synth" };
const juce::String presetExtension { ".adpreset" };
const juce::String presetPattern { "*.adpreset" };

// The folder the processor keeps user presets in; the dialogs only start
// there, they neither create nor check it.
juce::File presetFolder()
{
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
        .getChildFile ("Pelmark Audio")
        .getChildFile (productName)
        .getChildFile ("Presets");
}
} // namespace

std::function<void (const juce::FileChooser&)>
    OndrelisQuorinXAudioProcessorEditor::makePresetFileCallback (std::shared_ptr<juce::FileChooser> chooser,
                                                                 void (OndrelisQuorinXAudioProcessorEditor::*handleChosenFile) (const juce::File&))
{
    // The copy of the chooser keeps the dialog alive for as long as its
    // callback exists, whatever becomes of the editor's reference.
    return [editor = juce::Component::SafePointer<OndrelisQuorinXAudioProcessorEditor> (this), chooser, handleChosenFile] (
               const juce::FileChooser& finished) {
        if (editor == nullptr)
            return;

        ((*editor).*handleChosenFile) (finished.getResult());
    };
}

void OndrelisQuorinXAudioProcessorEditor::loadPresetFromDisk()
{
    auto chooser = std::make_shared<juce::FileChooser> ("Load " + productName + " preset", presetFolder(), presetPattern, true);
    fileChooser = chooser;
    chooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                          makePresetFileCallback (chooser, &OndrelisQuorinXAudioProcessorEditor::loadChosenPresetFile));
}

void OndrelisQuorinXAudioProcessorEditor::saveCurrentPreset()
{
    auto chooser = std::make_shared<juce::FileChooser> ("Save " + productName + " preset", getProposedPresetFile(), presetPattern, true);
    fileChooser = chooser;
    chooser->launchAsync (juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles,
                          makePresetFileCallback (chooser, &OndrelisQuorinXAudioProcessorEditor::saveToChosenPresetFile));
}

juce::File OndrelisQuorinXAudioProcessorEditor::getProposedPresetFile() const
{
    auto name = processorRef.getCurrentPresetName();
    if (name.isEmpty())
        name = productName + " Preset";

    // The name may come from a preset file: named by the processor's rule, it
    // can neither leave the preset folder ("/", "..") nor hold characters or
    // lengths no file system takes, nor name another preset's file.
    return processorRef.getUserPresetFileForName (name);
}

void OndrelisQuorinXAudioProcessorEditor::loadChosenPresetFile (const juce::File& chosen)
{
    if (chosen != juce::File() && processorRef.loadUserPresetFromFile (chosen))
    {
        categoryBox.setText ("User", juce::dontSendNotification);
        refreshPresetControls();
    }

    fileChooser.reset();
}

void OndrelisQuorinXAudioProcessorEditor::saveToChosenPresetFile (const juce::File& chosen)
{
    if (chosen != juce::File())
    {
        // The preset is always named after the file and filed under "User".
        const auto file = chosen.hasFileExtension (presetExtension) ? chosen : chosen.withFileExtension (presetExtension);
        if (processorRef.saveCurrentPresetToFile (file, file.getFileNameWithoutExtension(), "User"))
        {
            categoryBox.setText ("User", juce::dontSendNotification);
            refreshPresetControls();
        }
    }

    fileChooser.reset();
}
