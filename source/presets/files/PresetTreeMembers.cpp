/*
 * Processor members that pass preset conversion straight to the namespace's free functions, one
 * call each.
 */
#include "presets/files/PresetValueTree.h"
#include "processor/PluginProcessor.h"

juce::ValueTree OndrelisQuorinXAudioProcessor::presetDataToValueTree (const PresetData& preset) const
{
    return ondrelis::presetDataToValueTree (preset);
}

ondrelis::PresetData OndrelisQuorinXAudioProcessor::valueTreeToPresetData (const juce::ValueTree& tree) const
{
    return ondrelis::valueTreeToPresetData (tree);
}
