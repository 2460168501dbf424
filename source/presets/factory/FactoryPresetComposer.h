#pragma once

#include "presets/PresetData.h"

#include <vector>

namespace ondrelis::factory
{
// Composes factory preset `position` (0 to 19) of `category` (0 to 13) from the
// bank's tables. Pure and deterministic: the same record, bit for bit, on every
// call and every machine.
PresetData composeFactoryPreset (int category, int position);

// The seed of a factory preset, from its name, category and position.
juce::int64 factoryPresetSeed (const juce::String& name, int category, int position) noexcept;

// Appends the whole bank (280 records, category by category) to `presets`.
void appendFactoryPresets (std::vector<PresetData>& presets);
} // namespace ondrelis::factory
