// TEMPORARY: a minimal capture of the sound from the parameters, so EVOLVE has
// a starting point until the real capture lands. Delete this file and its
// declaration in PluginProcessor.h then.
#include "processor/PluginProcessor.h"

OndrelisQuorinXAudioProcessor::PresetData OndrelisQuorinXAudioProcessor::captureCurrentPresetData() const
{
    PresetData sound;
    ondrelis::copyParametersIntoSound (parameterValues, sound);
    sound.lfo2Enabled = getBoolParameter ("lfo2Enabled", sound.lfo2Enabled);
    sound.name = currentPresetName;
    sound.category = currentPresetCategory;
    sound.seed = soundSeed.load();
    return sound;
}
