/*
 * Builds the factory preset list once, on the first call, and marks the look-up stale.
 */
#include "processor/PluginProcessor.h"

#include "presets/factory/FactoryPresetComposer.h"

void OndrelisQuorinXAudioProcessor::ensureFactoryPresetsBuilt() const
{
    if (! factoryPresets.empty())
        return;

    ondrelis::factory::appendFactoryPresets (factoryPresets);
    presetLookup.presetsChanged();
}
