#include "processor/PluginProcessor.h"

void OndrelisQuorinXAudioProcessor::applyPresetData (const PresetData& preset)
{
    currentPresetName = preset.name;
    currentPresetCategory = preset.category;
    soundSeed.store (preset.seed);
    soundChanged.store (true);
}
