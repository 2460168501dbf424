#pragma once

#include "processor/PluginProcessor.h"

#include <vector>

namespace quorin::test
{
// Lets a test lay out the preset lists and read the cross-thread flag, so the
// list and state rules can be checked on small hand-made banks.
struct ProcessorTestAccess
{
    using Processor = OndrelisQuorinXAudioProcessor;
    using PresetData = ondrelis::PresetData;

    // The lists as the processor holds them, for a test to change: the
    // processor's look-ups over them are built again at its next query.
    static std::vector<PresetData>& factoryPresets (Processor& p)
    {
        p.presetLookup.presetsChanged();
        return p.factoryPresets;
    }
    static std::vector<PresetData>& userPresets (Processor& p)
    {
        p.presetLookup.presetsChanged();
        return p.userPresets;
    }
    static juce::StringArray& favourites (Processor& p)
    {
        p.presetLookup.favouritesChanged();
        return p.presetFavourites;
    }

    static bool soundChangeIsPending (const Processor& p) { return p.soundChanged.load(); }
    static void clearSoundChange (Processor& p) { p.soundChanged.store (false); }

    static void setCurrentPreset (Processor& p, int index, bool isFactory, const juce::String& name,
                                  const juce::String& category)
    {
        p.currentFactoryPresetIndex = index;
        p.currentPresetIsFactory = isFactory;
        p.currentPresetName = name;
        p.currentPresetCategory = category;
    }

    static void setSoundSeed (Processor& p, juce::int64 seed) { p.soundSeed.store (seed); }

    // Replaces both preset lists.
    static void installPresets (Processor& p, std::vector<PresetData> factory, std::vector<PresetData> user)
    {
        p.factoryPresets = std::move (factory);
        p.userPresets = std::move (user);
        p.presetLookup.presetsChanged();
    }
};

inline ondrelis::PresetData makePreset (const juce::String& name, const juce::String& category, juce::int64 seed)
{
    ondrelis::PresetData preset;
    preset.name = name;
    preset.category = category;
    preset.seed = seed;
    return preset;
}
} // namespace quorin::test
