// The preset file dialogs behind SAVE and LOAD. Both are asynchronous: the
// dialog calls back when the user has chosen a file or cancelled, possibly
// after the editor is gone, so the callback holds the editor only through a
// safe pointer. The open dialogs themselves are held apart from any editor,
// so that the plug-in's last instance can close them before the framework
// shuts down.

#include "editor/OpenFileDialogs.h"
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

void OndrelisQuorinXAudioProcessorEditor::launchPresetFileDialog (std::shared_ptr<juce::FileChooser> chooser, int dialogFlags,
                                                                  void (OndrelisQuorinXAudioProcessorEditor::*handleChosenFile) (const juce::File&))
{
    fileChooser = chooser;

    // The held chooser keeps the dialog alive until it finishes, whatever becomes of the editor;
    // the callback holds neither, so a dialog closed unfinished calls nothing.
    ondrelis::editor::openFileDialogs::hold (chooser);
    chooser->launchAsync (dialogFlags, [editor = juce::Component::SafePointer<OndrelisQuorinXAudioProcessorEditor> (this),
                                  handleChosenFile] (const juce::FileChooser& finished) {
        if (editor != nullptr)
            ((*editor).*handleChosenFile) (finished.getResult());

        ondrelis::editor::openFileDialogs::release (finished);
    });
}

void OndrelisQuorinXAudioProcessorEditor::loadPresetFromDisk()
{
    launchPresetFileDialog (std::make_shared<juce::FileChooser> ("Load " + productName + " preset", presetFolder(), presetPattern, true),
                            juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                            &OndrelisQuorinXAudioProcessorEditor::loadChosenPresetFile);
}

void OndrelisQuorinXAudioProcessorEditor::saveCurrentPreset()
{
    launchPresetFileDialog (std::make_shared<juce::FileChooser> ("Save " + productName + " preset", getProposedPresetFile(), presetPattern, true),
                            juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles,
                            &OndrelisQuorinXAudioProcessorEditor::saveToChosenPresetFile);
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
